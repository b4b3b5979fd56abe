/*
 * Splits a line the board printed into tokens at blanks, tabs, commas, CR and LF, then reads each
 * token as a number with an optional name. The whole line is rejected at the first token that does
 * not read as a number.
 */
#include "serial/PlotLine.h"

#include <QLocale>
#include <cmath>

namespace serial {

namespace {

// The C locale reads "21.5" the same whatever the user's locale is; infinities and NaN are
// rejected.
std::optional<double> number(QStringView text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QList<QStringView> tokens(QStringView line)
{
    QList<QStringView> out;
    qsizetype start = -1;
    // The loop runs one step past the end so the last token is closed, and runs of separators
    // produce no empty tokens.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool separator = i == line.size() || line[i] == u' ' || line[i] == u'\t' || line[i] == u','
                               || line[i] == u'\r' || line[i] == u'\n';
        if (separator && start >= 0) {
            out << line.mid(start, i - start);
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return out;
}

} // namespace

std::optional<QList<PlotValue>> ParsePlotLine(QStringView line)
{
    const QList<QStringView> parts = tokens(line);
    QList<PlotValue> values;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QStringView part = parts[i];
        const qsizetype colon = part.indexOf(u':');
        QString name;
        if (colon >= 0) {
            name = part.left(colon).toString();
            part = part.mid(colon + 1);
            // When "temp:" is followed by its own token, that token is the value; a "temp:" at the
            // end of the line leaves an empty value, which fails to read as a number and rejects
            // the line.
            if (part.isEmpty() && i + 1 < parts.size()) // "name: value"
                part = parts[++i];
            if (name.isEmpty())
                return std::nullopt;
        } else {
            // An unnamed value is named by its place among the values read so far, counting named
            // ones too: in "a:1 2" the 2 is named "2".
            name = QString::number(values.size() + 1);
        }
        const std::optional<double> v = number(part);
        if (!v)
            return std::nullopt;
        values << PlotValue{name, *v};
    }
    // An empty line, or one holding only separators, is not a sample.
    if (values.isEmpty())
        return std::nullopt;
    return values;
}

} // namespace serial
