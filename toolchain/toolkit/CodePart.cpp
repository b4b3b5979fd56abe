/*
 * Reads a symbol file line by line as Latin-1 and ignores everything up to and including the first
 * line that starts with ".CODESTART". After that line, each keyword line adds a section, sets a
 * ROM figure, or adds a routine or a line mapping. UNIT and FILE lines only set the unit and file
 * that later FUNC and LINE entries are tagged with.
 */
#include "CodePart.h"

#include <QFile>

namespace tools {
namespace {

// A leading "$" means hex: "$1F" gives 31, "42" gives 42, and anything that does not parse gives
// 0.
quint32 number(const QString& token)
{
    bool ok = false;
    const quint32 v = token.startsWith('$') ? token.mid(1).toUInt(&ok, 16) : token.toUInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

ValueResult<CodePart> readCodePart(const QString& symbolFile)
{
    QFile f(symbolFile);
    if (!f.open(QIODevice::ReadOnly))
        return ValueResult<CodePart>::failure(QStringLiteral("Symbol file not found: ") + symbolFile + QStringLiteral(" (compile first)"));
    CodePart part;
    bool inCode = false;
    QString unit;
    QString file;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        if (!inCode) {
            inCode = line.startsWith(QLatin1String(".CODESTART"));
            continue;
        }
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const QString& key = w[0];
        // A line with too few words for its keyword is skipped. ENDFUNC sets the end of the latest
        // routine and is ignored before the first FUNC. FILE takes the rest of the line, so names
        // containing spaces survive.
        if (key == QLatin1String(".SECTION") && w.size() >= 4)
            part.sections.append({w[1], number(w[2]), number(w[3])});
        else if (key == QLatin1String(".ROMSTART") && w.size() >= 2)
            part.romStart = number(w[1]);
        else if (key == QLatin1String(".ROMEND") && w.size() >= 2)
            part.romEnd = number(w[1]);
        else if (key == QLatin1String(".ROMCONST") && w.size() >= 2)
            part.romConst = number(w[1]);
        else if (key == QLatin1String("UNIT") && w.size() >= 2)
            unit = w[1];
        else if (key == QLatin1String("FILE") && w.size() >= 2)
            file = line.mid(5).trimmed();
        else if (key == QLatin1String("FUNC") && w.size() >= 4)
            part.funcs.append({w[1], unit, number(w[3]), number(w[3])});
        else if (key == QLatin1String("ENDFUNC") && w.size() >= 3 && !part.funcs.isEmpty())
            part.funcs.last().end = number(w[2]);
        else if (key == QLatin1String("LINE") && w.size() >= 4)
            part.lines.append({file, int(number(w[1])), int(number(w[3]))});
    }
    if (!inCode)
        return ValueResult<CodePart>::failure(QStringLiteral("Symbol file without code part: ") + symbolFile + QStringLiteral(" (recompile)"));
    return ValueResult<CodePart>::success(part);
}

} // namespace tools
