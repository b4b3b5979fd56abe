// The gutter's glyphs on a high-DPI screen: this program runs at scale factor 2, as on a scaled
// desktop. Bookmark and error glyphs must keep their size and place and be drawn at the screen's
// resolution, not blown up from a low-resolution image.
#include "editor/ui/TSourceEditor.h"
#include "editor/ui/TSynErrorImage.h"

#include <QApplication>
#include <QtTest>

class TestEditorHiDpi : public QObject {
    Q_OBJECT
private:
    // Device-pixel rectangle of a glyph of logical size w x h at logical x on a text line.
    static QRect glyphRect(TSourceEditor& ed, int x, int line0, int w)
    {
        const int lineH = ed.textHeight(0);
        const int top = line0 * lineH + std::max(0, (lineH - TSynErrorImage::kHeight) / 2);
        const qreal r = ed.viewport()->devicePixelRatioF();
        return QRect(QPoint(int(x * r), int(top * r)), QSize(w, TSynErrorImage::kHeight) * r);
    }
    // Pixels of `color` in `area`, and whether some aligned 2 x 2 block there is not of one colour
    // (an image blown up from half the resolution has only uniform blocks).
    static int count(const QImage& im, const QRect& area, QColor color)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += im.pixelColor(x, y) == color;
        return n;
    }
    static bool finerThanHalf(const QImage& im, const QRect& area)
    {
        for (int y = area.top() & ~1; y < area.bottom(); y += 2)
            for (int x = area.left() & ~1; x < area.right(); x += 2) {
                const QRgb c = im.pixel(x, y);
                if (im.pixel(x + 1, y) != c || im.pixel(x, y + 1) != c || im.pixel(x + 1, y + 1) != c)
                    return true;
            }
        return false;
    }

private slots:
    void gutterGlyphsAreSharpAndInPlace()
    {
        TSourceEditor ed;
        ed.resize(300, 200);
        ed.setText(QStringLiteral("aaa\nbbb\nccc\n"));
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        QCOMPARE(ed.viewport()->devicePixelRatioF(), 2.0);
        ed.setBookmark(1, 1, 1);
        ed.setErrorMark(4, 1, false, 2);
        const QImage shot = ed.viewport()->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);

        const int bookmarkX = ed.marginWidth(0) + (ed.marginWidth(1) - TSynErrorImage::kBookmarkWidth) / 2;
        const QRect bookmark = glyphRect(ed, bookmarkX, 0, TSynErrorImage::kBookmarkWidth);
        const QRect error = glyphRect(ed, ed.marginWidth(0) + ed.marginWidth(1) + 1, 1, TSynErrorImage::kWidth);
        const QColor blue(0x40, 0x80, 0xFF), red(0xFF, 0x20, 0x20);
        // Most of each tile is its colour: the glyph has its full logical size at its place...
        QVERIFY(count(shot, bookmark, blue) > bookmark.width() * bookmark.height() / 3);
        QVERIFY(count(shot, error, red) > error.width() * error.height() / 3);
        // ...and nothing of it spills beyond (a glyph drawn twice too large would).
        QCOMPARE(count(shot, bookmark.translated(0, bookmark.height() + 4), blue), 0);
        QCOMPARE(count(shot, error.translated(0, error.height() + 4), red), 0);
        QVERIFY(finerThanHalf(shot, bookmark));
        QVERIFY(finerThanHalf(shot, error));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestEditorHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_hidpi.moc"
