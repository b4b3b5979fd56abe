/*
 * Tests the print layout functions with a monospaced width of ten dots per character.
 * maxCharsPerLine sets the characters per line, breakPositions chooses where a long line wraps,
 * paginate lists the first line of each page, pageLines and printSequence pick the lines and pages
 * to print, and placeTokens and plainPieces lay text on the rows. TPrintMargins and pageMargins
 * turn margins in millimetres into page positions in dots.
 */
#include "print/PrintLayout.h"
#include "print/TPrintMargins.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Ten dots per character: a monospaced test font.
const TextWidth kWidth = [](const QString& s) { return int(s.size()) * 10; };

QStringList numbered(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("line %1").arg(i);
    return out;
}

} // namespace

TEST(PrintLayout, MaxCharsIsTheLongestRunOfWNarrowerThanTheArea)
{
    EXPECT_EQ(maxCharsPerLine(805, kWidth), 80);
    // 80 characters are 800 dots, equal to the area, so only 79 fit.
    EXPECT_EQ(maxCharsPerLine(800, kWidth), 79); // must be narrower, not equal
    EXPECT_EQ(maxCharsPerLine(10, kWidth), 0);
}

// Breaks are offsets where a new printed line begins. For "abc)defg.hij" with 5 per line, no blank
// or comma lies in "abc)d", so the first break falls after ")" at 4 and the next after "." at 9.
// In "a.b c.d.e.f.g" with 4 per line, "c.d." has no set-one character, so the whole line uses set
// two, giving 2, 6 and 10.
TEST(PrintLayout, BreakPositionsTrySetOneThenSetTwoThenHardCuts)
{
    struct Case {
        const char* name;
        QString line;
        int maxChars;
        QList<int> breaks;
    } cases[] = {
        {"short line", QString(80, 'x'), 80, {}},
        {"200 chars without break characters", QString(200, 'x'), 80, {80, 160}},
        {"blank in reach", "aaaa bbbb cc", 6, {5, 10}},
        {"last set-one character of the run", "a,b-c d,efghij", 8, {8}},
        {"set two when set one fails", "abc)defg.hij", 5, {4, 9}},
        {"set one fails later, whole line goes to set two", "a.b c.d.e.f.g", 4, {2, 6, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breakPositions(c.line, c.maxChars), c.breaks) << c.name;
}

// Each page entry is the index of its first line. An eject line uses no height but starts a new
// page, so an eject as the last line leaves an empty page starting at index 2. With wrap on and 10
// characters a row, 25 characters take three rows: alone they fill page 0, and after "a" they stay
// on page 0 rather than split, so "c" opens page 1.
TEST(PrintLayout, PaginationFollowsHeightAndEjectLines)
{
    PageGeometry g;
    g.lineHeight = 10;
    g.textTop = 0;
    g.textBottom = 30; // three lines a page
    g.usableWidth = 100;
    g.maxChars = 10;
    struct Case {
        const char* name;
        QStringList lines;
        bool wrap;
        QList<int> pages;
    } cases[] = {
        {"full pages", numbered(7), false, {0, 3, 6}},
        {"eject as last line: an empty last page", {"a", "||PRINTER EJECT"}, false, {0, 2}},
        {"two ejects in a row", {"a", "||PRINTER EJECT", "||PRINTER EJECT", "b"}, false, {0, 2, 3}},
        {"eject takes no height", {"a", "b", "c", "||PRINTER EJECT", "d"}, false, {0, 4}},
        {"wrapped line takes its break rows", {QString(25, 'x'), "b", "c"}, true, {0, 1}},
        {"wrapped rows stay with their line", {"a", QString(25, 'x'), "c"}, true, {0, 2}},
        {"no wrap, long line one row", {QString(25, 'x'), "b", "c"}, false, {0}},
        {"empty text is one page", {}, false, {0}},
    };
    for (const Case& c : cases) {
        g.wrap = c.wrap;
        EXPECT_EQ(paginate(c.lines, g, kWidth), c.pages) << c.name;
    }
}

// A line taller than the text area still gets a page of its own, and no empty page comes between
// such pages.
TEST(PrintLayout, TooSmallTextAreaGivesOnePagePerLineWithoutEmptyPages)
{
    PageGeometry g;
    g.lineHeight = 50;
    g.textBottom = 10;
    EXPECT_EQ(paginate(numbered(3), g, kWidth), (QList<int> {0, 1, 2}));
}

TEST(PrintLayout, PageLinesCoverTheTableAndClampOutside)
{
    const QList<int> table {0, 3, 5};
    EXPECT_EQ(pageLines(table, 1, 5).end, 3);
    EXPECT_EQ(pageLines(table, 3, 5).first, 5); // eject at the end: no lines
    EXPECT_EQ(pageLines(table, 3, 5).end, 5);
    EXPECT_EQ(pageLines(table, 4, 5).end, 0);
}

TEST(PrintLayout, CopiesAreRepeatedPassesOverTheRange)
{
    // The range is printed once per copy, so pages 2 and 3 come twice. An end of -1 means the last
    // page, and an end past the page count is clamped to it.
    EXPECT_EQ(printSequence(2, 3, 5, 2), (QList<int> {2, 3, 2, 3}));
    EXPECT_EQ(printSequence(1, -1, 3, 1), (QList<int> {1, 2, 3}));
    EXPECT_EQ(printSequence(2, 9, 3, 1), (QList<int> {2, 3}));
}

TEST(PrintLayout, TokensAreCutAtBreaksAndContinueAtTheLeftEdge)
{
    // 200 characters in one token, M = 80: three printed lines of 80, 80 and 40.
    const QString longWord(200, 'x');
    const QList<GridPiece> cut = placeTokens({{0, longWord}}, breakPositions(longWord, 80));
    ASSERT_EQ(cut.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cut[i].row, i);
        EXPECT_EQ(cut[i].column, 0);
    }
    EXPECT_EQ(cut[0].text.size(), 80);
    EXPECT_EQ(cut[1].text.size(), 80);
    EXPECT_EQ(cut[2].text.size(), 40);

    // "abc def ghi" broken after the blanks: a token at a break opens the next printed line.
    const QList<GridPiece> words =
        placeTokens({{0, "abc"}, {3, " "}, {4, "def"}, {7, " "}, {8, "ghi"}}, {4, 8});
    QStringList got;
    for (const GridPiece& p : words)
        got << QStringLiteral("%1:%2:%3").arg(p.row).arg(p.column).arg(p.text);
    // The blanks stay at the end of the row before the break, at column 3.
    EXPECT_EQ(got, (QStringList {"0:0:abc", "0:3: ", "1:0:def", "1:3: ", "2:0:ghi"}));

    // Without breaks tokens keep their columns, however far right.
    EXPECT_EQ(placeTokens({{0, "a"}, {120, "b"}}, {}).last().column, 120);
}

TEST(PrintLayout, PlainPrintCutsAfterMaxChars)
{
    // Without wrap the line is cut after 80 characters. With wrap the rest follows in pieces of at
    // most 80, and an empty line still prints as one empty piece.
    EXPECT_EQ(plainPieces(QString(200, 'x'), 80, false), QStringList {QString(80, 'x')});
    EXPECT_EQ(plainPieces(QString(200, 'x'), 80, true),
              (QStringList {QString(80, 'x'), QString(80, 'x'), QString(40, 'x')}));
    EXPECT_EQ(plainPieces("", 80, true), QStringList {""});
}

TEST(PrintMargins, UnitsConvertOnReadAndWrite)
{
    TPrintMargins m;
    m.setValue(TPrintMargins::Left, 25.4);
    m.SetUnitSystem(UnitInches);
    // 25.4 mm reads as 1 inch and as 1000 thousandths; the 500 thousandths set later is 12.7 mm,
    // which reads as 1.27 cm. The header margin defaults to 15 mm.
    EXPECT_DOUBLE_EQ(m.value(TPrintMargins::Left), 1.0);
    m.SetUnitSystem(UnitThousandths);
    EXPECT_DOUBLE_EQ(m.value(TPrintMargins::Left), 1000.0);
    m.setValue(TPrintMargins::Right, 500);
    m.SetUnitSystem(UnitCentimetres);
    EXPECT_DOUBLE_EQ(m.value(TPrintMargins::Right), 1.27);
    EXPECT_DOUBLE_EQ(m.millimetres(TPrintMargins::Header), 15.0);
}

TEST(PrintMargins, MirroredEvenPagesSwapMarginsWithTheGutter)
{
    TPrintMargins m;
    m.MirrorMargins = true;
    m.setMillimetres(TPrintMargins::Gutter, 10);
    const PrinterInfo info = PrinterInfo::fallback();
    const double d = info.dotsPerMmX();
    const PageMargins odd = pageMargins(m, info, 1, 0);
    const PageMargins even = pageMargins(m, info, 2, 0);
    // Page 1 has 35 mm on the left and 15 mm on the right, less fixed offsets in dots; page 2
    // swaps them, and without mirroring page 2 keeps page 1's left edge.
    EXPECT_EQ(odd.textLeft, qRound(35 * d - 65));
    EXPECT_EQ(odd.textRight, 2358 - qRound(15 * d - 58));
    EXPECT_EQ(even.textLeft, qRound(15 * d - 65));
    EXPECT_EQ(even.textRight, 2358 - qRound(35 * d - 58));
    EXPECT_EQ(even.gutter, qRound(10 * d));

    m.MirrorMargins = false;
    EXPECT_EQ(pageMargins(m, info, 2, 0).textLeft, odd.textLeft);
}

TEST(PrintMargins, LineNumberLabelsPushTextAndBandTextRight)
{
    const TPrintMargins m;
    const PrinterInfo info = PrinterInfo::fallback();
    const PageMargins plain = pageMargins(m, info, 1, 0);
    const PageMargins numbered = pageMargins(m, info, 1, 120);
    // Labels 120 dots wide move only the left text edge.
    EXPECT_EQ(numbered.textLeft, plain.textLeft + 120);
    EXPECT_EQ(numbered.textRight, plain.textRight);
    EXPECT_EQ(plain.textTop, qRound(25 * 300 / 25.4 - 50));
    EXPECT_EQ(plain.footerLine, 3407 - qRound(18 * 300 / 25.4 - 50));
    // Band text starts 2 mm to the right of the text's left edge.
    EXPECT_EQ(plain.hfLeftTextX, plain.textLeft + qRound(2 * 300 / 25.4));
}

TEST(PrintMargins, FallbackSheetHasTheDocumentedOffsets)
{
    const PrinterInfo p = PrinterInfo::fallback();
    EXPECT_EQ(p.rightOffset, 58);
    EXPECT_EQ(p.bottomOffset, 50);
    const PrinterInfo l = PrinterInfo::fallback(true);
    EXPECT_EQ(l.paperWidth, 3507);
    EXPECT_EQ(l.rightOffset, 50);
}
