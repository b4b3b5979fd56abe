/*
 * Tests WorkspaceHistory. It moves old history entries into the grouped section, stores at most 60
 * entries and shows at most 10 in the menu. It also parses "group|name" keys, saves the last
 * workspace in the ProjectLoad section, and recognises demo folders. The fixture gives an empty
 * INI file in a temporary folder.
 */
#include "kit/TIniEditor.h"
#include "shell/WorkspaceHistory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WorkspaceHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini.SetFileLocation(TFileLocation::PathInFileName);
        ini.SetFileName(dir.filePath("QUARN.ini"));
    }
    QTemporaryDir dir;
    TIniEditor ini;
};

TEST_F(WorkspaceHistoryTest, MigrationMovesGroupEntriesAndDropsSamples)
{
    // Old entries with one-letter groups are added after those already in History_Pelmor. Keys
    // with an unknown group, or with no bar, stay in History. Keys with the sample prefix are
    // dropped from both sections.
    for (const char* key : {"A|Blink", "Pelmor|Demo1", "XY|Odd", "B|Uart", "NoBar"})
        ini.InitEntry("History", key);
    for (const char* key : {"C|Keep", "Pelmor|Demo2"})
        ini.InitEntry("History_Pelmor", key);
    WorkspaceHistory::Migrate(ini);
    EXPECT_EQ(ini.ReadSection("History"), QStringList({"XY|Odd", "NoBar"}));
    EXPECT_EQ(WorkspaceHistory::Read(ini), QStringList({"C|Keep", "A|Blink", "B|Uart"}));
}

TEST_F(WorkspaceHistoryTest, StoredListIsCutAt60AndMenuAt10)
{
    QStringList history;
    for (int i = 0; i < 75; ++i)
        history << QString("A|P%1").arg(i);
    // 75 keys are written, and only the first 60 are stored, in order. The menu then takes the
    // first 10.
    WorkspaceHistory::Write(ini, history);
    const QStringList back = WorkspaceHistory::Read(ini);
    ASSERT_EQ(back.size(), 60);
    EXPECT_EQ(back.first(), QString("A|P0"));
    EXPECT_EQ(back.last(), QString("A|P59"));
    EXPECT_EQ(WorkspaceHistory::MenuItems(back).size(), 10);
}

TEST(WorkspaceHistoryMenuTest, CaptionsAndTags)
{
    // The tag is the group letter's position: C gives 2 and A gives 0. A sample key gives -1. The
    // caption is everything after the first bar, so "A|x|y" gives "x|y".
    const auto items = WorkspaceHistory::MenuItems({"C|Motor", "Pelmor|Blinky", "A|x|y"});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].caption, QString("Motor"));
    EXPECT_EQ(items[0].tag, 2);
    EXPECT_EQ(items[1].caption, QString("Blinky"));
    EXPECT_EQ(items[1].tag, -1);
    EXPECT_EQ(items[2].caption, QString("x|y"));
    EXPECT_EQ(items[2].tag, 0);
}

TEST(WorkspaceHistoryKeyTest, ProjectKeysOfTheLastWorkspace)
{
    struct Case {
        const char* key;
        const char* group;
        const char* name;
        bool sample;
    };
    // An unknown group such as Z, and an empty key, fall back to group A. A key with no bar is
    // read as a group with an empty name. The sample prefix sets sample and uses group A.
    const Case cases[] = {{"B|Motor", "B", "Motor", false},   {"Pelmor|Blinky", "A", "Blinky", true},
                          {"Z|Odd", "A", "Odd", false},       {"C", "C", "", false},
                          {"", "A", "", false}};
    for (const Case& c : cases) {
        const auto p = WorkspaceHistory::ParseProjectKey(c.key);
        EXPECT_EQ(p.group, QString(c.group)) << c.key;
        EXPECT_EQ(p.name, QString(c.name)) << c.key;
        EXPECT_EQ(p.sample, c.sample) << c.key;
    }
}

TEST_F(WorkspaceHistoryTest, LastWorkspaceRoundTripWithoutGaps)
{
    // Projects in slots 1 and 3 come back as entries 0 and 1; "OpenProj" keeps the old index.
    WorkspaceHistory::WriteLastWorkspace(ini, {"", "A|One", "", "Pelmor|Two"}, 3);
    EXPECT_EQ(ini.ReadInt("ProjectLoad", "Files", -1), 2);
    int open = -1;
    const auto saved = WorkspaceHistory::ReadLastWorkspace(ini, &open);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].name, QString("One"));
    EXPECT_EQ(saved[1].name, QString("Two"));
    EXPECT_TRUE(saved[1].sample);
    EXPECT_EQ(open, 3);

    // A damaged count of 100000 still reads back as no more than 4 entries.
    ini.WriteStr("ProjectLoad", "Files", "100000"); // damaged count
    EXPECT_LE(WorkspaceHistory::ReadLastWorkspace(ini).size(), 4);
}

TEST(DemoFolderTest, DemonstrationFolders)
{
    // A "demos" folder in the path counts, whatever its case and whichever separator is used. A
    // folder merely starting with it, such as DEMOSX, does not.
    EXPECT_TRUE(WorkspaceHistory::IsDemoProjectPath("C:\\Torvex\\Demos\\Blink\\Blink.ppro"));
    EXPECT_TRUE(WorkspaceHistory::IsDemoProjectPath("/opt/torvex/demos/Blink.ppro"));
    EXPECT_TRUE(WorkspaceHistory::IsDemoProjectPath("c:/projekte/pascal_sc/avr/files/demos/x/x.ppro"));
    EXPECT_FALSE(WorkspaceHistory::IsDemoProjectPath("/home/u/TORVEX/DEMOSX/a.ppro"));
    EXPECT_FALSE(WorkspaceHistory::IsDemoProjectPath("/home/u/projects/a.ppro"));
}

} // namespace
