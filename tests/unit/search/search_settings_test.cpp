// The histories in the settings file and the file-type choices of the search across pages.
#include "kit/TIniEditor.h"
#include "search/FileTypeFilter.h"
#include "search/GotoLine.h"
#include "search/SearchHistory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace search;

// New entries go to the front, so w29 comes first. Only 22 come back, ending at w8, which is w29
// down to w8. The inner block ends the first editor before a new one reads the file, as after a
// restart.
TEST(SearchHistory, KeepsAtMost22EntriesAcrossARestart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QUARN.ini"));
    {
        TIniEditor ini(file, TFileLocation::PathInFileName);
        // The stale value under key "7" must not survive among the written entries.
        ini.WriteStr(QStringLiteral("Find"), QStringLiteral("7"), QStringLiteral("stale"));
        QStringList history;
        for (int i = 0; i < 30; ++i)
            AddToHistory(history, QStringLiteral("w%1").arg(i));
        // Re-adding w3 must not move it to the front, otherwise w29 would no longer be first.
        AddToHistory(history, QStringLiteral("w3")); // already held: stays where it is
        ASSERT_TRUE(WriteHistory(ini, QStringLiteral("Find"), history));
    }
    TIniEditor ini(file, TFileLocation::PathInFileName);
    const QStringList read = ReadHistory(ini, QStringLiteral("Find"));
    ASSERT_EQ(read.size(), kHistoryKept);
    EXPECT_EQ(read.first(), QStringLiteral("w29"));
    EXPECT_EQ(read.last(), QStringLiteral("w8"));
    // Values are stored under keys "0" to "21", so no key "22" exists, and key "0" holds the
    // newest entry.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Find"), QStringLiteral("22")));
    EXPECT_EQ(ini.ReadStr(QStringLiteral("Find"), QStringLiteral("0"), QString()), QStringLiteral("w29"));
}

// ReadHistory takes every value in the section in file order, whatever its key, so "5" and "x"
// both count. A section that does not exist gives an empty list.
TEST(SearchHistory, ReadsAllValuesInFileOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QUARN.ini"));
    TIniEditor ini(file, TFileLocation::PathInFileName);
    ini.WriteStr(QStringLiteral("Replace"), QStringLiteral("5"), QStringLiteral("first"));
    ini.WriteStr(QStringLiteral("Replace"), QStringLiteral("x"), QStringLiteral("second"));
    EXPECT_EQ(ReadHistory(ini, QStringLiteral("Replace")), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(ReadHistory(ini, QStringLiteral("Find")).isEmpty());
}

// The three flags are, in order, the Pas, Inc and All boxes, as the rows show. The extension must
// match exactly, ignoring case, so ".ppas" fails a Pas-only filter and an empty path never passes.
TEST(FileTypeFilter, PassesByUpperCaseExtension)
{
    struct Case {
        FileTypeFilter filter;
        const char* file;
        bool passes;
    } cases[] = {
        {{true, false, false}, "/p/Main.pas", true},  {{true, false, false}, "/p/MAIN.PAS", true},
        {{true, false, false}, "/p/Defs.inc", false}, {{false, true, false}, "/p/Defs.Inc", true},
        {{true, true, false}, "/p/notes.txt", false}, {{false, false, true}, "/p/notes.txt", true},
        {{true, false, false}, "/p/Main.ppas", false}, {{true, false, false}, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter.Passes(QString::fromLatin1(c.file)), c.passes) << c.file;
}

// Toggled returns a new filter and leaves the original unchanged. Checking All clears Pas and Inc.
// Checking a specific type while All is set clears All. Unchecking the last specific box falls
// back to All, so the filter never ends up empty.
TEST(FileTypeFilter, BoxesFollowEachOther)
{
    using B = FileTypeFilter::Box;
    const FileTypeFilter pasOnly{true, false, false};
    EXPECT_EQ(pasOnly.Toggled(B::Inc, true), (FileTypeFilter{true, true, false}));
    EXPECT_EQ(pasOnly.Toggled(B::Pas, false), (FileTypeFilter{false, false, true})); // none left: everything
    EXPECT_EQ((FileTypeFilter{true, true, false}).Toggled(B::Pas, false), (FileTypeFilter{false, true, false}));
    EXPECT_EQ((FileTypeFilter{true, true, false}).Toggled(B::All, true), (FileTypeFilter{false, false, true}));
    EXPECT_EQ((FileTypeFilter{false, false, true}).Toggled(B::Inc, true), (FileTypeFilter{false, true, false}));
}

// The target trims spaces and clamps to the range 1 to the line count, so 500 becomes 120 and 0
// becomes 1. Text that is not a number, and empty text, give an empty result.
TEST(GotoLine, NumbersOnlyWithinTheText)
{
    EXPECT_EQ(GotoLinePrompt(120), QStringLiteral("Enter Line Number (1 to 120)"));
    EXPECT_EQ(GotoLineTarget(QStringLiteral(" 17 "), 120), 17);
    EXPECT_EQ(GotoLineTarget(QStringLiteral("500"), 120), 120);
    EXPECT_EQ(GotoLineTarget(QStringLiteral("0"), 120), 1);
    EXPECT_FALSE(GotoLineTarget(QStringLiteral("ten"), 120));
    EXPECT_FALSE(GotoLineTarget(QString(), 120));
}
