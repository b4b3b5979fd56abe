// The header/footer item codec and macro expansion: a stored item read, written and read again
// gives the same item; any text expands.
#include "FuzzSupport.h"
#include "print/THeaderFooter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(fuzz::bytesOf(data, size));

    print::THeaderFooterItem item;
    print::ItemFromText(item, text);
    const QString stored = print::ItemToText(item);
    print::THeaderFooterItem again;
    print::ItemFromText(again, stored);
    fuzz::check(again.text == item.text && again.font == item.font && again.row == item.row
                && again.alignment == item.alignment);
    fuzz::check(print::decodeField(print::encodeField(text)) == text);

    print::THeaderFooter footer(print::THeaderFooter::FooterKind);
    for (const QString& line : text.split(u'\n'))
        footer.AddItemFromText(line);
    footer.sortAndRenumberRows();
    for (const print::THeaderFooterItem& i : footer.items())
        footer.alignmentOnPage(i, 2);

    print::MacroValues values;
    values.pageCount = 3;
    values.title = QStringLiteral("T");
    print::expandMacros(text, 2, values);
    return 0;
}
