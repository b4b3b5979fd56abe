/*
 * Tests header and footer bands for printing. ItemToText and ItemFromText store an item as
 * slash-separated fields after its escaped text, and expandMacros fills the $NAME$ placeholders.
 * measureBand and then placeBand size a THeaderFooter's rows and place each item's text, with font
 * metrics and text widths supplied as callbacks. makerMarkPlace positions a mark near the footer
 * line in device dots.
 */
#include "print/BandLayout.h"
#include "print/THeaderFooter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace print;

TEST(HeaderFooterCodec, StoredFormRoundTripsSlashesAndBackslashes)
{
    THeaderFooterItem item;
    item.text = QStringLiteral("a/b\\c\\/d$PAGENUM$");
    item.font.name = QStringLiteral("Odd/Font\\Name");
    item.font.color = 255;
    item.font.setSize(12);
    item.font.style = PrintFont::Bold | PrintFont::Underline;
    item.row = 3;
    item.alignment = AlignCenter;

    const QString stored = ItemToText(item);
    // In the text and the font name, "/" is stored as "\." and "\" as "\\", so a/b\c\/d becomes
    // a\.b\\c\\\.d and the slash stays free as the field separator.
    EXPECT_EQ(stored, QStringLiteral("a\\.b\\\\c\\\\\\.d$PAGENUM$/1/255/-50/Odd\\.Font\\\\Name/0/300/12/5/3/2"));
    THeaderFooterItem back;
    ItemFromText(back, stored);
    EXPECT_EQ(back.text, item.text);
    EXPECT_EQ(back.font, item.font);
    EXPECT_EQ(back.row, 3);
    EXPECT_EQ(back.alignment, AlignCenter);
}

TEST(HeaderFooterCodec, ReadsTheDocumentedFormAndZeroesBadNumbers)
{
    THeaderFooterItem item;
    ItemFromText(item, QStringLiteral("Page: $PAGENUM$ of $PAGECOUNT$/1/0/-42/Arial/0/300/10/0/1/1"));
    EXPECT_EQ(item.text, QStringLiteral("Page: $PAGENUM$ of $PAGECOUNT$"));
    EXPECT_EQ(item.font.name, QStringLiteral("Arial"));
    EXPECT_EQ(item.font.size, 10);
    EXPECT_EQ(item.alignment, AlignRight);

    // Fields that are not numbers read as 0. This string has one field fewer than the stored form,
    // so the row comes from "one" (giving 0) and the alignment is missing.
    ItemFromText(item, QStringLiteral("x/1/red/-42/Arial/0/300/big/0/one"));
    EXPECT_EQ(item.text, QStringLiteral("x"));
    EXPECT_EQ(item.font.color, 0);
    EXPECT_EQ(item.font.size, 0);
    EXPECT_EQ(item.row, 0);
    EXPECT_EQ(item.alignment, 0); // missing field

    EXPECT_EQ(decodeField(QStringLiteral("a\\")), QStringLiteral("a")); // damaged trailing escape
}

TEST(HeaderFooterMacros, ExpandWithoutRegardToCaseAndKeepStrayDollars)
{
    MacroValues v;
    v.pageCount = 7;
    v.title = QStringLiteral("Main.pas");
    v.project = QStringLiteral("Blink");
    v.filePath = QStringLiteral("/src/");
    v.compRev = QStringLiteral("1.02.03");
    v.date = QStringLiteral("13.12.26");
    v.time = QStringLiteral("09:10:11");
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Cost 5$ per $PAGENUM$", "Cost 5$ per 3"},
        {"$pagenum$/$pagecount$", "3/7"},
        {"$Title$ in $PROJECT$ at $FILEPATH$ rev $COMPREV$", "Main.pas in Blink at /src/ rev 1.02.03"},
        {"$DATETIME$|$TIMEDATE$", "13.12.26 09:10:11|09:10:11 13.12.26"},
        {"$NOPE$ and $", "$NOPE$ and $"},
        {"$$PAGENUM$", "$3"},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandMacros(QString::fromLatin1(c.text), 3, v), QString::fromLatin1(c.expected)) << c.text;
}

namespace {

PageMargins somePage()
{
    PageMargins pm;
    pm.textLeft = 100;
    pm.textRight = 1100;
    pm.headerLine = 300;
    pm.footerLine = 3000;
    pm.internalMargin = 6;
    pm.hfLeftTextX = 120;
    pm.hfRightTextX = 1080;
    return pm;
}

// The first value serves as the row's height and the second as its baseline below the row's top: a
// size-10 font gives 40 and 30.
RowMetrics metricsOf(const THeaderFooterItem& item) { return {item.font.size * 4, item.font.size * 3}; }
// Ten dots per character.
int widthOf(const THeaderFooterItem&, const QString& text) { return int(text.size()) * 10; }

} // namespace

TEST(HeaderFooterBand, RowsOneAndThreePrintAsTwoAdjacentRows)
{
    THeaderFooter header(THeaderFooter::HeaderKind);
    PrintFont small;
    small.setSize(6);
    header.AddItem(QStringLiteral("third"), &small, 3, AlignLeft);
    header.AddItem(QStringLiteral("first"), nullptr, 1, AlignLeft);
    // Rows 3 and 1 sort to "first" then "third" and are renumbered 1 and 2; the count of rows is
    // returned.
    EXPECT_EQ(header.sortAndRenumberRows(), 2);
    EXPECT_EQ(header.items().at(0).text, QStringLiteral("first"));
    EXPECT_EQ(header.items().at(1).row, 2);

    const BandMetrics m = measureBand(header, metricsOf, 6);
    ASSERT_EQ(m.rows.size(), 2);
    // The height is two rows of 40 (default size 10) and 24 (size 6), plus the internal margin of
    // 6 above and below.
    EXPECT_EQ(m.height, 40 + 24 + 12);
    const QList<PlacedText> placed = placeBand(header, m, somePage(), 1, {}, widthOf);
    ASSERT_EQ(placed.size(), 2);
    // A header band ends at the header line: top = 300 - 76 + 6 = 230, so the baselines fall at
    // 260 and 288.
    const int top = 300 - m.height + 6;
    EXPECT_EQ(placed[0].baseline, top + 30);
    EXPECT_EQ(placed[1].baseline, top + 40 + 18); // directly under the first row
}

TEST(HeaderFooterBand, AlignmentAndMirrorPosition)
{
    THeaderFooter footer(THeaderFooter::FooterKind);
    footer.AddItem(QStringLiteral("left"), nullptr, 1, AlignLeft);
    footer.AddItem(QStringLiteral("right"), nullptr, 1, AlignRight);
    footer.AddItem(QStringLiteral("mid"), nullptr, 1, AlignCenter);
    footer.AddItem(QStringLiteral("odd"), nullptr, 1, 9);
    footer.MirrorPosition = true;
    const BandMetrics m = measureBand(footer, metricsOf, 6);
    const QList<PlacedText> p1 = placeBand(footer, m, somePage(), 1, {}, widthOf);
    const QList<PlacedText> p2 = placeBand(footer, m, somePage(), 2, {}, widthOf);
    EXPECT_EQ(p1[0].x, 120);
    // Right alignment ends the text at hfRightTextX: "right" is 50 dots wide, so x = 1030. Centred
    // "mid" (30 dots) starts at (120 + 1080 - 30) / 2 = 585.
    EXPECT_EQ(p1[1].x, 1080 - 50);
    EXPECT_EQ(p1[2].x, (120 + 1080 - 30) / 2);
    EXPECT_EQ(p1[3].x, 120); // unknown alignment falls back to the left
    // With MirrorPosition, even pages swap left and right alignment, while centred text stays put.
    EXPECT_EQ(p2[0].x, 1080 - 40);
    EXPECT_EQ(p2[1].x, 120);
    EXPECT_EQ(p2[2].x, p1[2].x);
    // A footer band starts below the footer line: 3000 + 6 margin + 30 baseline.
    EXPECT_EQ(p1[0].baseline, 3000 + 6 + 30);
}

TEST(HeaderFooterBand, EmptyBandHasNoHeightAndPlacesNothing)
{
    THeaderFooter header(THeaderFooter::HeaderKind);
    header.FrameTypes = ftBox | ftShaded;
    const BandMetrics m = measureBand(header, metricsOf, 6);
    // With no items the height is -1, even though a frame is set.
    EXPECT_EQ(m.height, -1);
    EXPECT_TRUE(placeBand(header, m, somePage(), 1, {}, widthOf).isEmpty());
}

TEST(HeaderFooterBand, DefaultsMatchTheStoredForms)
{
    THeaderFooter header(THeaderFooter::HeaderKind);
    header.setDefaults();
    ASSERT_EQ(header.items().size(), 6);
    EXPECT_EQ(ItemToText(header.items().at(0)), QStringLiteral("Nordax/1/0/-42/Arial/0/300/10/1/1/0"));
    EXPECT_EQ(ItemToText(header.items().at(5)),
              QStringLiteral("Print Date: $DATE$. Time: $TIME$/1/0/-25/Arial/0/300/6/0/2/1"));
    EXPECT_EQ(header.FrameTypes, ftBox | ftShaded);

    THeaderFooter footer(THeaderFooter::FooterKind);
    footer.setDefaults();
    ASSERT_EQ(footer.items().size(), 2);
    EXPECT_EQ(footer.items().at(1).text, QStringLiteral("$PAGENUM$/$PAGECOUNT$"));
    EXPECT_EQ(footer.FrameTypes, ftLine);
}

// The maker's mark at two printer resolutions: the same place on paper, in millimetres.
TEST(HeaderFooterBand, MakersMarkKeepsItsPlaceInMillimetresAtEveryResolution)
{
    struct Case {
        int dpi;
        double markWidthMm, markHeightMm; // the mark's size as the font measures it
        double leftMm, topMm;             // expected, from text right and from the footer line
    };
    const Case cases[] = {
        {300, 14.0, 3.0, 17.0, 3.4},   // fits its room: 17 mm before text right, 3.4 mm up
        {1200, 14.0, 3.0, 17.0, 3.4},  // the same on paper at the printer's high resolution
        {1200, 24.0, 3.3, 24.0, 3.6},  // wider and taller: ends at text right, 0.3 mm above the line
        {600, 24.0, 3.3, 24.0, 3.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // Dots per millimetre: about 11.8 at 300 dpi and 47.2 at 1200 dpi.
        const double perMm = c.dpi / 25.4;
        PageMargins pm;
        pm.textRight = int(180 * perMm);
        pm.footerLine = int(270 * perMm);
        const MarkPlace at = makerMarkPlace(pm, perMm, perMm, int(std::lround(c.markWidthMm * perMm)),
                                            int(std::lround(c.markHeightMm * perMm)));
        // The first two cases place a 14 by 3 mm mark 17 mm left of the text's right edge and 3.4
        // mm above the footer line. The 24 by 3.3 mm mark starts 24 mm left, so it ends at the
        // text's right edge, and its top is 3.6 mm up, leaving 0.3 mm to the line.
        EXPECT_NEAR((pm.textRight - at.left) / perMm, c.leftMm, 0.1);
        EXPECT_NEAR((pm.footerLine - at.top) / perMm, c.topMm, 0.1);
        // Never past the text's right edge, never down to the line.
        EXPECT_LE(at.left + std::lround(c.markWidthMm * perMm), pm.textRight);
        EXPECT_LT(at.top + std::lround(c.markHeightMm * perMm), pm.footerLine);
    }
}
