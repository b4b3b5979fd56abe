/*
 * Gets a PDF's page texts by running pdftotext with layout kept and output sent to standard
 * output, then splitting that output at form feeds.
 */
#include "PdfText.h"

#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run that takes over 30 seconds or exits non-zero gives an empty list.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext ends every page with a form feed.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // The final form feed leaves an empty last piece: "a\fb\f" splits into three, and dropping it
    // gives two pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace testsupport
