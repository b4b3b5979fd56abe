#pragma once
// Glyph strips of the gutter: ten 11 x 14 red tiles with the digits 0..9 for error marks, and
// ten 12 x 14 blue tiles for the bookmarks. Drawn once for the screen's pixel ratio, so they stay
// sharp on high-DPI screens (sizes here are in device-independent pixels).
#include <QPixmap>
#include <QVector>

class QPainter;

class TSynErrorImage {
public:
    static constexpr int kWidth = 11;
    static constexpr int kHeight = 14;
    static constexpr int kBookmarkWidth = 12;

    explicit TSynErrorImage(qreal devicePixelRatio = 1.0);
    qreal devicePixelRatio() const { return m_ratio; }
    // `grey`: the mark's line was edited since the mark was set.
    void draw(QPainter& p, int x, int y, int number, bool grey = false) const;
    void drawBookmark(QPainter& p, int x, int y, int number) const;
    const QPixmap& glyph(int number) const { return m_glyphs[number]; }
    const QPixmap& bookmarkGlyph(int number) const { return m_bookmarks[number]; }

private:
    qreal m_ratio;
    QVector<QPixmap> m_glyphs;
    QVector<QPixmap> m_bookmarks;
    QVector<QPixmap> m_greyGlyphs;
};
