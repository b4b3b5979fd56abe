#pragma once
// Text of a PDF's pages through pdftotext (poppler-utils), for tests that print to PDF.
#include <QStringList>

namespace testsupport {

bool havePdfToText();
// One string per page, laid out as on the page; empty when the file cannot be read.
QStringList pdfPages(const QString& pdf);

} // namespace testsupport
