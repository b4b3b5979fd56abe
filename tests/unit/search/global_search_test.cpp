// Matches across page texts: lines and columns, whole words, the filter and the 1001 records.
#include "search/GlobalSearch.h"
#include "search/TextSearch.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

struct Hit {
    int line;
    int column;
    QString lineText;
    // Compared whole, so each expectation checks line, column and line text together.
    bool operator==(const Hit&) const = default;
};

// wordChars defaults to editor::isDefaultWordChar; only tests passing IsHighlighterWordChar get
// the highlighter's word characters.
QList<Hit> hits(const QString& text, const QString& pattern, bool matchCase, bool wholeWord,
                editor::WordCharTest wordChars = editor::isDefaultWordChar)
{
    QList<Hit> out;
    ForEachMatch(text, TextMatcher(pattern, matchCase, wholeWord, wordChars), [&](const TextMatch& m) {
        // lineText is converted with toString so each Hit holds its own copy of the line.
        out.append({m.line, m.column, m.lineText.toString()});
        return true;
    });
    return out;
}

} // namespace

TEST(TextSearch, TwoMatchesOnOneLineGiveTwoColumns)
{
    const QString text = QStringLiteral("program P;\r\n  led := led + 1;\r\nend.");
    // Here column is the 1-based position just past the match: "led" at columns 3 to 5 gives 6,
    // the second at 10 to 12 gives 13.
    EXPECT_EQ(hits(text, QStringLiteral("LED"), false, false),
              (QList<Hit>{{2, 6, QStringLiteral("  led := led + 1;")}, {2, 13, QStringLiteral("  led := led + 1;")}}));
    EXPECT_TRUE(hits(text, QStringLiteral("LED"), true, false).isEmpty());
}

TEST(TextSearch, FindsAMatchAtEveryOffsetAndCase)
{
    // Matches at every place relative to the blocks the scan takes at once, up to the very end.
    for (int len : {1, 2, 3, 9, 17}) {
        // Only the first character is uppercase, so the lowercased copy in the text differs from
        // the pattern in case alone.
        const QString pattern = QString(len, QLatin1Char('q')).replace(0, 1, QStringLiteral("Z"));
        for (int at = 0; at <= 40 - len; ++at) {
            QString text(40, QLatin1Char('.'));
            text.replace(at, len, pattern.toLower());
            // IndexIn returns a 0-based offset from the start position, or -1 when nothing is
            // found.
            EXPECT_EQ(TextMatcher(pattern, false, false).IndexIn(text, 0), at) << len << " at " << at;
            EXPECT_EQ(TextMatcher(pattern, true, false).IndexIn(text, 0), -1) << len << " at " << at;
            EXPECT_EQ(TextMatcher(pattern, false, false).IndexIn(text, at + 1), -1) << len << " at " << at;
        }
    }
    // Case folding works one character at a time: "GRÖSSE" does not match "größe", while "GRÖßE"
    // does. A pattern longer than the text, or an empty text, gives no match.
    struct Case {
        const char* text;
        const char* pattern;
        int expected;
    } cases[] = {
        {"Größe GRÖSSE GRÖßE", "größe", 2},
        {"KELVIN Kelvin kelvin", "kelvin", 3}, // the Kelvin sign folds to "k"
        {"x", "xx", 0},
        {"", "x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hits(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), false, false).size(), c.expected) << c.text;
}

TEST(TextSearch, LineBreaksOfEveryKind)
{
    const QString text = QStringLiteral("x\ry\r\nx\n\nx");
    EXPECT_EQ(hits(text, QStringLiteral("x"), true, false),
              (QList<Hit>{{1, 2, QStringLiteral("x")}, {3, 2, QStringLiteral("x")}, {5, 2, QStringLiteral("x")}}));
}

TEST(TextSearch, MatchesDoNotOverlap)
{
    EXPECT_EQ(hits(QStringLiteral("aaaa"), QStringLiteral("aa"), true, false).size(), 2);
}

TEST(TextSearch, WholeWordsUseThePagesWordCharacters)
{
    struct Case {
        const char* text;
        const char* pattern;
        int expected;
    } cases[] = {
        {"count Count_1 count", "count", 2}, // "_" joins words
        {"$FF FF", "FF", 1},                 // "$" belongs to a word
        {"#13 13", "13", 1},                 // the highlighter counts "#" in
        {"%101 101", "101", 1},              // and "%"
        {"Größe Größe_x", "Größe", 1},       // letters beyond ASCII
        {"a.b a", "a", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hits(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), false, true, IsHighlighterWordChar).size(),
                  c.expected)
            << c.text;
    // Without the highlighter "#" separates words.
    EXPECT_EQ(hits(QStringLiteral("#13 13"), QStringLiteral("13"), false, true).size(), 2);
}

TEST(GlobalSearch, FilterDecidesWhichPagesAreSearched)
{
    const QList<PageText> pages = {
        {QStringLiteral("/p/Main.pas"), QStringLiteral("uses Led;\nLed.On;")},
        {QStringLiteral("/p/notes.txt"), QStringLiteral("Led notes")},
        {QStringLiteral("/p/Defs.INC"), QStringLiteral("const Led = 3;")},
    };
    GlobalSearchResults r;
    // Each call returns its own match count and leaves r with only that search's records, as the
    // final empty search shows.
    EXPECT_EQ(SearchPages(r, pages, QStringLiteral("led"), ssoEntireScope, FileTypeFilter{true, false, false}), 2);
    // Each display line is the file path, " : " and the matching line.
    EXPECT_EQ(r.DisplayLines(), (QStringList{QStringLiteral("/p/Main.pas : uses Led;"), QStringLiteral("/p/Main.pas : Led.On;")}));
    EXPECT_EQ(r.Rec(1).line, 2);
    EXPECT_EQ(r.Rec(1).column, 4);

    // With the third flag all three pages are searched: four matches, Defs.INC last.
    EXPECT_EQ(SearchPages(r, pages, QStringLiteral("led"), ssoEntireScope, FileTypeFilter{false, false, true}), 4);
    EXPECT_EQ(r.Rec(3).file, QStringLiteral("/p/Defs.INC"));
    EXPECT_EQ(SearchPages(r, pages, QStringLiteral("Led"), ssoMatchCase | ssoWholeWord, FileTypeFilter{false, true, false}), 1);
    EXPECT_EQ(SearchPages(r, pages, QStringLiteral("none"), 0, FileTypeFilter{}), 0);
    EXPECT_TRUE(r.Empty());
    EXPECT_TRUE(r.DisplayLines().isEmpty());
}

TEST(GlobalSearch, PastTheLastRecordTheListGrowsAndTheLastRecordMoves)
{
    QString text;
    for (int i = 1; i <= 1005; ++i)
        text += QStringLiteral("hit %1\n").arg(i);
    GlobalSearchResults r;
    // Every match is displayed, but the record list ends at index 1000.
    EXPECT_EQ(SearchPages(r, {{QStringLiteral("/p/Big.pas"), text}}, QStringLiteral("hit"), 0, FileTypeFilter{}), 1005);
    EXPECT_EQ(r.DisplayLines().size(), 1005);
    EXPECT_EQ(r.LastIndex(), 1000);

    struct Click {
        int row;
        int line; // 0: nothing happens
    } clicks[] = {{0, 1}, {999, 1000}, {1000, 1005}, {1001, 0}, {1004, 0}, {-1, 0}};
    for (const Click& c : clicks) {
        const auto target = r.JumpTarget(c.row);
        EXPECT_EQ(target ? target->line : 0, c.line) << "row " << c.row;
    }
}
