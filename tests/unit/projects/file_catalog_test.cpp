/*
 * Tests collectFileCatalog, which builds the list of files offered for quick opening. The list
 * holds the project's main file, its units and its includes, then any open page not already
 * listed. files and items are parallel lists: items carry the shown name, kind and folder, and
 * files carry the path and project key used to open each entry.
 */
#include "ProjectFixture.h"
#include "projects/ProjectFileCatalog.h"

using namespace projects;
using projects::testing::ProjectFixture;

namespace {

class FileCatalogTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_dir = root() + "Proj/";
        QDir().mkpath(m_dir + "lib");
        QFile f(m_dir + "Proj.ppro");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The project lists a main file, a unit in its folder, a unit under lib written with "\",
        // an include, and an entry in AnyFiles.
        f.write("[MainParams]\nMainFile=Main.pas\n[Units]\nLeds=Leds.pas\nLcd=lib\\Lcd.pas\n"
                "[Includes]\nDefs=Defs.inc\n[AnyFiles]\nmanual.pdf=manual.pdf\n");
        f.close();
        m_ini = TIniEditor(m_dir + "Proj.ppro", TFileLocation::PathInFileName);
    }
    static QStringList rows(const FileCatalog& c)
    {
        QStringList out;
        for (const kit::QuickItem& item : c.items)
            out << item.name + " | " + item.kind;
        return out;
    }
    QString m_dir;
    TIniEditor m_ini;
};

TEST_F(FileCatalogTest, MainFileUnitsIncludesThenOtherOpenPages)
{
    ProjectFile project(m_ini);
    // The main file is open (under another case of its name), and a file of no list.
    const FileCatalog c = collectFileCatalog(&project, m_dir + "Main.pas",
                                             {m_dir + "MAIN.PAS", "/elsewhere/Notes.pas", m_dir + "lib/Lcd.pas"});
    // The order is the main file, the units in section order, the includes, then the remaining
    // open pages. Duplicates are dropped regardless of case, and the AnyFiles entry is not listed.
    EXPECT_EQ(rows(c), QStringList({"Main.pas | main file", "Leds.pas | unit", "Lcd.pas | unit", "Defs.inc | include",
                                    "Notes.pas | open page"}));
    ASSERT_EQ(c.files.size(), c.items.size());
    // Listed files open through their key; the folder is shown beside the name.
    EXPECT_EQ(c.files[2].kind, CatalogFileKind::Unit);
    EXPECT_EQ(c.files[2].key, "Lcd");
    EXPECT_EQ(c.files[2].path, m_dir + "lib/Lcd.pas");
    // The folder beside the name uses the platform's native separators.
    EXPECT_EQ(c.items[2].where, QDir::toNativeSeparators(m_dir + "lib"));
    EXPECT_EQ(c.files[3].key, "Defs");
    EXPECT_EQ(c.files[4].path, "/elsewhere/Notes.pas");
}

TEST_F(FileCatalogTest, WithoutProjectOnlyTheOpenPages)
{
    // Without a project, the main file argument is not used and only the open pages appear, in the
    // given order.
    const FileCatalog c = collectFileCatalog(nullptr, QString(), {"/a/One.pas", "/a/Two.inc"});
    EXPECT_EQ(rows(c), QStringList({"One.pas | open page", "Two.inc | open page"}));
    EXPECT_TRUE(collectFileCatalog(nullptr, QString(), {}).items.empty());
}

} // namespace
