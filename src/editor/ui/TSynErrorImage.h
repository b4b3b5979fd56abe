#pragma once
// Glyph strips of the gutter: ten 11 x 14 red tiles with the digits 0..9 for error marks, and
// ten tiles for the bookmarks. Drawn once, on first use.
#include <QPixmap>
#include <QVector>

class QPainter;

class TSynErrorImage {
public:
    static constexpr int kWidth = 11;
    static constexpr int kHeight = 14;

    TSynErrorImage();
    void draw(QPainter& p, int x, int y, int number) const;
    const QPixmap& glyph(int number) const { return m_glyphs[number]; }

    // Bookmark glyph i (a blue tile with the digit).
    static QPixmap bookmarkGlyph(int number);

private:
    QVector<QPixmap> m_glyphs;
};
