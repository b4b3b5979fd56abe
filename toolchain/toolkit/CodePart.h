#pragma once
// The code part of a symbol file as the companion tools need it: memory sections, ROM figures,
// routine addresses and which listing line holds the code of which source line.
#include "ToolResult.h"
#include <QList>
#include <QString>

namespace tools {

struct CodeSection {
    QString name;
    quint32 start = 0;
    quint32 size = 0;
};

struct CodeFunc {
    QString name;
    QString unit;
    quint32 start = 0;  // byte address
    quint32 end = 0;    // address of the last instruction word
};

struct CodeLine {
    QString file;
    int sourceLine = 0;
    int listingLine = 0;
};

struct CodePart {
    QList<CodeSection> sections;
    QList<CodeFunc> funcs;
    QList<CodeLine> lines;
    quint32 romStart = 0;
    quint32 romEnd = 0;
    quint32 romConst = 0;
};

ValueResult<CodePart> readCodePart(const QString& symbolFile);

} // namespace tools
