/*
 * Tests how snapshot folders are named, listed, filled and read back. Names come from the minute
 * of the store and the main file, so two stores in one minute share a folder. snapshotFiles picks
 * files by the project's SCCS flags, and copyInto copies each into the folder under its bare name,
 * reporting failures per file and going on; snapshotContents, readComment and fileToView then read
 * a snapshot back against the project file.
 */
#include "ArchiveFixture.h"
#include "archive/BackupSet.h"
#include "archive/SnapshotContents.h"
#include "archive/SnapshotNames.h"
#include "kit/AtomicFile.h"

using namespace archive;
using archive::testing::ArchiveFixture;
using SnapshotTest = ArchiveFixture;

namespace {

// Builds a local date and time; seconds default to 0.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// The bare names the items are stored under, in order.
QStringList targetNames(const QVector<BackupItem>& items)
{
    QStringList names;
    for (const BackupItem& i : items)
        names << i.targetName;
    return names;
}

TEST(SnapshotNames, FolderNameAndListForm)
{
    // The folder name takes two-digit year, month, day, hour and minute, dropping seconds, and the
    // main file's base name without its last suffix after a forward or back slash, so my.app.pas
    // keeps my.app. The shown form spells the full year with dots, and an empty main file gives
    // empty parentheses.
    struct Case { QDateTime when; const char* main; const char* folder; const char* shown; } cases[] = {
        {at(2024, 3, 17, 9, 42), "/p/src/Motor.pas", "sccs_240317_0942(Motor)", "2024.03.17 09:42 Motor"},
        {at(2031, 12, 1, 23, 5, 59), "Main.PAS", "sccs_311201_2305(Main)", "2031.12.01 23:05 Main"},
        {at(2024, 1, 2, 0, 0), "C:\\work\\my.app.pas", "sccs_240102_0000(my.app)", "2024.01.02 00:00 my.app"},
        {at(2024, 1, 2, 0, 0), "", "sccs_240102_0000()", "2024.01.02 00:00 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snapshotFolderName(c.when, c.main), c.folder) << c.main;
        EXPECT_EQ(displayName(c.folder), c.shown) << c.folder;
    }
}

TEST_F(SnapshotTest, SnapshotListIsSortedAndHoldsOnlySnapshotFolders)
{
    // Snapshots lie in the archive root, a folder _sccs_ beside the project, as the failing test
    // below shows.
    const QString root = archiveRoot(m_dir);
    for (const char* name : {"sccs_240317_0942(Motor)", "sccs_231231_2359(Motor)", "SCCS_240101_0000(Old)", "other"})
        QDir().mkpath(root + name);
    // A plain file and a symbolic link with snapshot names, and a folder without one, are all left
    // out; a capital SCCS prefix still counts.
    write(root + "sccs_240401_1200(File)", "a file, not a snapshot");
    QFile::link(root + "sccs_240317_0942(Motor)", root + "sccs_250101_0000(Link)");
    // The list follows the date in the name, not the case of the prefix.
    EXPECT_EQ(listSnapshots(m_dir),
              (QStringList{"sccs_231231_2359(Motor)", "SCCS_240101_0000(Old)", "sccs_240317_0942(Motor)"}));
    // A missing project folder gives an empty list, not an error.
    EXPECT_TRUE(listSnapshots(m_root + "nowhere/").isEmpty());
}

// Which files a snapshot takes, and which a copy of the project takes, by the "SCCS" flags.
TEST_F(SnapshotTest, BackupFlagsChooseTheFiles)
{
    // Yes, 1 and True all turn a file on, False and no turn it off; Far lies outside the project
    // folder, so only the copy takes it.
    struct Case { const char* key; const char* value; const char* file; bool inSnapshot; bool inCopy; } cases[] = {
        {"$MainFile", nullptr, "Motor.pas", true, true},  // no key: the main file goes along
        {"$MainFile", "False", "Motor.pas", false, false},
        {"Drive", "False", "Drive.pas", false, false},
        {"Drive", "yes", "Drive.pas", true, true},
        {"Far", "True", "Far.pas", false, true},          // another absolute path: only the copy
        {"Defs", "1", "Defs.inc", true, true},            // nested folders are flattened
        {"readme.txt", "no", "readme.txt", false, false},
    };
    const QString mainFile = m_dir + "Motor.pas";
    const QByteArray original = read(projectFile());
    for (const Case& c : cases) {
        // Each case starts from the fixture's project file, so flags of earlier cases do not carry
        // over.
        write(projectFile(), original);
        if (c.value)
            m_project.WriteStr("SCCS", c.key, c.value);
        const QStringList snap = targetNames(snapshotFiles(m_project, mainFile));
        const QStringList copy = targetNames(markedFiles(m_project, mainFile, StoredPaths::AsStored));
        EXPECT_EQ(snap.contains(c.file), c.inSnapshot) << c.key << "=" << (c.value ? c.value : "(none)");
        EXPECT_EQ(copy.contains(c.file), c.inCopy) << c.key << "=" << (c.value ? c.value : "(none)");
    }
    // The project file and its companions come first; a key without a flag is not backed up.
    write(projectFile(), original);
    // Extra names the same file as Drive but has no flag; Drive.pas still appears once.
    m_project.WriteStr("Units", "Extra", "src/Drive.pas");
    const QStringList snap = targetNames(snapshotFiles(m_project, mainFile));
    EXPECT_EQ(snap.mid(0, 3), (QStringList{"Motor.ppro", "Motor.pdpro", "Motor.ispe"}));
    EXPECT_EQ(snap.count("Drive.pas"), 1);
}

TEST_F(SnapshotTest, MissingFilesArePassedOverAndListedUnmarked)
{
    // Files removed before the snapshot must not make the copy fail.
    QFile::remove(m_dir + "readme.txt");
    QFile::remove(m_dir + "Motor.pdpro");
    const auto dir = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42), m_dir + "Motor.pas");
    ASSERT_TRUE(dir.ok()) << dir.message.toStdString();
    const CopyReport report = copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), *dir);
    EXPECT_TRUE(report.ok()) << report.message().toStdString();
    EXPECT_FALSE(QFile::exists(*dir + "Motor.pdpro"));
    EXPECT_EQ(read(*dir + "Drive.pas"), "unit Drive; v1");

    // The list of the snapshot: headings, the main file (no "$MainFile" key means present) and
    // each listed file marked only when the snapshot holds it.
    QStringList shown;
    for (const ContentItem& item : snapshotContents(*dir, projectFile()))
        shown << (item.kind == ContentItem::Kind::Heading ? "# " : item.present ? "[x] " : "[ ] ") + item.text;
    // Far is unmarked because a snapshot never holds it, readme because it was removed; the main
    // file has no SCCS key and so counts as present.
    EXPECT_EQ(shown, (QStringList{"# Project", "[x] Motor", "# Units", "[x] Drive", "[ ] Far", "# Includes",
                                  "[x] Defs", "# AnyFiles", "[ ] readme.txt"}));
}

TEST_F(SnapshotTest, TwoStoresInOneMinuteShareAFolderAndTheSecondCommentWins)
{
    const auto first = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42, 1), m_dir + "Motor.pas");
    ASSERT_TRUE(first.ok());
    copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), *first);
    ASSERT_TRUE(writeComment(*first, "first\nsecond line"));
    write(m_dir + "src/Drive.pas", "unit Drive; v2");

    // Seconds 1 and 58 of one minute give the same folder, so the second store copies over the
    // first.
    const auto second = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42, 58), m_dir + "Motor.pas");
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*second, *first);
    copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), *second);
    ASSERT_TRUE(writeComment(*second, "later"));

    EXPECT_EQ(listSnapshots(m_dir), QStringList{"sccs_240317_0942(Motor)"});
    EXPECT_EQ(read(*second + "Drive.pas"), "unit Drive; v2");
    EXPECT_EQ(*readComment(*second), "later");
    // An empty comment is kept as one blank; a snapshot without comment says so.
    ASSERT_TRUE(writeComment(*second, ""));
    EXPECT_EQ(*readComment(*second), " ");
    QFile::remove(*second + InfoFile);
    // The message names the missing Backup.info, with CR LF breaks.
    EXPECT_EQ(readComment(*second).message, "File\r\n" + *second + "Backup.info\r\nnot found!");
}

TEST_F(SnapshotTest, AFolderThatCannotBeMadeIsNamed)
{
    // A file named _sccs_ blocks the archive folder; a main file given without a folder still
    // names the snapshot.
    write(m_dir + "_sccs_", "a file in the way");
    const auto dir = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42), "Motor.pas");
    ASSERT_FALSE(dir.ok());
    EXPECT_EQ(dir.message, "can not create\r\n" + m_dir + "_sccs_/sccs_240317_0942(Motor)/");
}

TEST_F(SnapshotTest, AFailingCopyIsReportedAndTheOthersAreStillCopied)
{
    const auto dir = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42), m_dir + "Motor.pas");
    ASSERT_TRUE(dir.ok());
    write(*dir + "Drive.pas", "older snapshot copy");
    // The hook returns false only at the rename step of Drive.pas's temporary file, so only that
    // copy fails.
    kit::setAtomicWriteFaultForTesting([](const char* step, const QString& temp) {
        return !(qstrcmp(step, "rename") == 0 && temp.contains("Drive.pas"));
    });
    const CopyReport report = copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), *dir);
    // An empty hook clears the fault for later tests.
    kit::setAtomicWriteFaultForTesting({});
    ASSERT_EQ(report.failed.size(), 1);
    EXPECT_TRUE(report.failed[0].startsWith("Drive.pas: ")) << report.failed[0].toStdString();
    EXPECT_TRUE(report.message().startsWith("These files could not be copied:\rDrive.pas: "));
    // The copy that failed left the old file whole, and nothing half written beside it.
    EXPECT_EQ(read(*dir + "Drive.pas"), "older snapshot copy");
    // Seven files: the project file, its two companions, Motor.pas, the old Drive.pas, Defs.inc
    // and readme.txt; a leftover temporary file would make eight.
    EXPECT_EQ(QDir(*dir).entryList(QDir::Files | QDir::Hidden).size(), 7);
    EXPECT_EQ(read(*dir + "Defs.inc"), "{defs v1}");
}

TEST_F(SnapshotTest, HostileListPathsNeverWriteOutsideTheSnapshot)
{
    // Up names this file above the project folder; its copy must land inside the snapshot as x.
    write(m_root + "x", "outside, reachable by ../../x");
    m_project.WriteStr("Units", "Up", "../x");
    m_project.WriteStr("Units", "Dots", "src/..");
    m_project.WriteStr("Includes", "Abs", m_far + "Far.pas");
    for (const char* key : {"Up", "Dots", "Abs"})
        m_project.WriteStr("SCCS", key, "True");
    const auto dir = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42), m_dir + "Motor.pas");
    ASSERT_TRUE(dir.ok());
    const auto before = tree();
    const CopyReport report = copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), *dir);
    EXPECT_TRUE(changedOutside(before, *dir).isEmpty()) << changedOutside(before, *dir).join(' ').toStdString();
    EXPECT_EQ(read(*dir + "x"), "outside, reachable by ../../x"); // read from outside, written inside
    EXPECT_TRUE(report.ok()) << report.message().toStdString();  // "src/.." names a folder: passed over
    // An include on another absolute path is not taken into a snapshot.
    EXPECT_FALSE(QFile::exists(*dir + "Far.pas"));
}

TEST_F(SnapshotTest, ViewFileFindsTheSnapshotCopy)
{
    // A unit stored with a PCU suffix has no view target, nor does a key with an empty value.
    m_project.WriteStr("Units", "Lcd", "lib/Lcd.PCU");
    m_project.WriteStr("Units", "Empty", "");
    const auto dir = createSnapshotFolder(m_dir, at(2024, 3, 17, 9, 42), m_dir + "Motor.pas");
    ASSERT_TRUE(dir.ok());
    copyInto(snapshotFiles(m_project, m_dir + "Motor.pas"), *dir);
    write(*dir + "Lcd.PCU", "compiled");
    struct Case { ContentItem::Kind kind; const char* key; const char* file; } cases[] = {
        {ContentItem::Kind::MainFile, "MainFile", "Motor.pas"},
        {ContentItem::Kind::Listed, "Drive", "Drive.pas"},
        {ContentItem::Kind::Listed, "Defs", "Defs.inc"},
        {ContentItem::Kind::Listed, "Lcd", ""},   // a precompiled unit is not shown
        {ContentItem::Kind::Listed, "Empty", ""}, // no stored value
        {ContentItem::Kind::Heading, "", ""},
    };
    for (const Case& c : cases) {
        ContentItem item;
        item.kind = c.kind;
        item.key = c.key;
        const ViewTarget t = fileToView(*dir, projectFile(), item);
        EXPECT_EQ(t.fileName, c.file) << c.key;
        // An empty file name means nothing to view; only otherwise is the path checked.
        if (*c.file) {
            EXPECT_EQ(t.path, *dir + c.file);
        }
    }
}

} // namespace
