/*
 * Lays out and draws one header or footer band in printer dots. prepare stores the resolution and
 * macro values and measures the band's rows with fonts scaled to that resolution. paint later
 * draws the frame and then each text that placeBand positions. prepare must run before paint,
 * which reads the stored metrics, dpi and macros; metrics with no height make paint draw nothing.
 */
#include "print/ui/BandPainter.h"

#include "print/ui/PrintDevice.h"

#include <QFontMetrics>
#include <QPainter>

namespace print {

void BandPainter::prepare(THeaderFooter& band, int dpiX, int dpiY, int internalMargin, const MacroValues& macros)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_macros = macros;
    // The band is sorted and renumbered in place before it is measured, which is why prepare takes
    // it by non-const reference.
    band.sortAndRenumberRows();
    m_metrics = measureBand(
        band,
        [dpiY](const THeaderFooterItem& item) {
            // Each row is measured with the item's font at the device's vertical resolution, the
            // same font paint draws it with.
            const QFontMetrics fm(fontInDots(item.font, dpiY));
            return RowMetrics {fm.height(), fm.ascent()};
        },
        internalMargin);
}

void BandPainter::paintFrame(QPainter& p, const THeaderFooter& band, const PageMargins& pm) const
{
    const int frame = band.FrameTypes;
    const QColor line = colorFromWin(band.LineColor);
    if (frame & (ftBox | ftShaded)) {
        // A box gets a hairline outline (pen width 0); shading without a box fills with no
        // outline.
        p.setPen((frame & ftBox) ? QPen(line, 0) : QPen(Qt::NoPen));
        p.setBrush((frame & ftShaded) ? QBrush(colorFromWin(band.ShadedColor)) : QBrush(Qt::NoBrush));
        const BandRect r = bandFrame(band, m_metrics, pm);
        // A QRect built from two corner points includes both of them, so one dot is taken off the
        // right and bottom edges to stay within the band's exclusive bounds.
        p.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    }
    if (frame & ftLine) {
        p.setPen(QPen(line, 0));
        const int y = bandLineY(band, pm);
        p.drawLine(pm.textLeft, y, pm.textRight, y);
        const QFont mark = fontInDots(QStringLiteral("ARIAL"), 8, m_dpiY, PrintFont::Bold | PrintFont::Italic);
        const QString text = QStringLiteral("Nordax Pascal");
        const QFontMetrics fm(mark);
        // Dots per millimetre are passed; for example, 300 dpi gives about 11.8.
        const MarkPlace at = makerMarkPlace(pm, m_dpiX / 25.4, m_dpiY / 25.4, fm.horizontalAdvance(text), fm.height());
        p.setFont(mark);
        p.drawText(QPoint(at.left, at.top + fm.ascent()), text);
    }
}

void BandPainter::paint(QPainter& p, const THeaderFooter& band, const PageMargins& pm, int page) const
{
    if (m_metrics.height <= 0)
        return;
    // Saving here and restoring at the end keeps the pen, brush, font and background mode set here
    // out of the caller's later drawing.
    p.save();
    if (band.FrameTypes != 0)
        paintFrame(p, band, pm);
    // Text is drawn with no brush and a transparent background, so any shaded fill stays visible
    // behind it.
    p.setBrush(Qt::NoBrush);
    p.setBackgroundMode(Qt::TransparentMode);
    const auto width = [this](const THeaderFooterItem& item, const QString& text) {
        return QFontMetrics(fontInDots(item.font, m_dpiY)).horizontalAdvance(text);
    };
    for (const PlacedText& t : placeBand(band, m_metrics, pm, page, m_macros, width)) {
        const THeaderFooterItem& item = band.items().at(t.item);
        p.setFont(fontInDots(item.font, m_dpiY));
        p.setPen(colorFromWin(item.font.color));
        p.drawText(QPoint(t.x, t.baseline), t.text);
    }
    p.restore();
}

} // namespace print
