/*
 * Tests ProjectAdminModel, the editable state of the project administration: the fields, the group
 * lists, the selection and the flags. The registry lives in QUARN.ini in the program folder, and
 * the copied Motor fixture is registered there as "B|Motor". Keys are a group letter, "|", and a
 * name, and the letters map to group indices A=0, B=1 and so on. The tests use the call order of
 * the dialog: RefreshLists first, then edits, then validateForSave and SaveProjectDefinition, then
 * finishSave.
 */
#include "ProjectFixture.h"
#include "projects/ProjectAdminModel.h"
#include "projects/ProjectFile.h"

#include <QLocale>

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class AdminModelTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The C locale makes numbers in the project file use "." whatever the system locale is.
        QLocale::setDefault(QLocale::c());
        m_settings = TIniEditor(programDir() + "QUARN.ini", TFileLocation::PathInFileName);
        m_dir = copyFixture("Motor");
        m_settings.WriteStr("Projects_Pelmor", "B|Motor", m_dir + "Motor.ppro");
    }
    TIniEditor m_settings;
    QString m_dir;
};

TEST_F(AdminModelTest, NewProjectIsSavedIntoTheChosenGroupAndSelected)
{
    ProjectAdminModel m(m_settings);
    m.RefreshLists(QString());
    m.loadSample("Blinky"); // what a first start does
    ASSERT_TRUE(m.SampleMode);
    // Starting a new project leaves sample mode and selects nothing until the first save, with
    // "*.pas" as the main file placeholder.
    m.startNewProject();
    EXPECT_FALSE(m.SampleMode); // else the edit page stays disabled
    EXPECT_EQ(m.SelectedProject, ""); // nothing to load before it is saved
    EXPECT_EQ(m.mainFile, "*.pas");
    EXPECT_TRUE(m.LoadRequested);

    // Checks run in a fixed order: name first, then directory, then main file. An empty name, a
    // blank inside it, or ".." fails the name; an empty message means the fields pass.
    struct Check { const char* name; const char* dir; const char* main; const char* message; } checks[] = {
        {"", "/d/", "M.pas", "illegal project name in \"Name\" field"},
        {"My Proj", "/d/", "M.pas", "illegal project name in \"Name\" field"},
        {"../up", "/d/", "M.pas", "illegal project name in \"Name\" field"},
        {"Blink", "", "M.pas", "illegal directory in \"Directory\" field"},
        {"Blink", "/d/", "*.pas", "illegal file name in \"MainFile\" field"},
        {"Blink", "/d/", "Blink.pas", ""},
    };
    for (const Check& c : checks) {
        m.name = c.name;
        m.directory = c.dir;
        m.mainFile = c.main;
        EXPECT_EQ(m.validateForSave().message.toStdString(), c.message) << c.name;
    }

    const QString dir = root() + "Blink/";
    QDir().mkpath(dir);
    m.directory = dir;
    // Entered with a subfolder and "\", the main file is stored bare as "Blink.pas".
    m.mainFile = "src\\Blink.pas";
    // 70000 is above the 16-bit range and is saved as 65535.
    m.build = 70000;
    // Group index 2 is letter C, hence the registry key "C|Blink".
    m.activeGroup = 2;
    m.Modified = true;
    ASSERT_TRUE(m.SaveProjectDefinition().ok);
    // Only after a successful save does finishSave register, list and select the project.
    m.finishSave();

    EXPECT_EQ(m_settings.ReadStr("Projects_Pelmor", "C|Blink", ""), dir + "Blink.ppro");
    EXPECT_EQ(m.groups[2], QStringList{"Blink"});
    EXPECT_EQ(m.SelectedProject, "Blink");
    EXPECT_EQ(m.groupSelection[2], "Blink");
    TIniEditor ini(dir + "Blink.ppro", TFileLocation::PathInFileName);
    EXPECT_EQ(ini.ReadStr("MainParams", "MainFile", ""), "Blink.pas");
    EXPECT_EQ(ini.ReadInt("MainParams", "PROJECTBUILD", 0), 65535);
    // FirstAccess counts days since the 1899 day zero, so anything above 40000 is far from the 0
    // default and is the current time.
    EXPECT_GT(ini.ReadReal("MainParams", "FirstAccess", 0), 40000); // a new project starts now
    EXPECT_EQ(m.mainFile, "Blink.pas");
    EXPECT_FALSE(m.Modified);
}

TEST_F(AdminModelTest, ShowingAProjectFillsTheFieldsAndSavingStoresMissingFirstAccess)
{
    ProjectAdminModel m(m_settings);
    m.SelectedProject = "Motor";
    m.RefreshLists(QString());
    EXPECT_EQ(m.activeGroup, 1);
    EXPECT_EQ(m.name, "Motor");
    EXPECT_EQ(m.directory, m_dir);
    EXPECT_EQ(m.mainFile, "Motor.pas");
    EXPECT_EQ(m.build, 17);
    const double before = nowDays();
    // A file without FirstAccess shows the current time, and the last access is shown equal to it.
    EXPECT_NEAR(m.times.firstAccess, before, 0.01); // missing: shown as now
    EXPECT_DOUBLE_EQ(m.times.lastAccess, m.times.firstAccess);
    // The fixture's total account of 1.5 days is shown as 36.00 hours.
    EXPECT_EQ(formatAccount(m.times.totAccount), "36.00h");
    ASSERT_TRUE(m.hasDescription);
    EXPECT_EQ(m.description.infoLines().mid(0, 3),
              (QStringList{"   >>>>>>> Project Infos for Motor <<<<<<<<", "   Path", "      C:/work/motor/"}));

    // updateAccount adds the current 0.25 days to the total, giving 1.75, and marks the model
    // modified.
    m.updateAccount();
    EXPECT_TRUE(m.Modified);
    EXPECT_EQ(m.saveQuestion(), "Project Motor\rchanged. Save?");
    ASSERT_TRUE(m.SaveProjectDefinition().ok);
    TIniEditor ini(m_dir + "Motor.ppro", TFileLocation::PathInFileName);
    EXPECT_NEAR(ini.ReadReal("MainParams", "FirstAccess", 0), before, 0.01);
    EXPECT_DOUBLE_EQ(ini.ReadReal("MainParams", "TotAccount", 0), 1.75);
    EXPECT_DOUBLE_EQ(ini.ReadReal("MainParams", "CurAccount", 1), 0);
    EXPECT_EQ(ini.ReadStr("Units", "Drive", ""), "src\\Drive.pas"); // lists untouched
}

// Saving after a directory change writes a new project file there, while the registry still points
// to the original file.
TEST_F(AdminModelTest, SavingAfterChangingTheDirectoryWritesANewFileButKeepsTheRegistryEntry)
{
    ProjectAdminModel m(m_settings);
    m.SelectedProject = "Motor";
    m.RefreshLists(QString());
    const QString moved = root() + "moved/";
    QDir().mkpath(moved);
    m.directory = moved;
    m.Modified = true;
    ASSERT_TRUE(m.SaveProjectDefinition().ok);
    m.finishSave();
    EXPECT_TRUE(QFile::exists(moved + "Motor.ppro"));
    EXPECT_EQ(m_settings.ReadStr("Projects_Pelmor", "B|Motor", ""), m_dir + "Motor.ppro");

    // A folder that cannot be written is reported, not registered as saved.
    m.directory = root() + "missing/folder/";
    m.Modified = true;
    // An unwritable folder makes the save fail and leaves Modified set, so the change is not lost.
    EXPECT_FALSE(m.SaveProjectDefinition().ok);
    EXPECT_TRUE(m.Modified);
}

// Import needs a .ppro file, and a project that is not already registered whose main file passes
// the main file check ("Bad.c" fails it).
TEST_F(AdminModelTest, ImportChecksAndKeepsTheImportedProjectsAccount)
{
    ProjectAdminModel m(m_settings);
    m.RefreshLists(QString());
    m.activeGroup = 1;
    EXPECT_EQ(m.importProject(m_dir + "Motor.pas").message, "illegal project name in \"Name\" field");
    EXPECT_EQ(m.importProject(m_dir + "Motor.ppro").message, "Project already exists!");
    TIniEditor(m_dir + "Bad.ppro", TFileLocation::PathInFileName).WriteStr("MainParams", "MainFile", "Bad.c");
    EXPECT_EQ(m.importProject(m_dir + "Bad.ppro").message, "illegal Mainfile name in \"MainFile\" field");

    // These times are set to stale values; after the import the file still holds its own
    // TotAccount 1.5 and build 17, so import does not write the model's times into it.
    m.times = AccessTimes{1, 2, 3, 4}; // left over from another project
    // Group index 4 is letter E.
    m.activeGroup = 4;
    ASSERT_TRUE(m.importProject(m_dir + "Motor.ppro").ok);
    EXPECT_EQ(m_settings.ReadStr("Projects_Pelmor", "E|Motor", ""), m_dir + "Motor.ppro");
    EXPECT_EQ(m.SelectedProject, "Motor");
    TIniEditor ini(m_dir + "Motor.ppro", TFileLocation::PathInFileName);
    EXPECT_DOUBLE_EQ(ini.ReadReal("MainParams", "TotAccount", 0), 1.5);
    EXPECT_EQ(ini.ReadInt("MainParams", "PROJECTBUILD", 0), 17);
}

TEST_F(AdminModelTest, DeleteLoadAndRegroup)
{
    // The history is shared through a pointer, so moveProject renames the key in this list too.
    QStringList history{"B|Motor", "Pelmor|Blink"};
    ProjectAdminModel m(m_settings);
    m.setHistory(&history);
    m.RefreshLists(QString());

    QString oldKey, newKey;
    // Moving from index 1 to 6 re-keys B|Motor as G|Motor and makes group 6 active.
    ASSERT_TRUE(m.moveProject(1, 6, "Motor", &oldKey, &newKey).ok);
    EXPECT_EQ(oldKey, "B|Motor");
    EXPECT_EQ(newKey, "G|Motor");
    EXPECT_EQ(history.first(), "G|Motor");
    EXPECT_EQ(m.activeGroup, 6);
    EXPECT_EQ(m.groups[6], QStringList{"Motor"});

    // An empty name loads nothing and returns false.
    EXPECT_FALSE(m.loadFromGroup(QString()));
    EXPECT_TRUE(m.loadFromGroup("Motor"));
    EXPECT_EQ(m.SelectedProject, "Motor");
    EXPECT_TRUE(m.LoadRequested);

    // The "Pelmor|" key is a sample key and switches to sample mode; a group key switches back.
    EXPECT_TRUE(m.loadFromLastUsed("Pelmor|Blink"));
    EXPECT_TRUE(m.SampleMode);
    EXPECT_TRUE(m.loadFromLastUsed("G|Motor"));
    EXPECT_FALSE(m.SampleMode);
    EXPECT_EQ(m.ActiveGroup(), "G");

    m.selectInGroup("Motor");
    EXPECT_EQ(m.deleteQuestion(), "Delete Project\rMotor?");
    m.deleteProject();
    EXPECT_FALSE(m_settings.ValueExists("Projects_Pelmor", "G|Motor"));
    // deleteProject only removes the registry entry and the group list item.
    EXPECT_TRUE(QFile::exists(m_dir + "Motor.ppro")); // no file is deleted
    EXPECT_TRUE(m.groups[6].isEmpty());
}

} // namespace
