/*
 * Checks the line rules used when a source text is printed. isPrinterDirective and isEjectLine
 * classify single lines. choosePrintLines either filters the whole text by its OFF/ON directives
 * or cuts out a selected line range. expandTabs turns tabs into spaces up to the next stop. Each
 * test compares literal input with the exact expected output, so the case tables serve as the
 * specification of these rules.
 */
#include "print/PrintLines.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Turns Latin-1 literals into a QStringList so the case tables can list source and expected lines
// on one row each.
QStringList lines(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromLatin1(s);
    return out;
}

} // namespace

// A directive needs "||" at positions one and two and "PRINTER" in any case at positions three to
// nine. "PRINTERS" still counts, so the character after position nine does not have to end the
// word. A leading blank or "//" instead of bars disqualifies the line.
TEST(PrintLines, DirectivesNeedBarsAndPrinterAtPositionsThreeToNine)
{
    struct Case {
        const char* line;
        bool directive;
        bool eject;
    } cases[] = {
        {"||PRINTER OFF", true, false},
        {"||printer eject", true, true},
        {"||Printer on Eject", true, true},
        {"|| PRINTER EJECT", false, false}, // blank shifts PRINTER to position 4
        {"//PRINTER EJECT", false, false},
        {"  ||PRINTER EJECT", false, false},
        {"||PRINT", false, false},
        {"||PRINTERS ON", true, false},
    };
    // Both functions are checked on every line, so no line that fails the directive test may count
    // as an eject line.
    for (const Case& c : cases) {
        EXPECT_EQ(isPrinterDirective(QString::fromLatin1(c.line)), c.directive) << c.line;
        EXPECT_EQ(isEjectLine(QString::fromLatin1(c.line)), c.eject) << c.line;
    }
}

// Text between an OFF and the next ON directive is dropped, but both directive lines are printed.
// When one directive holds both words, whichever word comes first decides.
TEST(PrintLines, OffAndOnDirectivesLeaveOutTheLinesBetween)
{
    struct Case {
        const char* name;
        QStringList source;
        QStringList printed;
    } cases[] = {
        {"off then on: both directives print",
         lines({"a", "||PRINTER OFF", "b", "c", "||PRINTER ON", "d"}),
         lines({"a", "||PRINTER OFF", "||PRINTER ON", "d"})},
        {"off without on is the last printed line",
         lines({"a", "||PRINTER OFF", "b"}), lines({"a", "||PRINTER OFF"})},
        {"off first wins over a later on",
         lines({"a", "||PRINTER OFF; turn it ON later", "b"}),
         lines({"a", "||PRINTER OFF; turn it ON later"})},
        {"on first wins over a later off",
         lines({"||PRINTER OFF", "x", "||PRINTER ON, not OFF", "y"}),
         lines({"||PRINTER OFF", "||PRINTER ON, not OFF", "y"})},
        {"a directive with neither word follows the flag",
         lines({"||PRINTER OFF", "||PRINTER EJECT", "||PRINTER ON"}),
         lines({"||PRINTER OFF", "||PRINTER ON"})},
        {"words outside directives do nothing", lines({"// OFF", "b"}), lines({"// OFF", "b"})},
    };
    // Selection off and bounds zero: the whole source is filtered by its OFF/ON directives.
    for (const Case& c : cases)
        EXPECT_EQ(choosePrintLines(c.source, false, 0, 0), c.printed) << c.name;
}

TEST(PrintLines, SelectionPrintsWholeLinesAndIgnoresOffOn)
{
    const QStringList src = lines({"l1", "||PRINTER OFF", "l3", "||PRINTER EJECT", "l5", "l6"});
    EXPECT_EQ(choosePrintLines(src, true, 2, 5),
              lines({"||PRINTER OFF", "l3", "||PRINTER EJECT", "l5"}));
    EXPECT_EQ(choosePrintLines(src, true, 5, 99), lines({"l5", "l6"}));
    EXPECT_TRUE(choosePrintLines(src, true, 7, 9).isEmpty());
}

TEST(PrintLines, TabsExpandToTheNextStop)
{
    // Stop width 4: the tab at column 0 fills to column 4, so four spaces come before x.
    EXPECT_EQ(expandTabs("\tx", 4), "    x");
    // "ab" ends at column 2, so the first tab adds 2 spaces to reach column 4. "c" sits at column
    // 4, so the second tab adds 3 spaces to reach column 8.
    EXPECT_EQ(expandTabs("ab\tc\td", 4), "ab  c   d");
    // A stop width of 0 still turns the tab into one space.
    EXPECT_EQ(expandTabs("a\tb", 0), "a b");
}
