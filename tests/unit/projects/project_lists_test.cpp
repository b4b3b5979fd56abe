/*
 * Tests the project's unit, include and other-file lists and its option sections against a copy of
 * the Motor fixture project. Each test wraps the copied ini in ProjectFile, drives ProjectLists or
 * ProjectOptions, and checks both the returned Result and the raw ini sections. Keys shared by the
 * three lists, the SCCS backup flags and the relative paths written to disk are the main rules
 * under test. SetUp runs the fixture's own SetUp before copyFixture and reopens m_ini on the copy,
 * so every write goes to that copy.
 */
#include "ProjectFixture.h"
#include "projects/ProjectLists.h"

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class ProjectListsTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The returned folder ends in a separator, since file names are appended to it directly
        // throughout.
        m_dir = copyFixture(QStringLiteral("Motor"));
        m_ini = TIniEditor(m_dir + QStringLiteral("Motor.ppro"), TFileLocation::PathInFileName);
    }
    QString m_dir;
    TIniEditor m_ini;
};

// Unit and include keys are the base name without extension, while an AnyFiles key is the whole
// file name. A key taken in any one list blocks the same key, in any case, in the other two.
TEST_F(ProjectListsTest, KeysAreUniqueAcrossTheThreeLists)
{
    ProjectFile project(m_ini);
    ProjectLists lists(project);
    // Listed at the start: unit Drive, include Defs, other file readme.txt.
    struct Case { FileList list; const char* file; const char* key; bool added; } cases[] = {
        {FileList::Units, "src/Drive.pcu", "Drive", false},     // same key as the unit
        {FileList::Units, "Defs.pas", "Defs", false},           // an include holds the key
        {FileList::Includes, "DRIVE.inc", "DRIVE", false},      // keys ignore case
        {FileList::Units, "readme.pas", "readme", true},        // "readme" is not "readme.txt"
        {FileList::Includes, "readme.inc", "readme", false},    // ...but now it is listed
        {FileList::AnyFiles, "notes.txt", "notes.txt", true},
        {FileList::AnyFiles, "Drive.pas", "Drive.pas", true},
        {FileList::Includes, "../shared/Lcd.inc", "Lcd", true},
    };
    for (const Case& c : cases) {
        // Paths are passed absolute; the list entry stores them relative to the project folder.
        const Result r = lists.AddProjectFile(c.list, m_dir + c.file);
        EXPECT_EQ(r.ok, c.added) << c.file;
        if (!c.added)
            EXPECT_EQ(r.message, QString("File ") + c.key + "\ralready listed!");
    }
    EXPECT_EQ(m_ini.ReadStr("AnyFiles", "notes.txt", ""), "notes.txt");
    // The entry keeps the path relative to the project even when it climbs out of it.
    EXPECT_EQ(m_ini.ReadStr("Includes", "Lcd", ""), "../shared/Lcd.inc");
    // resolve undoes that: m_dir plus "../shared/Lcd.inc" lands at root() + "shared/Lcd.inc", so
    // the copy sits one folder below root().
    EXPECT_EQ(lists.resolve(FileList::Includes, "Lcd"), root() + "shared/Lcd.inc");
    // The unit resolves to its .pas file, whatever extension was used when adding it.
    EXPECT_EQ(lists.resolve(FileList::Units, "Drive"), m_dir + "src/Drive.pas");
}

TEST_F(ProjectListsTest, RemovingAFileErasesItsEntryAndBackupFlag)
{
    ProjectFile project(m_ini);
    ProjectLists lists(project);
    EXPECT_TRUE(lists.backupFlag("Defs"));
    // Removal clears both the list entry and the SCCS flag, but leaves the file on disk and the
    // other units' flags alone.
    lists.removeFile(FileList::Includes, "Defs");
    EXPECT_FALSE(m_ini.ValueExists("Includes", "Defs"));
    EXPECT_FALSE(m_ini.ValueExists("SCCS", "Defs"));
    EXPECT_TRUE(QFile::exists(m_dir + "Defs.inc"));
    EXPECT_TRUE(lists.backupFlag("Drive")); // the others keep theirs
    EXPECT_TRUE(lists.AddProjectFile(FileList::Units, m_dir + "Defs.pas").ok); // the key is free again
}

TEST_F(ProjectListsTest, OptionsAreRewrittenWholeWithRelativePaths)
{
    ProjectFile project(m_ini);
    ProjectOptions o = ProjectOptions::read(project);
    EXPECT_EQ(options::forShowing(o.conditionals), (QStringList{"DEBUG", "SIM"})); // empty "0" dropped
    EXPECT_EQ(o.pcuPathMode, 0); // 7 is no mode

    QStringList unitPaths = options::forShowing(o.unitPaths);
    // An absolute folder inside the project is accepted and stored relative, as "lib/" below.
    EXPECT_TRUE(options::addEntry(unitPaths, m_dir + "lib/"));
    // Refused as a duplicate of "src/": the comparison ignores case and the kind of separator.
    EXPECT_FALSE(options::addEntry(unitPaths, "SRC\\"));
    EXPECT_FALSE(options::addEntry(unitPaths, ""));
    o.unitPaths = unitPaths;
    // The current symbol goes first as "0"; "SIM" is dropped from the rest because it equals "sim"
    // ignoring case, giving {"0=sim", "1=DEBUG"}.
    o.conditionals = options::conditionalsForSaving(options::forShowing(o.conditionals), "sim");
    o.hexPath = m_dir + "out/hex/";
    o.pcuPath = "/abs/pcu/";
    o.pcuPathMode = 2;
    // write replaces each section whole, so stale keys from the fixture do not survive.
    o.write(project);

    EXPECT_EQ(m_ini.LoadSection("Conditionals"), (QStringList{"0=sim", "1=DEBUG"}));
    EXPECT_EQ(m_ini.LoadSection("Unit Paths"), (QStringList{"Path0=src/", "Path1=lib/"}));
    EXPECT_EQ(m_ini.ReadStr("Output Paths", "HexPath", ""), "out/hex/");
    EXPECT_EQ(m_ini.ReadInt("Output Paths", "PCUpathMode", 0), 2);

    // An empty current symbol is saved as an empty key "0", which the next showing removes.
    o.conditionals = options::conditionalsForSaving({"DEBUG"}, "");
    o.write(project);
    EXPECT_EQ(m_ini.LoadSection("Conditionals"), (QStringList{"0=", "1=DEBUG"}));
    EXPECT_EQ(options::forShowing(ProjectOptions::read(project).conditionals), QStringList{"DEBUG"});

    QStringList l{"A", "b"};
    // removeEntry ignores case, and reports false when nothing matched.
    EXPECT_TRUE(options::removeEntry(l, "B"));
    EXPECT_FALSE(options::removeEntry(l, "c"));
    EXPECT_EQ(l, QStringList{"A"});
}

} // namespace
