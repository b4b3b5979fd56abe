#pragma once
// Which source lines go to the printer: "||PRINTER" comment lines switch printing off and on
// and eject pages; a selection prints its whole lines.
#include <QString>
#include <QStringList>

namespace print {

// "||" at the start and "PRINTER" (any case) at character positions 3 to 9.
bool isPrinterDirective(const QString& line);
// A directive that contains "EJECT" anywhere.
bool isEjectLine(const QString& line);

// The lines to print. With `selectionOnly`, the whole lines `firstLine`..`lastLine` (1-based,
// both included, clamped to the text) without interpreting directives; otherwise every line
// outside printing-off/printing-on stretches (both directive lines are printed).
QStringList choosePrintLines(const QStringList& source, bool selectionOnly, int firstLine,
                             int lastLine);

// Tabs expanded to spaces at multiples of `tabWidth`, so the printout keeps the editor's columns.
QString expandTabs(const QString& line, int tabWidth);

} // namespace print
