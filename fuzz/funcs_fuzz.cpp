// The compiler's function list (".funcs", "name=header" lines) and everything made from its lines:
// the family filter, completion texts and the function list window's listing.
#include "FuzzSupport.h"
#include "symbols/FunctionList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::writeScratch(QStringLiteral("pcompile.funcs"), fuzz::bytesOf(data, size));
    const std::optional<QStringList> list = LoadFunctionList(path, {QStringLiteral("INT0"), QStringLiteral("TIMER1")});
    if (!list)
        std::abort(); // the file is there and readable
    for (const QString& line : *list) {
        const QString header = line.section(u'=', 1);
        for (const bool xmega : {false, true})
            if (const std::optional<QString> h = FamilyHeader(header, xmega))
                MakeCompletionText(*h);
    }
    SystemFunctionListing(*list, false);
    SystemFunctionListing(*list, true);
    return 0;
}
