/*
 * Paints three sets of ten digit tiles once, at construction and for the given pixel ratio: error,
 * bookmark and grey error marks. Each tile is a filled rectangle with a one-pixel outline and a
 * bold digit centred on it. draw and drawBookmark then only copy the stored pixmap for a number,
 * and they draw nothing for a number outside 0..9.
 */
#include "editor/ui/TSynErrorImage.h"

#include <QFont>
#include <QPainter>

namespace {

QPixmap digitTile(int number, const QColor& tile, const QColor& ink, int w, int h, qreal ratio)
{
    // The buffer holds w*ratio by h*ratio device pixels, and setting the ratio makes painters
    // treat it as w by h, e.g. 11 x 14 at ratio 2 is stored as 22 x 28.
    QPixmap pm(QSize(w, h) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(ink);
    p.setBrush(tile);
    // The half-pixel offset puts the outline on pixel centres, so it stays one sharp pixel wide
    // inside the tile.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    QFont f(QStringLiteral("DejaVu Sans"));
    // The digit is 3 pixels shorter than the tile, so 11 pixels for a 14 pixel tile.
    f.setPixelSize(h - 3);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::number(number));
    return pm;
}

} // namespace

TSynErrorImage::TSynErrorImage(qreal devicePixelRatio) : m_ratio(devicePixelRatio)
{
    for (int i = 0; i < 10; ++i) {
        m_glyphs << digitTile(i, QColor(0xFF, 0x20, 0x20), Qt::black, kWidth, kHeight, m_ratio);
        m_bookmarks << digitTile(i, QColor(0x40, 0x80, 0xFF), Qt::white, kBookmarkWidth, kHeight, m_ratio);
        m_greyGlyphs << digitTile(i, QColor(0xB0, 0xB0, 0xB0), QColor(0x50, 0x50, 0x50), kWidth, kHeight, m_ratio);
    }
}

void TSynErrorImage::draw(QPainter& p, int x, int y, int number, bool grey) const
{
    // The range check uses the red set for the grey one too, since both hold ten tiles.
    if (number >= 0 && number < m_glyphs.size())
        p.drawPixmap(x, y, (grey ? m_greyGlyphs : m_glyphs)[number]);
}

void TSynErrorImage::drawBookmark(QPainter& p, int x, int y, int number) const
{
    if (number >= 0 && number < m_bookmarks.size())
        p.drawPixmap(x, y, m_bookmarks[number]);
}
