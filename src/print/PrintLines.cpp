/*
 * Decides which source lines reach the printer, switching a printing flag at directive lines, and
 * expands tabs one line at a time.
 */
#include "print/PrintLines.h"

#include <algorithm>

namespace print {

bool isPrinterDirective(const QString& line)
{
    return line.startsWith(QLatin1String("||"))
        && line.mid(2, 7).compare(QLatin1String("PRINTER"), Qt::CaseInsensitive) == 0;
}

bool isEjectLine(const QString& line)
{
    return isPrinterDirective(line) && line.contains(QLatin1String("EJECT"), Qt::CaseInsensitive);
}

QStringList choosePrintLines(const QStringList& source, bool selectionOnly, int firstLine,
                             int lastLine)
{
    QStringList out;
    // A selection ignores directives; from is raised to 1 and to is lowered to the line count, so
    // an inverted range yields nothing.
    if (selectionOnly) {
        const int from = std::max(firstLine, 1);
        const int to = std::min<int>(lastLine, source.size());
        for (int i = from; i <= to; ++i)
            out << source.at(i - 1);
        return out;
    }
    bool printing = true;
    for (const QString& line : source) {
        if (isPrinterDirective(line)) {
            const QString upper = line.toUpper();
            const qsizetype on = upper.indexOf(QLatin1String("ON"));
            const qsizetype off = upper.indexOf(QLatin1String("OFF"));
            // The earlier of "ON" and "OFF" in the upper-cased line decides; an OFF line is still
            // printed before output stops, and an ON line falls through to be printed below.
            const bool turnsOn = on >= 0 && (off < 0 || on < off);
            const bool turnsOff = off >= 0 && (on < 0 || off < on);
            if (turnsOn) {
                printing = true;
            } else if (turnsOff) {
                out << line;
                printing = false;
                continue;
            }
        }
        if (printing)
            out << line;
    }
    return out;
}

QString expandTabs(const QString& line, int tabWidth)
{
    if (!line.contains('\t'))
        return line;
    // A width of 0 or less is treated as 1.
    const int width = std::max(tabWidth, 1);
    QString out;
    out.reserve(line.size() + width * 4);
    for (QChar c : line) {
        if (c == '\t')
            out.append(QString(width - out.size() % width, ' '));
        else
            out.append(c);
    }
    return out;
}

} // namespace print
