/*
 * Tests restoring a snapshot over the project or into another folder, naming a new project, and
 * saving the project under another name. RestoreTest takes a snapshot of the fixture's "v1" files,
 * then overwrites them and adds a key to the project file, so any "v1" text or missing key read
 * afterwards can only have come back from the snapshot. Each test records tree() before acting and
 * passes it to changedOutside to show that no file outside the chosen folder was added or changed.
 * SaveAsTest is the plain fixture, with no snapshot.
 */
#include "ArchiveFixture.h"
#include "archive/BackupSet.h"
#include "archive/Restore.h"
#include "archive/SnapshotContents.h"
#include "archive/SnapshotNames.h"

using namespace archive;
using archive::testing::ArchiveFixture;
using SaveAsTest = ArchiveFixture;

namespace {

class RestoreTest : public ArchiveFixture {
protected:
    // The base SetUp must run first: it writes the project files and sets the program folder under
    // prog/, where m_settings then points.
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        m_settings = TIniEditor(m_root + "prog/QUARN.ini", TFileLocation::PathInFileName);
        // The folder is named for 2024-03-17 09:42 and the main file, and ok() must hold before
        // its path is taken.
        const auto dir = createSnapshotFolder(m_dir, QDateTime(QDate(2024, 3, 17), QTime(9, 42)), m_dir + "Motor.pas");
        ASSERT_TRUE(dir.ok());
        m_snap = *dir;
        // Only files the SCCS flags choose are copied; Far.pas lies outside the project folder and
        // is left out, which the restore into another folder relies on.
        ASSERT_TRUE(copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), m_snap).ok());
        // The project moves on after the snapshot.
        for (const char* f : {"Motor.pas", "src/Drive.pas", "inc/Defs.inc", "readme.txt", "Motor.ispe"})
            write(m_dir + f, "changed later");
        // Written after the snapshot, so a restored project file must not hold this key.
        m_project.WriteStr("MainParams", "PROJECTBUILD", "99");
    }
    TIniEditor m_settings;
    QString m_snap;
};

TEST_F(RestoreTest, OverTheProjectUnitsGoToTheirPathsIncludesIntoTheProjectFolder)
{
    const auto before = tree();
    const CopyReport report = restoreOverProject(m_snap, projectFile());
    EXPECT_TRUE(report.ok()) << report.message().toStdString();
    EXPECT_EQ(read(m_dir + "Motor.pas"), "program Motor; v1");
    EXPECT_EQ(read(m_dir + "src/Drive.pas"), "unit Drive; v1");
    EXPECT_EQ(read(m_dir + "Defs.inc"), "{defs v1}");          // stored in inc/, restored beside the project
    // The include's stored place is not written: it still holds the later text.
    EXPECT_EQ(read(m_dir + "inc/Defs.inc"), "changed later");
    EXPECT_EQ(read(m_dir + "readme.txt"), "readme v1");
    EXPECT_EQ(read(m_dir + "Motor.ispe"), "ispe v1");
    EXPECT_EQ(m_project.ReadStr("MainParams", "PROJECTBUILD", ""), "");
    EXPECT_TRUE(changedOutside(before, m_dir).isEmpty());
}

TEST_F(RestoreTest, IntoAnotherFolderMakesARegisteredProjectOfItsOwn)
{
    projects::ProjectRegistry registry(m_settings);
    const QString target = m_root + "copy/";
    QDir().mkpath(target);
    // The registry key is the last argument, a bar and the new name, as the storedPath check
    // shows.
    const auto restored = restoreIntoFolder(m_snap, projectFile(), target, "Motor_1", registry, "C");
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();
    EXPECT_TRUE(restored->report.ok()) << restored->report.message().toStdString();
    EXPECT_EQ(restored->projectFile, target + "Motor_1.ppro");
    EXPECT_EQ(registry.storedPath("C|Motor_1"), target + "Motor_1.ppro");

    const TIniEditor p(restored->projectFile, TFileLocation::PathInFileName);
    // In the restored project file every listed entry points into the target by its bare file
    // name, even Far, whose file was never restored; the top line goes back to 1 and the output
    // path is cleared.
    struct Case { const char* section; const char* key; QString value; } cases[] = {
        {"MainParams", "MainFile", target + "Motor.pas"},
        {"Files", "File1", target + "Motor.pas"},
        {"Files", "TopLine1", "1"},
        {"Files", "File", target + "Motor.pas"},
        {"Units", "Drive", target + "Drive.pas"},
        {"Units", "Far", target + "Far.pas"},
        {"Includes", "Defs", target + "Defs.inc"},
        {"AnyFiles", "readme.txt", target + "readme.txt"},
        {"Output Paths", "HexPath", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.ReadStr(c.section, c.key, ""), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(read(target + "Motor.pas"), "program Motor; v1");
    EXPECT_EQ(read(target + "Drive.pas"), "unit Drive; v1");
    // The ispe companion takes the new project name, while no pdpro is written.
    EXPECT_EQ(read(target + "Motor_1.ispe"), "ispe v1");
    EXPECT_FALSE(QFile::exists(target + "Motor_1.pdpro"));
    EXPECT_FALSE(QFile::exists(target + "Far.pas")); // the snapshot never held it
}

TEST_F(RestoreTest, AHostileProjectFileKeepsEveryWriteInsideTheTarget)
{
    // The snapshot's copy of the project file names places outside; the snapshot holds files of
    // those names.
    const QString outside = m_root + "outside/";
    QDir().mkpath(outside);
    write(outside + "Evil.pas", "keep me");
    // Only the snapshot's copy of the project file is changed, so the hostile entries reach both
    // restores from the snapshot.
    TIniEditor copy(m_snap + "Motor.ppro", TFileLocation::PathInFileName);
    copy.WriteStr("MainParams", "MainFile", "../outside/Main.pas");
    copy.WriteStr("Units", "Evil", "../outside/Evil.pas");
    copy.WriteStr("Units", "Abs", outside + "Abs.pas");
    copy.WriteStr("Includes", "AbsInc", outside + "AbsInc.inc");
    // This entry resolves to no file name; restoring into a folder reports it as the only failure.
    copy.WriteStr("AnyFiles", "dots", "sub/..");
    // Each hostile name has a file in the snapshot, so a refusal cannot come from a missing
    // source.
    for (const char* f : {"Main.pas", "Evil.pas", "Abs.pas", "AbsInc.inc"})
        write(m_snap + f, QByteArray("from snapshot ") + f);

    {
        SCOPED_TRACE("over the project");
        const auto before = tree();
        const CopyReport report = restoreOverProject(m_snap, projectFile());
        EXPECT_TRUE(changedOutside(before, m_dir).isEmpty()) << changedOutside(before, m_dir).join(' ').toStdString();
        EXPECT_EQ(read(outside + "Evil.pas"), "keep me");
        EXPECT_EQ(read(m_dir + "AbsInc.inc"), "from snapshot AbsInc.inc"); // includes come home
        const QString message = report.message();
        // Each unit or main file whose stored path lies outside the project folder is named in the
        // report instead of written.
        for (const char* named : {"Main.pas", "Evil.pas", "Abs.pas"})
            EXPECT_TRUE(message.contains(QString(named) + ": its stored path lies outside the project folder"))
                << named << " in " << message.toStdString();
    }
    {
        SCOPED_TRACE("into another folder");
        projects::ProjectRegistry registry(m_settings);
        const QString target = m_root + "copy/";
        QDir().mkpath(target);
        const auto before = tree();
        // Into another folder every entry is flattened to its bare name inside the target, so the
        // same hostile names land there.
        const auto restored = restoreIntoFolder(m_snap, projectFile(), target, "Motor_2", registry, "A");
        ASSERT_TRUE(restored.ok());
        QStringList outsideWrites = changedOutside(before, target);
        outsideWrites.removeAll(m_root + "prog/QUARN.ini"); // the registry
        EXPECT_TRUE(outsideWrites.isEmpty()) << outsideWrites.join(' ').toStdString();
        EXPECT_EQ(read(target + "Evil.pas"), "from snapshot Evil.pas");
        EXPECT_EQ(restored->report.failed, QStringList{"dots: no usable file name"});
        const TIniEditor p(restored->projectFile, TFileLocation::PathInFileName);
        EXPECT_EQ(p.ReadStr("MainParams", "MainFile", ""), target + "Main.pas");
        EXPECT_EQ(p.ReadStr("Units", "Abs", ""), target + "Abs.pas");
    }
    {
        SCOPED_TRACE("a new project name that is a path");
        projects::ProjectRegistry registry(m_settings);
        // A new name holding path parts is refused before anything is registered.
        EXPECT_FALSE(restoreIntoFolder(m_snap, projectFile(), m_root + "copy/", "../../Evil", registry, "A").ok());
        EXPECT_FALSE(registry.contains("A|../../Evil"));
    }
}

TEST_F(RestoreTest, NewProjectNames)
{
    projects::ProjectRegistry registry(m_settings);
    registry.registerProject("B|Motor_1", "/p/a.ppro");
    registry.registerProject("B|Motor_2", "/p/b.ppro");
    registry.registerProject("C|Motor_1", "/p/c.ppro");
    // Motor_1 and Motor_2 are taken under B, so the next free number is 3; names registered under
    // other prefixes do not count, so A starts at 1.
    EXPECT_EQ(proposeProjectName(registry, "B", "Motor"), "Motor_3");
    EXPECT_EQ(proposeProjectName(registry, "A", "Motor"), "Motor_1");

    // An empty message means the name is accepted.
    struct Case { const char* name; const char* message; } cases[] = {
        {"Mot", "Project Name too short!"},
        {"Motor_2", "Project already exists!"},
        {"Motor_3", ""},
        {"../Motor", "illegal project name"},
        {"Motor 3", "No spaces allowed!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkProjectName(registry, "B", c.name).message, c.message) << c.name;
}

TEST_F(SaveAsTest, SaveProjectAsTakesStoredPathsAsTheyAre)
{
    const QString target = m_root + "elsewhere/new/";
    // Saving into the project's own folder is refused.
    EXPECT_EQ(saveProjectAs(m_project, m_dir + "Motor.pas", m_dir, "X.ppro").message, "Select a different directory!");
    // A plain file named blocked stands where a folder is needed, so the target cannot be created;
    // the message ends the path with a slash.
    write(m_root + "blocked", "");
    EXPECT_EQ(saveProjectAs(m_project, m_dir + "Motor.pas", m_root + "blocked/sub", "X.ppro").message,
              "can not create\r\n" + m_root + "blocked/sub/");

    const auto before = tree();
    // The new name is given with a folder and a .txt suffix; only its base name is kept, with
    // .ppro in place of the suffix, as the checks below show.
    const auto saved = saveProjectAs(m_project, m_dir + "Motor.pas", target, "/somewhere/else/Pump.txt");
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_TRUE(saved->report.ok()) << saved->report.message().toStdString();
    EXPECT_EQ(saved->projectFile, target + "Pump.ppro");
    // The project file is copied byte for byte, so its entries are not rewritten.
    EXPECT_EQ(read(target + "Pump.ppro"), read(projectFile())); // stored paths kept as they were
    EXPECT_EQ(read(target + "Pump.ispe"), "ispe v1");
    // Unlike a snapshot, this copy also takes Far.pas from its absolute path, and every file lands
    // flat in the target.
    for (const char* f : {"Motor.pas", "Drive.pas", "Far.pas", "Defs.inc", "readme.txt"})
        EXPECT_TRUE(QFile::exists(target + f)) << f;
    EXPECT_FALSE(QFile::exists(target + "Motor.pdpro"));
    EXPECT_TRUE(changedOutside(before, target).isEmpty());
}

} // namespace
