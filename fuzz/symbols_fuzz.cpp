// The symbol file reader: any text read into a slot's symbol database.
#include "FuzzSupport.h"
#include "symbols/ReadSymbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SymbolDatabase db;
    SymbolReadInput in;
    in.projectName = QStringLiteral("Demo");
    in.mainFile = QStringLiteral("/nowhere/Demo.pas");
    in.cpuName = QStringLiteral("ATmega128");
    SymbolReadHooks hooks;
    hooks.rebuildSystemCompletion = [] {};
    hooks.addRoutineCompletion = [](const QString&, const QString&) {};
    ReadSymbolsFromText(db, in, fuzz::bytesOf(data, size), QStringLiteral("Demo.u"), hooks);
    return 0;
}
