#pragma once
// What the record items dialog and the Declarations window list for a symbol, and what text
// code completion works on at the caret.
#include "symbols/SymbolDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One part of a record path such as "Current^.Value" or "History[i + 1].Value".
struct TRecordItems {
    quint8 pointer = 0; // the part carried a "^"
    QString name;
    bool indexed = false; // the part carried "[...]": it names an element of an array
};
constexpr int kMaxRecordParts = 65;

// Splits a path at its "." (outside brackets) into at most kMaxRecordParts parts; the first "^"
// of a part is removed and sets its pointer flag, an index "[...]" is removed and sets its
// indexed flag.
QList<TRecordItems> SplitRecordPath(const QString& word);

// The field names (sorted as the list shows them) of the record that `word` names, looked up for
// an editor showing `editorFile`; nothing when the word names no record or pointer to a record.
std::optional<QStringList> RecordItemNames(const SymbolDatabase& db, const QString& editorFile,
                                           const QString& word);

// The lines of the Declarations window for a symbol; empty when its type has no listing.
QStringList DeclarationListing(const tSymbDef& symbol);

// What Ctrl+Space works on: after a "." at the end of a line (or before a blank) the fields of
// the record before it, else the list of routines for the text typed so far.
struct CompletionRequest {
    enum class Kind { List, Parameters };
    Kind kind = Kind::List;
    QString text;
};
// `index` is the caret's character index in `line`.
CompletionRequest CompletionRequestAt(const QString& line, int index);
// The record path ("a.b", "p^", "a[i].b") that ends at character `index` of `line`.
QString RecordPathBefore(const QString& line, int index);
