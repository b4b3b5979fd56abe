#pragma once
// What the status line shows for an identifier under the mouse: the declaration text of a symbol,
// the lookup that finds the symbol for an editor's file, the enumeration-file fallback and the
// clock figures of the report file.
#include "symbols/SymbolDatabase.h"

#include <QString>

// "Var X Byte [addr: $0060]", "Const C : Byte = $0A [10]", "Type T : ..."; empty for kinds and
// types that have no such text (routines, files, doubles).
QString DeclarationText(const tSymbDef& symbol);

// 14745600 -> "14.746MHz", 32768 -> "32.768kHz".
QString ClockText(qint64 hertz);

// The hover's lookup of `word` for an editor showing `fileName` (a name with or without
// directory). `symbol` is set only when a text is to be shown; `found` also covers a match that
// shows no text (a file that belongs to no unit); `fromExports` when the match came from the
// export dictionaries searched after the unit's own ones (the caller then clears the link mark).
struct HoverMatch {
    const tSymbDef* symbol = nullptr;
    bool found = false;
    bool fromExports = false;
};
HoverMatch FindHoverSymbol(const SymbolDatabase& db, const QString& fileName, const QString& word);

// First match of `word` in the export dictionaries of the units, in order; `unitIndex` gets its unit.
tSymbDef* FindInExports(const SymbolDatabase& db, const QString& word, int* unitIndex = nullptr);

// Number (from 1) of the file table entry whose name without directory equals that of fileName
// (without regard to case); 0 when none does.
int FileNumberOf(const SymbolDatabase& db, const QString& fileName);

// " type enum : Red = 0" style text for an enumeration value the database does not know.
QString EnumHintText(const QString& word, qint64 value);
