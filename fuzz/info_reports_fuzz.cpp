// The compiler's reports behind the information window: the resource report ".rept", the
// optimiser report ".opt", the symbol table ".sym" and the routines of the symbol file ".u".
#include "FuzzSupport.h"
#include "info/InfoLists.h"
#include "info/ProjectReport.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    info::ProjectReport::read(fuzz::writeScratch(QStringLiteral("Main.rept"), bytes));

    const QStringList lines = fuzz::textOf(bytes).split(u'\n');
    info::functionsFromOptimiser(lines);
    info::memoryFromSymbolTable(lines);
    info::functionsFromSymbolFile(bytes.split('\n'));

    fuzz::writeScratch(QStringLiteral("Main.opt"), bytes);
    info::projectFunctions(fuzz::scratchDir() + QStringLiteral("Main.pas"));
    fuzz::writeScratch(QStringLiteral("Main.sym"), bytes);
    info::projectMemory(fuzz::scratchDir() + QStringLiteral("Main.ppro"));
    return 0;
}
