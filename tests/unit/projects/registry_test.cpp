/*
 * Tests the registry of known projects kept in the program's QUARN.ini, whose keys have the form
 * "group|name", and the separate sample registry read from Samples.ini in the program folder.
 * ProjectRegistry works directly on the TIniEditor given to it, so results are checked both
 * through its methods and in the raw sections. Groups A to J map to indices 0 to 9, and every
 * other group name is listed under A. Stored paths may start with "{$i}", which stands for the
 * program folder and can be redirected to a chosen samples folder.
 */
#include "ProjectFixture.h"
#include "projects/ProjectRegistry.h"

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class RegistryTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_settings = TIniEditor(programDir() + "QUARN.ini", TFileLocation::PathInFileName);
    }
    TIniEditor m_settings;
};

// splitKey trims spaces around each part and drops anything after a second bar; a key without a
// bar is all group with an empty name. groupIndexOf maps only the uppercase letters A to J,
// everything else gives 0.
TEST(RegistryKeys, SplitAndGroups)
{
    struct Case { const char* key; const char* group; const char* name; int index; } cases[] = {
        {"C|Motor", "C", "Motor", 2},
        {" J | Pump |x", "J", "Pump", 9},
        {"Pelmor|Blink", "Pelmor", "Blink", 0},
        {"K|Far", "K", "Far", 0},   // outside A..J counts as group A
        {"c|lower", "c", "lower", 0},
        {"NoBar", "NoBar", "", 0},
    };
    for (const Case& c : cases) {
        const RegistryKey k = splitKey(c.key);
        EXPECT_EQ(k.group.toStdString(), c.group) << c.key;
        EXPECT_EQ(k.name.toStdString(), c.name) << c.key;
        EXPECT_EQ(groupIndexOf(k.group), c.index) << c.key;
    }
}

TEST_F(RegistryTest, OldSectionMigratesAndOutOfRangeGroupsListUnderA)
{
    m_settings.WriteStr("Projects", "Pelmor|Old", "/p/Old.ppro");
    m_settings.WriteStr("Projects", "B|Bee", "/p/Bee.ppro");
    m_settings.WriteStr("Projects", "Other|Keep", "/p/Keep.ppro");
    m_settings.WriteStr("Projects_Pelmor", "X|Stray", "/p/Stray.ppro");
    m_settings.WriteStr("Projects_Pelmor", "A|Alpha", "/p/Alpha.ppro");
    ProjectRegistry reg(m_settings);
    // Entries of the old "Projects" section move out when their group is "Pelmor" (becoming group
    // A) or a letter group; other groups stay where they are.
    reg.migrateOldSection();
    EXPECT_EQ(m_settings.ReadSection("Projects"), QStringList{"Other|Keep"});
    EXPECT_EQ(reg.storedPath("A|Old"), "/p/Old.ppro");
    EXPECT_EQ(reg.storedPath("B|Bee"), "/p/Bee.ppro");

    const auto lists = reg.groupLists();
    // The migrated name joins those already in Projects_Pelmor, and each group's names come back
    // sorted.
    EXPECT_EQ(lists[0], (QStringList{"Alpha", "Old", "Stray"}));
    EXPECT_EQ(lists[1], QStringList{"Bee"});
    // Listed in A, but looked up under "A|" it is not there.
    EXPECT_TRUE(reg.projectFile("A|Stray").isEmpty());
}

// projectFile replaces "{$i}" with the program folder, turns backslashes into forward slashes,
// keeps absolute paths and puts relative ones under the program folder.
TEST_F(RegistryTest, ProgramFolderAndSamplesFolderRules)
{
    QDir().mkpath(programDir() + "Demos");
    // An empty file is enough for the case lookup below, which takes the spelling found on disk.
    QFile(programDir() + "Demos/X.ppro").open(QIODevice::WriteOnly);
    ProjectRegistry reg(m_settings);
    struct Case { const char* stored; QString expected; } cases[] = {
        {"{$i}\\Demos\\X.ppro", programDir() + "Demos/X.ppro"},
        {"{$i}Demos/x.PPRO", programDir() + "Demos/X.ppro"}, // case of the name found on disk
        {"/abs/Y.ppro", "/abs/Y.ppro"},
        {"rel/Z.ppro", programDir() + "rel/Z.ppro"},
    };
    for (const Case& c : cases) {
        // Registering the same key again overwrites the stored path, so each round tests only its
        // own case.
        reg.registerProject("A|P", c.stored);
        EXPECT_EQ(reg.projectFile("A|P"), c.expected) << c.stored;
    }

    // The first 15 characters after "{$i}\" are the default samples folder.
    EXPECT_EQ(applySamplesFolder("{$i}\\Samples\\Pelmor\\Blink\\Blink.ppro", ""), "Samples\\Pelmor\\Blink\\Blink.ppro");
    // With a folder given, those 15 characters are replaced by it; a separator is added only when
    // the folder lacks one, and the rest keeps its own separators.
    EXPECT_EQ(applySamplesFolder("{$i}\\Samples\\Pelmor\\Blink\\Blink.ppro", "/mine"), "/mine/Blink\\Blink.ppro");
    // The separator after "{$i}" is optional, and a folder already ending in a backslash gets
    // nothing added.
    EXPECT_EQ(applySamplesFolder("{$i}Samples/Pelmor/Blink/Blink.ppro", "D:\\S\\"), "D:\\S\\Blink/Blink.ppro");

    QFile ini(programDir() + "Samples.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Projects]\r\nPelmor|Zeta=x\r\nPelmor|Blink={$i}\\Samples\\Pelmor\\Blink\\Blink.ppro\r\n");
    ini.close();
    SampleRegistry samples;
    // Names are the parts after the bar, sorted; the value of Zeta is never checked here.
    EXPECT_EQ(samples.names(), (QStringList{"Blink", "Zeta"}));
    // Lookup by name ignores case.
    EXPECT_TRUE(samples.contains("blink"));
    EXPECT_EQ(samples.projectFile("Blink", ""), programDir() + "Samples/Pelmor/Blink/Blink.ppro");
    EXPECT_EQ(samples.projectFile("Blink", root() + "elsewhere"), root() + "elsewhere/Blink/Blink.ppro");
    EXPECT_TRUE(samples.projectFile("None", "").isEmpty());
}

TEST_F(RegistryTest, DragBetweenGroupsRenamesKeyAndHistoryInPlace)
{
    ProjectRegistry reg(m_settings);
    reg.registerProject("B|Motor", "/p/Motor.ppro");
    reg.registerProject("D|Pump", "/p/Pump.ppro");
    reg.registerProject("D|Motor", "/q/Motor.ppro");
    QStringList history{"A|First", "B|Motor", "Pelmor|Blink"};
    QString newKey;
    // Dragging from index 1 to 2 renames B|Motor to C|Motor, keeps its stored path and rewrites
    // the history entry at the same position.
    ASSERT_TRUE(reg.moveToGroup(1, 2, "Motor", &history, &newKey).ok);
    EXPECT_EQ(newKey, "C|Motor");
    EXPECT_EQ(history, (QStringList{"A|First", "C|Motor", "Pelmor|Blink"}));
    EXPECT_FALSE(reg.contains("B|Motor"));
    EXPECT_EQ(reg.storedPath("C|Motor"), "/p/Motor.ppro");

    struct Refused { int from, to; const char* name; const char* message; } refused[] = {
        {2, 2, "Motor", ""},                         // own group
        {0, 2, "Ghost", ""},                         // no path registered: beep only
        {2, 3, "Motor", "Project already exists!"}, // would overwrite D|Motor
        {2, 10, "Motor", ""},
    };
    for (const Refused& r : refused) {
        // Only the target's existing key gets a message; the other refusals return an empty one.
        const Result res = reg.moveToGroup(r.from, r.to, r.name, &history, nullptr);
        EXPECT_FALSE(res.ok) << r.name;
        EXPECT_EQ(res.message.toStdString(), r.message);
    }
    // Refused moves leave both registered entries and their paths as they were.
    EXPECT_EQ(reg.storedPath("D|Motor"), "/q/Motor.ppro");
    EXPECT_EQ(reg.storedPath("C|Motor"), "/p/Motor.ppro");
}

TEST_F(RegistryTest, GroupCaptionsDefaultToTheirLetters)
{
    ProjectRegistry reg(m_settings);
    EXPECT_EQ(reg.groupCaption(0), "A");
    reg.setGroupCaption(9, "Customers");
    // Index 9 is saved as GroupJ in the Diverse section; an index with no caption saved reads back
    // as its letter.
    EXPECT_EQ(m_settings.ReadStr("Diverse", "GroupJ", ""), "Customers");
    EXPECT_EQ(reg.groupCaption(9), "Customers");
}

} // namespace
