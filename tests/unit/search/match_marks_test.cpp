/*
 * Checks the search-marking helpers. AllMatches lists a pattern's matches as start and length
 * under the case and whole-word options, Utf8Ranges turns those character ranges into UTF-8 byte
 * ranges for the editor, CurrentMatch picks which match is current from the caret or selection,
 * and MatchCountText formats the counter. The local helper matches builds a TextMatcher from the
 * pattern and options and passes it to AllMatches.
 */
#include "search/MatchMarks.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// Both options default to off, so a bare call searches case-insensitively and also finds the
// pattern inside longer words.
QList<MatchRange> matches(const QString& text, const QString& pattern, bool matchCase = false, bool word = false)
{
    return AllMatches(text, TextMatcher(pattern, matchCase, word));
}

} // namespace

TEST(MatchMarks, AllMatchesFollowTheOptions)
{
    // Offsets in this text: "Led" at 0, "led" at 4, "LEDS" at 8, "led" inside "xled" at 14, and
    // "led" after the line break at 18. Whole-word search drops 8 and 14, and case-sensitive
    // search drops 0 and 8.
    const QString text = QStringLiteral("Led led LEDS xled\nled");
    // The "empty text" row searches with an empty pattern in the same text, and it expects no
    // ranges rather than one at every position.
    struct Case { const char* name; const char* pattern; bool matchCase; bool word; QList<MatchRange> expected; } cases[] = {
        {"any case, anywhere", "led", false, false, {{0, 3}, {4, 3}, {8, 3}, {14, 3}, {18, 3}}},
        {"case sensitive", "led", true, false, {{4, 3}, {14, 3}, {18, 3}}},
        {"whole words", "led", false, true, {{0, 3}, {4, 3}, {18, 3}}},
        {"both", "Led", true, true, {{0, 3}}},
        {"none", "lamp", false, false, {}},
        {"empty text marks nothing", "", false, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(text, c.pattern, c.matchCase, c.word), c.expected) << c.name;
    // Each search goes on behind the previous match, so "aa" in "aaaa" is two matches, not three.
    EXPECT_EQ(matches("aaaa", "aa"), (QList<MatchRange>{{0, 2}, {2, 2}}));
    // The third argument caps the result, so 500 single-character matches come back as only 7.
    EXPECT_EQ(AllMatches(QString(500, u'x'), TextMatcher("x", false, false), 7).size(), 7);
}

TEST(MatchMarks, RangesInEditorBytes)
{
    // One, two, three and four UTF-8 bytes before and inside the matches.
    const QString text = QStringLiteral("a\u00E4\u20AC\U0001F600 x\u00E4x x\u00E4x");
    const QList<MatchRange> found = matches(text, QStringLiteral("x\u00E4x"));
    ASSERT_EQ(found, (QList<MatchRange>{{6, 3}, {10, 3}}));
    // In UTF-8 the leading characters take 1+2+3+4 = 10 bytes and the space one more, so the first
    // match starts at byte 11. It spans x, two bytes for the umlaut, and x, which is 4 bytes. The
    // space puts the second match at 11+4+1 = 16.
    EXPECT_EQ(Utf8Ranges(text, found), (QList<MatchRange>{{11, 4}, {16, 4}}));
    // With ASCII-only text, byte offsets equal character offsets, so the ranges pass through
    // unchanged.
    EXPECT_EQ(Utf8Ranges(QStringLiteral("plain text"), {{6, 4}}), (QList<MatchRange>{{6, 4}}));
}

TEST(MatchMarks, CurrentMatchAndItsText)
{
    // Three matches with ends at 13, 23 and 33. The cases below step the caret around these starts
    // and ends.
    const QList<MatchRange> r = {{10, 3}, {20, 3}, {30, 3}};
    // Each place is a selection start and end followed by three flags which, as the case names
    // show, mean backward, whole text and wrap. Forward takes the first match starting at or after
    // the caret or selection end. For example, {12, 21} finds 30, which is index 2. Backward takes
    // the last match ending at or before the caret. Without wrap, a search that runs off either
    // end gives -1.
    struct Case { const char* name; SearchPlace place; int expected; } cases[] = {
        {"a selected match is current", {20, 23, false, false, true}, 1},
        {"selected match wins over the whole text", {30, 33, false, true, true}, 2},
        {"whole text forward: the first", {25, 25, false, true, true}, 0},
        {"whole text backward: the last", {25, 25, true, true, true}, 2},
        {"forward from the caret", {14, 14, false, false, true}, 1},
        {"caret at a match's start", {20, 20, false, false, true}, 1},
        {"forward past the last, wrapping", {31, 31, false, false, true}, 0},
        {"forward past the last, no wrap", {31, 31, false, false, false}, -1},
        {"backward from the caret", {29, 29, true, false, true}, 1},
        {"backward from a match's end", {23, 23, true, false, true}, 1},
        {"backward before the first, wrapping", {11, 11, true, false, true}, 2},
        {"backward before the first, no wrap", {11, 11, true, false, false}, -1},
        {"a selection that is no match: from its end", {12, 21, false, false, true}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrentMatch(r, c.place), c.expected) << c.name;
    // An empty match list has no current match whatever the place.
    EXPECT_EQ(CurrentMatch({}, SearchPlace{}), -1);
    // The index is zero-based and shown one-based, and -1 shows as 0.
    EXPECT_EQ(MatchCountText(1, 3), "2 of 3");
    EXPECT_EQ(MatchCountText(-1, 3), "0 of 3");
    EXPECT_EQ(MatchCountText(-1, 0), "0 of 0");
}
