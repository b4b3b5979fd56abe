/*
 * Collects diagnostics in the order they are found and renders them as UTF-8 lines ending in CRLF,
 * cut by the project's delimiters. write produces both report files from one list, while
 * writeErrorsOnly produces only the error file. Both go through writeFileAtomically.
 */
#include "ErrorReport.h"

#include "AtomicWrite.h"

#include <QFileInfo>
#include <algorithm>

namespace tools {

QString messageText(const Diagnostic& d)
{
    switch (d.severity) {
    case Severity::Hint:
        return QStringLiteral(" Information: ") + d.text;
    case Severity::Warning:
        return QStringLiteral(" Warning: ") + d.text;
    case Severity::Error:
        break;
    }
    return QStringLiteral(" Error: ") + d.text;
}

QString formatLine(const Diagnostic& d, const Delimiters& delims)
{
    // The text delimiter may start with the number's right delimiter ("#" and "# :"); it then
    // closes the number field itself.
    QString line = d.file + ' ' + delims.nLeft + QString::number(d.line) + ',' + QString::number(d.column);
    if (!delims.tLeft.startsWith(delims.nRight))
        line += delims.nRight;
    line += delims.tLeft + messageText(d) + delims.tRight;
    return line;
}

void DiagnosticList::error(const QString& file, int line, int column, const QString& text)
{
    m_items.append({file, line, column, Severity::Error, text});
}

void DiagnosticList::warning(const QString& file, int line, int column, const QString& text)
{
    m_items.append({file, line, column, Severity::Warning, text});
}

void DiagnosticList::hint(const QString& file, int line, int column, const QString& text)
{
    m_items.append({file, line, column, Severity::Hint, text});
}

int DiagnosticList::errorCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

QByteArray DiagnosticList::errorLines(const Delimiters& delims) const
{
    QByteArray errors;
    for (const Diagnostic& d : m_items)
        if (d.severity == Severity::Error)
            errors += formatLine(d, delims).toUtf8() + "\r\n";
    return errors;
}

Result DiagnosticList::write(const QString& errorFile, const Delimiters& delims) const
{
    const QByteArray errors = errorLines(delims);
    QList<Diagnostic> others;
    for (const Diagnostic& d : m_items)
        if (d.severity != Severity::Error)
            others.append(d);
    // The sort is stable, so warnings and hints on the same file and line keep the order in which
    // they were found.
    std::stable_sort(others.begin(), others.end(), [](const Diagnostic& a, const Diagnostic& b) {
        if (a.file != b.file)
            return a.file < b.file;
        return a.line < b.line;
    });
    QByteArray report;
    for (const Diagnostic& d : others)
        report += formatLine(d, delims).toUtf8() + "\r\n";

    const QFileInfo fi(errorFile);
    // The report sits beside the error file under the same base name: "C:/p/main.err" gives
    // "C:/p/main.unuv".
    const QString unuv = fi.absolutePath() + '/' + fi.completeBaseName() + QStringLiteral(".unuv");
    // The error file is written first. When that fails, the report is left untouched and the
    // failure is returned.
    if (Result r = writeFileAtomically(errorFile, errors); !r)
        return r;
    // A build with errors leaves no stale report of an earlier build behind.
    return writeFileAtomically(unuv, errors.isEmpty() ? report : QByteArray());
}

Result DiagnosticList::writeErrorsOnly(const QString& errorFile, const Delimiters& delims) const
{
    return writeFileAtomically(errorFile, errorLines(delims));
}

} // namespace tools
