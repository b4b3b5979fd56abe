/*
 * Checks the quick filter that ranks named items against typed text. Tests fill it with setItems,
 * call filter, and read result() as indices into items(). One table fixes the ranking order, and
 * another checks matchScore's raw values against the kExact, kPrefix, kWordStart, kSubstring and
 * kSameCaseBonus constants. The remaining tests compare a filter typed step by step with a fresh
 * one, count examined() items as the text grows or returns to an earlier value, and require lists
 * with more than 4096 matches to sort like short ones.
 */
#include "kit/QuickFilter.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using kit::QuickFilter;
using kit::QuickItem;

namespace {

// Only the name is filled and the two other fields stay empty, so ranking in these tests rests on
// names alone.
std::vector<QuickItem> itemsOf(const QStringList& names)
{
    std::vector<QuickItem> items;
    for (const QString& n : names)
        items.push_back({n, QString(), QString()});
    return items;
}

// Maps result() indices back to names through items(), so expectations read as names in ranked
// order; an empty result gives an empty list.
QStringList namesOf(const QuickFilter& f)
{
    QStringList out;
    for (const int i : f.result())
        out << f.items()[size_t(i)].name;
    return out;
}

TEST(QuickFilter, RanksMatchesBestFirst)
{
    // Each row's first field names the rule it checks and becomes the SCOPED_TRACE label, so a
    // failure shows which ranking rule broke.
    const struct {
        const char* what;
        QStringList names;
        const char* text;
        QStringList expected;
    } cases[] = {
        {"case is ignored; exact, prefix, word start", {"AllLeds", "LedsOn", "Leds", "Blinky"}, "leds",
         {"Leds", "LedsOn", "AllLeds"}},
        {"the same case ranks first among equals", {"MODE", "Mode", "mode"}, "Mode", {"Mode", "MODE", "mode"}},
        {"word start before a substring inside a word", {"Buttons", "NsTimer", "SetNs"}, "ns",
         {"NsTimer", "SetNs", "Buttons"}},
        {"initials before a substring inside a word", {"Buttons", "NextStep"}, "ns", {"NextStep", "Buttons"}},
        {"a substring before a scattered subsequence", {"Nxxxsx", "Buttons"}, "ns", {"Buttons", "Nxxxsx"}},
        {"fewer gaps first", {"txixmxexr", "timxer"}, "timer", {"timxer", "txixmxexr"}},
        {"equal scores: shorter name, then list order", {"TimerB", "Timer1Long", "TimerA"}, "timer",
         {"TimerB", "TimerA", "Timer1Long"}},
        {"earlier substring first", {"abcLed", "aLed"}, "ed", {"aLed", "abcLed"}},
        {"characters out of order do not match", {"Step"}, "ptes", {}},
        {"nothing matches", {"Alpha", "Beta"}, "zz", {}},
        {"an empty text keeps every item in order", {"b", "a", "c"}, "", {"b", "a", "c"}},
        {"no items", {}, "a", {}},
    };
    // In the equal-scores row, TimerB and TimerA both have six characters and keep their list
    // order, while Timer1Long has ten and comes last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new filter per case, since a filter reuses results of texts it has already seen, as
        // the later tests show.
        QuickFilter f;
        f.setItems(itemsOf(c.names));
        f.filter(QString::fromLatin1(c.text));
        EXPECT_EQ(namesOf(f), c.expected);
    }
}

TEST(QuickFilter, ScoresByTier)
{
    // A non-negative score means a match, which is the test used later to build expected lists.
    EXPECT_EQ(QuickFilter::matchScore("Leds", ""), 0);
    EXPECT_EQ(QuickFilter::matchScore("Leds", "x"), -1);
    // Matching ignores case, and the same case adds kSameCaseBonus on top of the tier score.
    EXPECT_EQ(QuickFilter::matchScore("Leds", "LEDS"), QuickFilter::kExact);
    EXPECT_EQ(QuickFilter::matchScore("Leds", "Leds"), QuickFilter::kExact + QuickFilter::kSameCaseBonus);
    EXPECT_EQ(QuickFilter::matchScore("LedsOn", "leds"), QuickFilter::kPrefix);
    // "on" is found inside "Button" first, but the word "On" counts.
    EXPECT_GT(QuickFilter::matchScore("ButtonOn", "on"), QuickFilter::kSubstring + QuickFilter::kSameCaseBonus);
    // Initials rank between a word start and a substring inside a word; other scattered
    // matches below any substring.
    const int initials = QuickFilter::matchScore("SetPortBit", "spb");
    EXPECT_GT(initials, QuickFilter::kSubstring + QuickFilter::kSameCaseBonus);
    // The 100-point margins keep the initials score well inside its band, not just touching the
    // neighbouring tier.
    EXPECT_LT(initials, QuickFilter::kWordStart - 100);
    // All lower case, the name has no word starts, so s, p and b only match as a scattered
    // subsequence.
    const int scattered = QuickFilter::matchScore("setportbit", "spb");
    EXPECT_GT(scattered, 0);
    EXPECT_LT(scattered, QuickFilter::kSubstring - 100);
}

// Typing on looks only at what the previous text matched, going back reuses an earlier result,
// and either way the result is the one a fresh filter gives.
TEST(QuickFilter, NarrowsAsTheTextGrowsAndReusesEarlierResults)
{
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("%1%2_%3").arg(i % 3 ? "Timer" : "Port").arg(i % 7 ? "Mode" : "Bit").arg(i);
    QuickFilter typed;
    typed.setItems(itemsOf(names));
    const struct {
        const char* text;
        int examined; // -1: all items
    } steps[] = {{"t", -1}, {"ti", 0}, {"tim", 0}, {"ti", 0}, {"t", 0}, {"tb", 0}, {"tb1", 0},
                 {"p", -1}, {"pB", 0}, {"PB", 0}, {"", 0}, {"mode_2", -1}};
    // Holds the last result's size: the steps not marked -1 (t, p and mode_2 are) must look at no
    // more items than that.
    int previous = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        const QString text = QString::fromLatin1(s.text);
        const int before = previous;
        typed.filter(text);
        QuickFilter fresh;
        fresh.setItems(itemsOf(names));
        fresh.filter(text);
        // Whatever path the typed filter takes, its result must equal the result from a filter
        // that saw only this text.
        EXPECT_EQ(typed.result(), fresh.result());
        if (s.examined < 0)
            EXPECT_EQ(typed.examined(), int(names.size()));
        else
            EXPECT_LE(typed.examined(), before);
        previous = int(typed.result().size());
    }
}

TEST(QuickFilter, GoingBackToAnEarlierTextLooksAtNothing)
{
    QuickFilter f;
    f.setItems(itemsOf({"Alpha", "Beta", "Gamma", "Alphabet"}));
    f.filter("al");
    // "alp" extends "al", so only the two items "al" matched (Alpha and Alphabet) are examined.
    f.filter("alp");
    EXPECT_EQ(f.examined(), 2);
    // "al" was filtered before, so its stored result serves and nothing is examined.
    f.filter("al");
    EXPECT_EQ(f.examined(), 0);
    EXPECT_EQ(namesOf(f), QStringList({"Alpha", "Alphabet"}));
    f.filter("a");
    EXPECT_EQ(f.examined(), 4); // never typed before: every item again
    // Alpha and Alphabet are prefixes, and the shorter one comes first. Gamma has its "a" at
    // position 1 and Beta at 3, and the earlier substring ranks higher.
    EXPECT_EQ(namesOf(f), QStringList({"Alpha", "Alphabet", "Gamma", "Beta"}));
}


// A long list (as the first key of a large project gives) is put in order another way than a
// short one; both must give the same order: better score, then shorter name, then list order.
TEST(QuickFilter, LongListsRankAsShortOnes)
{
    QStringList names;
    const char* const stems[] = {"Port", "port", "UPort", "xPortY", "P_o_r_t", "Poor", "Timer"};
    for (int k = 0; k < 6000; ++k)
        names << QString::fromLatin1(stems[k % 7]) + QString::number(k % 13, 16).repeated(k % 3);
    for (const QString text : {"p", "P", "po"}) {
        QuickFilter f;
        f.setItems(itemsOf(names));
        const std::vector<int> got = f.filter(text);
        // The expected order is built independently from matchScore. stable_sort keeps list order
        // when score and length are both equal.
        std::vector<int> expected;
        for (int i = 0; i < names.size(); ++i)
            if (QuickFilter::matchScore(names[i], text) >= 0)
                expected.push_back(i);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int sa = QuickFilter::matchScore(names[a], text), sb = QuickFilter::matchScore(names[b], text);
            if (sa != sb)
                return sa > sb;
            return names[a].size() < names[b].size();
        });
        // Each text must give more than 4096 matches, the size this test treats as a long list.
        ASSERT_GT(expected.size(), 4096u) << qPrintable(text);
        EXPECT_EQ(got, expected) << qPrintable(text);
    }
}

} // namespace
