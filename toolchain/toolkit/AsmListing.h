#pragma once
// Reads the compiler's assembler listing: equates, labels, instructions with their addresses,
// data lines, and for each line the source line whose code it belongs to (the "; file N: text"
// comments the compiler puts above each source line's code).
#include "ToolResult.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tools {

struct AsmLine {
    enum Kind { Instruction, Data, Label, Directive, Other };
    Kind kind = Other;
    int listingLine = 0;   // 1-based
    bool hasAddress = false;
    quint32 address = 0;
    QString mnemonic;      // upper case; directive name for directives
    QStringList operands;  // split at top-level commas, trimmed
    QString label;         // for labels
    QString sourceFile;    // as named in the listing comment
    int sourceLine = 0;
    QString text;          // the whole line
};

struct AsmListing {
    QList<AsmLine> lines;
    QHash<QString, qint64> equates;   // upper-case name -> value
    QStringList externs;              // upper-case names
};

ValueResult<AsmListing> readAsmListing(const QString& path);
QStringList splitOperands(const QString& text);

} // namespace tools
