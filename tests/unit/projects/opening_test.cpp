/*
 * Tests how a project is found and read before it opens. locateProject looks a name up in the
 * group registry or the samples list. readProjectForOpening loads the file into the caller's
 * TIniEditor and returns everything needed to restore the session. The fixture only provides a
 * settings file in the program folder; each test registers or copies what it needs.
 */
#include "ProjectFixture.h"
#include "projects/ProjectOpening.h"

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class OpeningTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_settings = TIniEditor(programDir() + "QUARN.ini", TFileLocation::PathInFileName);
    }
    TIniEditor m_settings;
};

TEST_F(OpeningTest, LocatesRegisteredProjectsAndSamples)
{
    const QString dir = copyFixture("Motor");
    m_settings.WriteStr("Projects_Pelmor", "C|Motor", dir + "Motor.ppro");
    copyFixture("Motor", "prog/Torvex/Demos");
    QFile samples(programDir() + "Samples.ini");
    ASSERT_TRUE(samples.open(QIODevice::WriteOnly));
    // The sample path starts with {$i}, which stands for the program folder, and uses "\"; the
    // expected results show it resolved to the program folder with "/" separators.
    samples.write("[Projects]\r\nPelmor|Demo={$i}\\Torvex\\Demos\\Motor\\Motor.ppro\r\n");
    samples.close();

    // Demo is not in group C, so it is found through the samples list and gets a "Pelmor|" key in
    // both modes.
    struct Case { const char* name; bool sampleMode; const char* group; const char* key; QString file; } cases[] = {
        {"Motor", false, "C", "C|Motor", dir + "Motor.ppro"},
        {"Demo", false, "C", "Pelmor|Demo", programDir() + "Torvex/Demos/Motor/Motor.ppro"}, // the samples know it
        {"Demo", true, "A", "Pelmor|Demo", programDir() + "Torvex/Demos/Motor/Motor.ppro"},
    };
    for (const Case& c : cases) {
        const auto loc = locateProject(m_settings, c.name, c.sampleMode, c.group);
        ASSERT_TRUE(loc.ok()) << c.name;
        EXPECT_EQ(loc->key.toStdString(), c.key);
        EXPECT_EQ(loc->projectFile, c.file);
    }
    // Motor is registered only in group C, so a search in B fails; the message lines are separated
    // by "\r".
    EXPECT_EQ(locateProject(m_settings, "Motor", false, "B").message, "Project \rMotor\rnot found");
}

TEST_F(OpeningTest, ReadsWhatTheSlotNeedsAndProtectsDemos)
{
    copyFixture("Motor", "prog/Torvex/Demos");
    const QString file = programDir() + "Torvex/Demos/Motor/Motor.ppro";
    TIniEditor ini;
    const auto loaded = readProjectForOpening({"Motor", "Pelmor|Motor", file, true}, ini);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(ini.FullPath(), file);
    EXPECT_TRUE(loaded->demo);
    // The project lies under a Demos folder, so it opens read-only, and ReadOnly=true is stored in
    // the loaded file.
    EXPECT_TRUE(loaded->readOnly); // forced by the demonstration folder
    EXPECT_TRUE(ini.ReadBool("MainParams", "ReadOnly", false));
    // The switches are read before the obsolete UnusedVars key is removed from the loaded file.
    EXPECT_FALSE(ini.ValueExists("MainParams", "UnusedVars"));
    EXPECT_EQ(loaded->mainFile, programDir() + "Torvex/Demos/Motor/Motor.pas");
    EXPECT_EQ(loaded->enuFile, programDir() + "Torvex/Demos/Motor/Motor.enu");
    EXPECT_EQ(loaded->cpuName, "ATmega128");
    EXPECT_DOUBLE_EQ(loaded->times.curAccount, 0.25);
    EXPECT_TRUE(loaded->switches.unusedVars);
    EXPECT_EQ(loaded->pages.size(), 2);
    EXPECT_EQ(loaded->activeFile, programDir() + "Torvex/Demos/Motor/src/Drive.pas");

    // When the file is missing, the same editor is left without a file name, so a failed open
    // leaves no project loaded in it.
    const auto missing = readProjectForOpening({"X", "A|X", root() + "gone/X.ppro", false}, ini);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message, "Project file " + root() + "gone/X.ppro\rnot found!");
    EXPECT_TRUE(ini.FileName().isEmpty());
}

} // namespace
