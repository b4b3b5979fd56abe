/*
 * Runs table-driven tests of CompareBuilds, which matches the previous build's error entries
 * (file, message, line) against the current ones. It yields one status per current entry, in
 * order, and the indices of previous entries left unmatched as fixed. DiffSummary turns that
 * result into one sentence.
 */
#include "build/ErrorDiff.h"

#include <gtest/gtest.h>

using namespace build;

namespace {

using S = EntryStatus;

// `statuses` holds one entry per `current` entry, in order; `fixed` holds indices into `previous`.
struct DiffCase {
    const char* name;
    QList<DiffEntry> previous; // lines already moved by the edits since
    QList<DiffEntry> current;
    QList<S> statuses;
    QList<int> fixed;
};

} // namespace

TEST(ErrorDiff, MatchesOldEntriesToNewOnes)
{
    const QString a = "/p/Blinky.pas", b = "/p/Leds.pas";
    // Per the cases below, a match needs the same file (ignoring case and separators), the same
    // trimmed message and the same non-zero line. Each previous entry matches at most one current
    // entry, and order does not matter.
    const DiffCase cases[] = {
        {"first build after an empty one", {}, {{a, "Unknown type", 27}}, {S::New}, {}},
        {"same entry, line unchanged", {{a, "Unknown type", 27}}, {{a, "Unknown type", 27}}, {S::StillOpen}, {}},
        {"line moved by the edits", {{a, "Unknown type", 30}}, {{a, "Unknown type", 30}}, {S::StillOpen}, {}},
        {"line not where the edits moved it", {{a, "Unknown type", 30}}, {{a, "Unknown type", 27}}, {S::New}, {0}},
        {"message changed", {{a, "Unknown type X", 27}}, {{a, "Unknown type Y", 27}}, {S::New}, {0}},
        {"blanks around the message do not count", {{a, " Unknown type ", 27}}, {{a, "Unknown type", 27}},
         {S::StillOpen}, {}},
        {"all fixed", {{a, "Unknown type", 27}, {b, "Missing ;", 4}}, {}, {}, {0, 1}},
        {"same message twice, one fixed",
         {{a, "Unknown identifier", 10}, {a, "Unknown identifier", 14}},
         {{a, "Unknown identifier", 14}},
         {S::StillOpen}, {0}},
        {"same message twice, both still open, listed the other way round",
         {{a, "Unknown identifier", 10}, {a, "Unknown identifier", 14}},
         {{a, "Unknown identifier", 14}, {a, "Unknown identifier", 10}},
         {S::StillOpen, S::StillOpen}, {}},
        {"one old entry matches one new entry only",
         {{a, "Unknown identifier", 10}},
         {{a, "Unknown identifier", 10}, {a, "Unknown identifier", 10}},
         {S::StillOpen, S::New}, {}},
        {"same message and line in another file", {{b, "Unknown type", 27}}, {{a, "Unknown type", 27}}, {S::New}, {0}},
        {"file renamed", {{"/p/Old.pas", "Unknown type", 27}}, {{"/p/New.pas", "Unknown type", 27}}, {S::New}, {0}},
        {"file names differ in case and separators only", {{"/p/blinky.PAS", "Unknown type", 27}},
         {{"\\p\\Blinky.pas", "Unknown type", 27}}, {S::StillOpen}, {}},
        {"old line deleted (unknown)", {{a, "Unknown type", 0}}, {{a, "Unknown type", 27}}, {S::New}, {0}},
    };
    // `name` tags each failure with the case it came from.
    for (const DiffCase& c : cases) {
        const ErrorDiff d = CompareBuilds(c.previous, c.current);
        EXPECT_EQ(d.current, c.statuses) << c.name;
        EXPECT_EQ(d.fixed, c.fixed) << c.name;
    }
}

TEST(ErrorDiff, SummaryCountsEachKind)
{
    const ErrorDiff d = CompareBuilds({{"a", "x", 1}, {"a", "y", 2}, {"a", "z", 3}},
                                      {{"a", "x", 1}, {"a", "w", 5}});
    EXPECT_EQ(DiffSummary(d), "Since the previous build: 1 new, 1 still open, 2 fixed");
}
