/*
 * Connects the printer to the print layout. It decides whether a printer can be used, reads its
 * paper and printable area in device dots, and builds fonts sized in dots for a given resolution.
 * It also converts colours and font styles between Qt types and their stored packed integer forms.
 */
#include "print/ui/PrintDevice.h"

#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace print {

bool printerUsable(const QPrinter* printer)
{
    // PDF output counts as usable even when isValid would reject the printer.
    return printer && (printer->outputFormat() == QPrinter::PdfFormat || printer->isValid());
}

PrinterInfo printerInfoOf(const QPrinter* cprinter, int orientation)
{
    const bool landscape = orientation == 1;
    if (!printerUsable(cprinter))
        return PrinterInfo::fallback(landscape);
    // The orientation is set on the printer itself, so constness is cast away and the caller's
    // printer keeps the new orientation.
    auto* printer = const_cast<QPrinter*>(cprinter);
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    // A paper or page rectangle with no width gives the fallback sizes for the chosen orientation.
    if (paper.width() <= 0 || page.width() <= 0)
        return PrinterInfo::fallback(landscape);
    return PrinterInfo::fromDevice(paper.width(), paper.height(), page.width(), page.height(),
                                   page.left() - paper.left(), page.top() - paper.top(),
                                   printer->resolution(), printer->resolution());
}

QFont fontInDots(const QString& family, double points, int dpiY, int style)
{
    QFont f(family);
    // Converts points to dots at 72 points per inch; for example, 10 pt at 300 dpi gives
    // round(41.67) = 42, and the result is at least 1.
    f.setPixelSize(std::max(1, int(std::lround(points * dpiY / 72.0))));
    applyStyleBits(f, style);
    return f;
}

QFont fontInDots(const PrintFont& font, int dpiY)
{
    double points = font.size;
    // A negative height with a resolution is read as pixels at that resolution; for example,
    // height -40 at 96 gives 40 × 72 / 96 = 30 points.
    if (points <= 0 && font.height < 0 && font.resolution > 0)
        points = -font.height * 72.0 / font.resolution;
    if (points <= 0)
        points = 10;
    return fontInDots(font.name, points, dpiY, font.style);
}

// Red sits in the low byte, then green, then blue; for example, 0x0000FF gives pure red.
QColor colorFromWin(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int colorToWin(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

int fontStyleBits(const QFont& f)
{
    return (f.bold() ? PrintFont::Bold : 0) | (f.italic() ? PrintFont::Italic : 0)
        | (f.underline() ? PrintFont::Underline : 0) | (f.strikeOut() ? PrintFont::StrikeOut : 0);
}

void applyStyleBits(QFont& f, int style)
{
    f.setBold(style & PrintFont::Bold);
    f.setItalic(style & PrintFont::Italic);
    f.setUnderline(style & PrintFont::Underline);
    f.setStrikeOut(style & PrintFont::StrikeOut);
}

} // namespace print
