// A project file named on the command line: the registry entry that names it, or a new one.
#include "ProjectFixture.h"
#include "projects/CommandLineProject.h"

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class CommandLineProjectTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_settings = TIniEditor(programDir() + "QUARN.ini", TFileLocation::PathInFileName);
        write(programDir() + "Samples.ini", "[Projects]\r\nPelmor|Blinky={$i}Samples/Blinky/Blinky.ppro\r\n");
        for (const char* p : {"prog/Samples/Blinky/Blinky.ppro", "work/Motor/Motor.ppro", "work/Other/Motor.ppro",
                              "work/Third/Motor.ppro", "work/Pump/Pump.ppro", "work/Mine/Blinky.ppro"})
            write(root() + p, "[MainParams]\r\n");
        ProjectRegistry(m_settings).registerProject("C|Engine", root() + "work/Motor/Motor.ppro");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ValueResult<NamedProject> named(const QString& rel)
    {
        return projectForFile(m_settings, SampleRegistry(programDir() + "Samples.ini"), root() + rel);
    }
    TIniEditor m_settings;
};

TEST_F(CommandLineProjectTest, AKnownFileKeepsItsEntryAndANewOneIsAddedToGroupA)
{
    struct Case {
        const char* file;
        const char* group;
        const char* name;
        bool sample;
    };
    const Case cases[] = {
        {"work/Motor/Motor.ppro", "C", "Engine", false},             // registered under another name
        {"work/Motor/../Motor/Motor.ppro", "C", "Engine", false},    // the same file by another path
        {"prog/Samples/Blinky/Blinky.ppro", "A", "Blinky", true},    // a bundled sample
        {"work/Pump/Pump.ppro", "A", "Pump", false},                 // new: its base name
        {"work/Pump/Pump.ppro", "A", "Pump", false},                 // ... and found again
        {"work/Other/Motor.ppro", "A", "Motor", false},              // new, name free in group A
        {"work/Third/Motor.ppro", "A", "Motor 2", false},            // new, "Motor" taken
        {"work/Mine/Blinky.ppro", "A", "Blinky 2", false},           // new, named like a sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto r = named(c.file);
        ASSERT_TRUE(r) << r.message.toStdString();
        EXPECT_EQ(r->group, c.group);
        EXPECT_EQ(r->name, c.name);
        EXPECT_EQ(r->sample, c.sample);
    }
    const ProjectRegistry registry(m_settings);
    EXPECT_EQ(registry.projectFile("A|Motor 2"), root() + "work/Third/Motor.ppro");
    EXPECT_EQ(registry.groupLists()[0], (QStringList{"Blinky 2", "Motor", "Motor 2", "Pump"}));
}

TEST_F(CommandLineProjectTest, AMissingFileOrAnUnwritableRegistryIsSaid)
{
    const auto missing = named("work/None/None.ppro");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.message.contains("None.ppro"));

    // The settings file is a folder: the new entry cannot be kept.
    ASSERT_TRUE(QDir().mkpath(root() + "settings.ini"));
    m_settings = TIniEditor(root() + "settings.ini", TFileLocation::PathInFileName);
    const auto unwritable = named("work/Pump/Pump.ppro");
    EXPECT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.message.contains("Pump.ppro")) << unwritable.message.toStdString();
}

} // namespace
