#pragma once
// The edge between the print logic and Qt's printing: device figures of a QPrinter (or the
// fallback sheet), fonts sized in printer dots, and 0x00BBGGRR colours.
#include "print/THeaderFooter.h"
#include "print/TPrintMargins.h"

#include <QColor>
#include <QFont>

class QPrinter;

namespace print {

// A printer we can print on or take figures from: PDF output, or a real installed printer.
bool printerUsable(const QPrinter* printer);

// Figures of `printer` in its orientation; the fallback sheet when it is not usable.
PrinterInfo printerInfoOf(const QPrinter* printer, int orientation);

// `family` at `points` for a device of `dpiY` dots per inch (pixel size = dots).
QFont fontInDots(const QString& family, double points, int dpiY, int style = 0);
QFont fontInDots(const PrintFont& font, int dpiY);

QColor colorFromWin(int bgr);
int colorToWin(const QColor& c);

int fontStyleBits(const QFont& f);
void applyStyleBits(QFont& f, int style);

} // namespace print
