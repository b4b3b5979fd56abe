// The code part of the symbol file (after ".CODESTART": "SYM" rewrites, sections, ROM bounds and
// line records) behind a fixed definition part, so that every input reaches that reader.
#include "FuzzSupport.h"
#include "symbols/ReadSymbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray definitions = "FILE Main.pas\nPROGRAM Main;\nCONST K, WORD, ROM, $; 1\n"
                                          "FILE U1.pas UNIT\nUNIT U1;\nCONST K1, WORD, ROM, $; 2\n"
                                          "IMPLEMENT U1\nEND_UNIT\nFILE Main.pas\nIMPLEMENT Main\n.CODESTART\n";
    SymbolDatabase db;
    SymbolReadInput in;
    in.projectName = QStringLiteral("Main");
    in.mainFile = QStringLiteral("/nowhere/Main.pas");
    in.cpuName = QStringLiteral("ATmega128");
    SymbolReadHooks hooks;
    hooks.rebuildSystemCompletion = [] {};
    hooks.addRoutineCompletion = [](const QString&, const QString&) {};
    ReadSymbolsFromText(db, in, definitions + fuzz::bytesOf(data, size), QStringLiteral("Main.u"), hooks);
    return 0;
}
