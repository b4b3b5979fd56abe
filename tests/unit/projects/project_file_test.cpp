/*
 * Tests ProjectFile and its helpers on the copied Motor fixture. These include the day-number
 * times and account display, how the main file path is stored and resolved, reading and writing
 * page state with bookmarks, bounds on damaged values, and the path and name rules. A fresh copy
 * per test lets each one write to the file freely.
 */
#include "ProjectFixture.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"
#include "projects/ProjectTime.h"

#include <QLocale>

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class ProjectFileTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        QLocale::setDefault(QLocale::c());
        m_dir = copyFixture(QStringLiteral("Motor"));
        m_ini = TIniEditor(m_dir + QStringLiteral("Motor.ppro"), TFileLocation::PathInFileName);
    }
    QString m_dir;
    TIniEditor m_ini;
};

// The day count starts at zero on the 1899 day zero. Two days later is 2.0, and 18:00 adds 0.75 to
// a whole day count of 36526.
TEST(ProjectTime, DaysSince1899AndAccountDisplay)
{
    QLocale::setDefault(QLocale::c());
    struct Case { QDateTime t; double days; } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2000, 1, 1), QTime(18, 0)), 36526.75},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(toDays(c.t), c.days) << c.t.toString().toStdString();
        EXPECT_EQ(fromDays(c.days), c.t);
    }
    struct Acc { double days; const char* shown; } accounts[] = {
        {12.5 / 24, "12.50h"}, {0, "0.00h"}, {1.0 / 24 / 60, "0.02h"}, {100, "2400.00h"}};
    for (const Acc& a : accounts)
        EXPECT_EQ(formatAccount(a.days).toStdString(), a.shown);
    // A damaged value never yields an invalid date.
    EXPECT_TRUE(fromDays(1e300).isValid());
}

TEST(ProjectTime, AccountUpdateClearAndDisplayRules)
{
    // The fields are first access, last access, current account and total account, in that order,
    // as the checks below show.
    AccessTimes t{0, 0, 0.25, 1.5};
    t.updateAccount();
    EXPECT_DOUBLE_EQ(t.curAccount, 0);
    EXPECT_DOUBLE_EQ(t.totAccount, 1.75);
    t.updateAccount(); // nothing more to move
    EXPECT_DOUBLE_EQ(t.totAccount, 1.75);

    AccessTimes shown{0, 100, 0, 0};
    // With a first access of 0 and a last access of 100, both are shown as the given now of 45000.
    shown.normalizeForDisplay(45000);
    EXPECT_DOUBLE_EQ(shown.firstAccess, 45000); // missing first access shows now
    EXPECT_DOUBLE_EQ(shown.lastAccess, 45000);  // and drags an earlier last access along

    // clearAccount sets both access times to the given now and zeroes both accounts.
    t.clearAccount(45001);
    EXPECT_DOUBLE_EQ(t.firstAccess, 45001);
    EXPECT_DOUBLE_EQ(t.lastAccess, 45001);
    EXPECT_DOUBLE_EQ(t.curAccount + t.totAccount, 0);
}

TEST_F(ProjectFileTest, MainFileIsStoredBareAndResolvedAgainstTheProjectFolder)
{
    ProjectFile p(m_ini);
    // Each entered form, whatever its folder, separator or drive, is stored bare as "Main.pas".
    for (const char* entered : {"src\\Main.pas", "src/Main.pas", "C:\\work\\Main.pas", "Main.pas"}) {
        p.saveDefinition(3, QString::fromLatin1(entered), AccessTimes{1, 2, 0, 0});
        EXPECT_EQ(m_ini.ReadStr("MainParams", "MainFile", "").toStdString(), "Main.pas") << entered;
    }
    EXPECT_EQ(p.mainFile(), m_dir + "Main.pas");
    // Saving the definition also sets the $MainFile flag in the SCCS section.
    EXPECT_TRUE(m_ini.ReadBool("SCCS", "$MainFile", false));
    // Other sections stay as they were.
    EXPECT_EQ(m_ini.ReadStr("Units", "Drive", ""), "src\\Drive.pas");
}

TEST_F(ProjectFileTest, OpeningReadsPagesUpTo100WithBookmarks)
{
    ProjectFile p(m_ini);
    const QVector<PageState> pages = p.readPages();
    ASSERT_EQ(pages.size(), 2); // File1 and File3; the gap is skipped, File101 ignored
    EXPECT_EQ(pages[0].index, 1);
    EXPECT_EQ(pages[0].file, m_dir + "Motor.pas");
    EXPECT_EQ(pages[0].topLine, 10);
    EXPECT_EQ(pages[0].caretY, 12);
    EXPECT_FALSE(pages[0].readOnly);
    EXPECT_EQ(pages[1].index, 3);
    EXPECT_EQ(pages[1].file, m_dir + "src/Drive.pas"); // stored with "\"
    EXPECT_EQ(pages[1].topLine, 1);
    EXPECT_TRUE(pages[1].readOnly);
    EXPECT_TRUE(pages[1].bookmarks[0].isSet()); // only the line is set
    EXPECT_EQ(pages[1].bookmarks[0].y, 5);
    EXPECT_TRUE(pages[1].bookmarks[4].isSet()); // only the column is set
    EXPECT_FALSE(pages[1].bookmarks[1].isSet());
    // The active file is resolved against the project folder in the same way as the page files.
    EXPECT_EQ(p.readActiveFile(), m_dir + "src/Drive.pas");

    const ReportSwitches s = p.readSwitches();
    EXPECT_TRUE(s.unusedVars);
    EXPECT_FALSE(s.unusedProcs);
    // readSwitches is called first; eraseObsoleteKeys then removes the old UnusedVars key from
    // MainParams.
    p.eraseObsoleteKeys();
    EXPECT_FALSE(m_ini.ValueExists("MainParams", "UnusedVars"));
    EXPECT_EQ(p.cpuName(), "ATmega128");
}

// One page is closed with a bookmark at index 2 only, the project read-only, and account values of
// 0.5 and 2.
TEST_F(ProjectFileTest, ClosingRewritesPageStateWithSlashPaths)
{
    ProjectFile p(m_ini);
    CloseState s;
    PageState a;
    a.file = m_dir + "src/Drive.pas";
    a.topLine = 4;
    a.caretY = 9;
    a.bookmarks[2] = {1, 20};
    s.pages = {a};
    s.activeFile = a.file;
    s.readOnly = true;
    s.curAccount = 0.5;
    s.totAccount = 2;
    p.writeCloseState(s);

    // The Files section is rewritten to hold exactly page 1's keys plus the active file, with
    // paths relative to the project and "/" separators.
    EXPECT_EQ(m_ini.ReadSection("Files"),
              (QStringList{"File1", "TopLine1", "CaretY1", "ReadOnly1", "File"}));
    EXPECT_EQ(m_ini.ReadStr("Files", "File1", ""), "src/Drive.pas");
    EXPECT_EQ(m_ini.ReadStr("Files", "File", ""), "src/Drive.pas");
    // Only the bookmark that was set is written, under its own index.
    EXPECT_EQ(m_ini.ReadSection("BookMarks1"), (QStringList{"BookMarkX2", "BookMarkY2"}));
    EXPECT_TRUE(p.readReadOnly());
    // Closing stamps the last access with the current time.
    EXPECT_GT(p.readAccessTimes().lastAccess, 40000);
    EXPECT_DOUBLE_EQ(p.readAccessTimes().curAccount, 0.5);

    // A project closed without pages opens with none and an empty active file.
    p.writeCloseState(CloseState{});
    EXPECT_TRUE(p.readPages().isEmpty());
    EXPECT_TRUE(p.readActiveFile().isEmpty());
}

// The stored interrupt count is damaged, but only the two entries that exist are returned.
TEST_F(ProjectFileTest, DamagedInterruptCountIsBoundedByTheSection)
{
    ProjectFile p(m_ini);
    EXPECT_EQ(p.interrupts(), (QStringList{"INT0", "TIMER1"}));
}

TEST_F(ProjectFileTest, DamagedProjectFileReadsDefaults)
{
    const QString dir = copyFixture(QStringLiteral("Broken"));
    TIniEditor ini(dir + "Broken.ppro", TFileLocation::PathInFileName);
    ProjectFile p(ini);
    const AccessTimes t = p.readAccessTimes();
    EXPECT_EQ(t.firstAccess, 0);
    EXPECT_EQ(t.curAccount, 0);
    EXPECT_TRUE(fromDays(t.lastAccess).isValid());
    EXPECT_EQ(p.readBuild(), 0); // beyond any integer: the default
    EXPECT_FALSE(p.readReadOnly());
    EXPECT_TRUE(p.readPages().isEmpty());
    EXPECT_TRUE(p.interrupts().isEmpty());
    // A damaged file still gives defaults: first access 0, no pages, no interrupts, build 0 and
    // the device "AVR".
    EXPECT_EQ(p.cpuName(), "AVR");

    // A project file in a folder that does not exist reports that it is missing and has no main
    // file.
    TIniEditor missing(root() + "nowhere/None.ppro", TFileLocation::PathInFileName);
    ProjectFile none(missing);
    EXPECT_FALSE(none.exists());
    EXPECT_TRUE(none.mainFile().isEmpty());
}

TEST(ProjectPaths, RelativeResolveDemoAndNames)
{
    // Paths inside or beside the folder become relative with "/", and a path on another drive
    // stays absolute.
    struct Rel { const char* folder; const char* path; const char* stored; } rels[] = {
        {"/w/motor/", "/w/motor/src/Drive.pas", "src/Drive.pas"},
        {"/w/motor/", "/w/lib/Lcd.pas", "../lib/Lcd.pas"},
        {"/w/motor/", "D:\\lib\\Lcd.pas", "D:/lib/Lcd.pas"}, // another drive stays absolute
    };
    for (const Rel& r : rels)
        EXPECT_EQ(relativeTo(r.folder, r.path).toStdString(), r.stored) << r.path;
    // "\" is read as a separator and ".." is collapsed, and the folder works with or without a
    // trailing "/".
    EXPECT_EQ(resolveAgainst("/w/motor/", "..\\lib\\Lcd.pas"), "/w/lib/Lcd.pas");
    EXPECT_EQ(resolveAgainst("/w/motor", "src/../x.pas"), "/w/motor/x.pas");

    // A path counts as a demo when one of its folders is named Demos in any case; a folder named
    // DemosOld or a file named Demos.ppro does not count.
    struct Demo { const char* path; bool demo; } demos[] = {
        {"/opt/Torvex/Demos/Blink/Blink.ppro", true},
        {"C:\\Torvex\\demos\\Blink\\Blink.ppro", true},
        {"c:\\Projekte\\Pascal_sc\\AVR\\files\\Demos\\X\\X.ppro", true},
        {"/opt/Torvex/DemosOld/X.ppro", false},
        {"/home/u/Torvex/Demos.ppro", false},
    };
    for (const Demo& d : demos)
        EXPECT_EQ(isDemoProjectPath(d.path), d.demo) << d.path;

    // A project name must be a single non-empty file name component without blanks, separators or
    // "..".
    struct Name { const char* name; bool ok; } names[] = {
        {"Motor", true}, {"Motor 2", false}, {"a/b", false}, {"a\\b", false}, {"..", false}, {"", false},
    };
    for (const Name& n : names)
        EXPECT_EQ(bool(checkFileNameComponent(n.name, "project")), n.ok) << n.name;
}

} // namespace
