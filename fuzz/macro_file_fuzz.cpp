// The macro file: any text loaded into the macro table, saved and loaded again, and the stored
// text form decoded and encoded.
#include "FuzzSupport.h"
#include "kit/TIniEditor.h"
#include "macros/MacroTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    TIniEditor file(fuzz::writeScratch(QStringLiteral("FUZZ.macro"), bytes), TFileLocation::PathInFileName);
    macros::MacroTable table;
    table.load(file);
    for (int r = 0; r <= macros::kMacroRows + 1; ++r) {
        const macros::MacroRow& row = table.row(r);
        int command = 0;
        if (macros::MacroTable::bindable(row, &command))
            table.macroForCommand(command);
        macros::fieldLength(row.text);
        macros::encodeMacroText(row.text);
    }
    table.save(file);
    macros::MacroTable again;
    again.load(file);
    for (int r = 1; r <= macros::kMacroRows; ++r) {
        if (macros::MacroTable::bindable(table.row(r)))
            fuzz::check(again.row(r).text == table.row(r).text && again.row(r).hotKey == table.row(r).hotKey);
    }
    macros::decodeMacroText(fuzz::textOf(bytes));
    return 0;
}
