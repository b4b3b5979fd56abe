/*
 * Tests creating a new unit from a template and the project's companion data: the comment file
 * next to the .ppro and the description read from the project. The template test runs the unit::
 * helpers in sequence: nameFromField and checkName turn the dialog field into a valid name,
 * loadTemplate and instantiate produce the lines, and writeUnit saves them. Messages separate
 * their lines with "\r".
 */
#include "ProjectFixture.h"
#include "projects/ProjectCompanions.h"
#include "projects/UnitTemplate.h"

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

using UnitTemplateTest = ProjectFixture;

TEST(UnitName, FieldTextAndChecks)
{
    struct Case { const char* field; const char* name; const char* message; } cases[] = {
        {"Lcd.pas", "Lcd", ""},
        {"Lcd", "Lcd", ""},
        {" Lcd.PAS ", "Lcd", ""},
        {"My Unit.pas", "My Unit", "No spaces allowed!"},
        {"../Lcd.pas", "../Lcd", "illegal unit name"},
        {"sub/Lcd", "sub/Lcd", "illegal unit name"},
        {"..", "..", "illegal unit name"},
        {"", "", "illegal unit name"},
    };
    for (const Case& c : cases) {
        // The field is trimmed and a .pas extension is dropped in any case, but folder parts stay
        // so that checkName can reject them.
        const QString name = unit::nameFromField(c.field);
        EXPECT_EQ(name.toStdString(), c.name) << c.field;
        EXPECT_EQ(unit::checkName(name).message.toStdString(), c.message) << c.field;
    }
    // pathFor turns backslashes into forward slashes and appends ".pas".
    EXPECT_EQ(unit::pathFor("C:\\p\\", "Lcd"), "C:/p/Lcd.pas");
}

TEST_F(UnitTemplateTest, TemplateIsWrappedAndNeverOverwritesAFile)
{
    QStringList lines;
    EXPECT_EQ(unit::loadTemplate("", &lines).message, "No Unit template file defined");
    EXPECT_EQ(unit::loadTemplate(root() + "none.tem", &lines).message,
              "Unit Template file \r" + root() + "none.tem\rnot found");

    QFile tem(root() + "unit.tem");
    ASSERT_TRUE(tem.open(QIODevice::WriteOnly));
    tem.write("interface\r\n\r\nimplementation\r\n");
    tem.close();
    // Asking for "UNIT.TEM" finds the file written as "unit.tem".
    ASSERT_TRUE(unit::loadTemplate(root() + "UNIT.TEM", &lines).ok);
    // The template is wrapped in "Unit Lcd;" and "end Lcd."; the trailing empty line makes the
    // saved file end in CR LF.
    const QStringList unitLines = unit::instantiate(lines, "Lcd");
    EXPECT_EQ(unitLines, (QStringList{"Unit Lcd;", "interface", "", "implementation", "end Lcd.", ""}));

    const QString path = root() + "Lcd.pas";
    ASSERT_TRUE(unit::writeUnit(path, unitLines).ok);
    EXPECT_EQ(readAll(path), "Unit Lcd;\r\ninterface\r\n\r\nimplementation\r\nend Lcd.\r\n");
    // An existing file is refused and left untouched.
    EXPECT_EQ(unit::writeUnit(path, {"x"}).message, "File already exists!");
    EXPECT_EQ(readAll(path).left(9), "Unit Lcd;");
}

TEST_F(UnitTemplateTest, CommentIsClippedTo40CharactersWithCrLf)
{
    const QString dir = copyFixture("Motor");
    // The comment file is the project path with ".ppri" in place of ".ppro".
    const QString path = comment::pathFor(dir + "Motor.ppro");
    EXPECT_EQ(path, dir + "Motor.ppri");
    EXPECT_EQ(comment::read(path), "Two-axis motor\ncontroller");
    // The limit counts a line break as one character: "first line\n" is 11, leaving 29 x's for 40,
    // stored as 41 bytes with CR LF.
    ASSERT_TRUE(comment::write(path, "first line\n" + QString(50, 'x')).ok);
    EXPECT_EQ(readAll(path), "first line\r\n" + QByteArray(29, 'x'));
    EXPECT_EQ(comment::read(path).size(), 40);
    EXPECT_TRUE(comment::read(dir + "none.ppri").isEmpty());
}

TEST_F(UnitTemplateTest, DescriptionLinesAndMissingDescription)
{
    const QString dir = copyFixture("Motor");
    ProjectDescription d;
    ASSERT_TRUE(ProjectDescription::read(dir + "Motor.ppro", &d));
    // Item names are indented three spaces and values six, with "Hz" added to the clock and "V" to
    // VCC.
    EXPECT_EQ(d.infoLines(), (QStringList{
        "   >>>>>>> Project Infos for Motor <<<<<<<<", "   Path", "      C:/work/motor/", "   MainFile",
        "      Motor.pas", "   Clock", "      8000000Hz", "   VCC", "      3.3V", "   CPU", "      ATmega128",
        "   Units", "      Drive", "      System"}));
    // read reports false for a project without a description.
    EXPECT_FALSE(ProjectDescription::read(dir + "Other.ppro", &d));
}

} // namespace
