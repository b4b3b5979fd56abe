/*
 * Tests where documentation is found. docFolderPath resolves a folder from the control file's
 * "DOCs" section against the program folder, and missingFolderMessage explains a folder that is
 * absent. ideHelp chooses which help file to open, and listFolder lists a folder tree. The fixture
 * builds a throwaway program folder "prog/" with the control file "Pelmor.Ctrl" inside it.
 */
#include "docs/DocPlaces.h"
#include "docs/FolderListing.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace docs;

namespace {

class DocPlacesTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // The path ends in "/", so names can be appended without adding a separator.
    QString prog() const { return tmp.path() + "/prog/"; }
    void SetUp() override { QDir().mkpath(prog()); }
    void touch(const QString& rel)
    {
        // Parent folders are created first so nested paths such as "help/x" can be touched.
        QDir().mkpath(QFileInfo(prog() + rel).absolutePath());
        QFile f(prog() + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TIniEditor control() const { return TIniEditor(prog() + "Pelmor.Ctrl", TFileLocation::PathInFileName); }
};

} // namespace

TEST_F(DocPlacesTest, FolderComesFromSectionDocsOrDefaultsUnderTheProgramFolder)
{
    QDir().mkpath(prog() + "DataSheets");
    QDir().mkpath(prog() + "drivers/headers");
    QDir().mkpath(tmp.path() + "/elsewhere");
    struct Case {
        const char* value; // nullptr: key absent
        QString expected;
    };
    // An absent or empty key falls back to the default folder under prog. "{$i}" stands for the
    // program folder, and backslashes become "/". A trailing slash is dropped and ".." leaves
    // prog. A name in another case returns the existing folder's real spelling, and a folder that
    // does not exist is still returned as a path.
    const Case cases[] = {
        {nullptr, prog() + "DataSheets"},
        {"", prog() + "DataSheets"},
        {"{$i}\\drivers\\headers", prog() + "drivers/headers"},
        {"drivers/headers/", prog() + "drivers/headers"},
        {"../elsewhere", tmp.path() + "/elsewhere"},
        {"DATASHEETS", prog() + "DataSheets"}, // a name in another case finds the folder
        {"nowhere", prog() + "nowhere"},
    };
    for (const Case& c : cases) {
        TIniEditor ini = control();
        // The section is erased on each pass so an absent key really is absent.
        ini.EraseSection("DOCs");
        if (c.value)
            ini.WriteStr("DOCs", "DataSheets", c.value);
        EXPECT_EQ(docFolderPath(ini, prog(), DocFolder::DataSheets), c.expected) << (c.value ? c.value : "(absent)");
    }
    // Each folder has its own key.
    TIniEditor ini = control();
    ini.WriteStr("DOCs", "DriverHeaders", "drivers/headers");
    EXPECT_EQ(docFolderPath(ini, prog(), DocFolder::DriverHeaders), prog() + "drivers/headers");
    // With no key at all, Devices falls back to its own default folder under prog.
    EXPECT_EQ(docFolderPath(ini, prog(), DocFolder::Devices), prog() + "Devices");
}

TEST_F(DocPlacesTest, MissingFolderMessageNamesThePathAndTheKey)
{
    // An existing folder gives no message.
    EXPECT_TRUE(missingFolderMessage(DocFolder::DataSheets, prog()).isEmpty());
    const QString text = missingFolderMessage(DocFolder::DriverHeaders, prog() + "DriverHeaders");
    EXPECT_TRUE(text.contains(prog() + "DriverHeaders")) << text.toStdString();
    EXPECT_TRUE(text.contains("section \"DOCs\", key \"DriverHeaders\"")) << text.toStdString();
    // A file of that name is no folder.
    touch("Devices");
    // A file with the folder's name does not count as the folder.
    EXPECT_FALSE(missingFolderMessage(DocFolder::Devices, prog() + "Devices").isEmpty());
}

TEST_F(DocPlacesTest, IdeHelpIsOpenedOnlyWhenItsFileIsThere)
{
    touch("help/Compiler.html");
    touch("help/quarn.chm");
    struct Case {
        QString setting, ideHelp;
        bool compilerHelpExists;
        QString file;     // expected file, when there is no problem
        const char* says; // part of the problem, when there is one
    };
    // An empty setting names the key "HelpFile". A setting whose file exists is used as it is.
    // When the compiler help exists, the IDE help "QUARN.chm" is looked for beside it in any case,
    // so it finds "quarn.chm". A missing file is named in the problem.
    const Case cases[] = {
        {"", "", false, "", "key \"HelpFile\""},
        {prog() + "help/Compiler.html", prog() + "help/Compiler.html", false, prog() + "help/Compiler.html", nullptr},
        {prog() + "help/Compiler.hlp", prog() + "help/QUARN.chm", true, prog() + "help/quarn.chm", nullptr},
        {prog() + "help/Gone.html", prog() + "help/Gone.html", false, "", "Gone.html"},
        {prog() + "Compiler.hlp", prog() + "QUARN.chm", true, "", "\"QUARN.chm\" belongs beside"},
    };
    for (const Case& c : cases) {
        const IdeHelp h = ideHelp(c.setting, c.ideHelp, c.compilerHelpExists);
        if (c.says) {
            EXPECT_TRUE(h.problem.contains(c.says)) << h.problem.toStdString();
        } else {
            EXPECT_TRUE(h.problem.isEmpty()) << h.problem.toStdString();
            EXPECT_EQ(h.file, c.file);
        }
    }
}

TEST_F(DocPlacesTest, FolderListingWalksSubfoldersSortedAndSkipsHiddenOnes)
{
    // A hidden file and a hidden folder are left out. Top-level files come first with an empty
    // location, then each subfolder's files. Names and folders sort without regard to case, and
    // kind is the upper-case extension, empty when there is none.
    for (const char* rel : {"docs/b.PDF", "docs/A.txt", "docs/sub/c.pdf", "docs/Sub2/a.pdf", "docs/.hidden",
                            "docs/.git/x.pdf", "docs/noext"})
        touch(rel);
    const FolderListing l = listFolder(prog() + "docs");
    QStringList rows;
    for (const kit::QuickItem& item : l.items)
        rows << item.where + "|" + item.name + "|" + item.kind;
    EXPECT_EQ(rows.join(' ').toStdString(), "|A.txt|TXT |b.PDF|PDF |noext| sub|c.pdf|PDF Sub2|a.pdf|PDF");
    // Five files are listed, and paths runs parallel to items, so entry 3 is the file in "sub".
    ASSERT_EQ(l.paths.size(), 5);
    EXPECT_EQ(l.paths[3], prog() + "docs/sub/c.pdf");
    EXPECT_FALSE(l.truncated);

    // A limit of 2 keeps two items and marks the listing truncated.
    const FolderListing first = listFolder(prog() + "docs", 2);
    EXPECT_EQ(first.items.size(), 2u);
    EXPECT_TRUE(first.truncated);
    // A folder that does not exist lists nothing.
    EXPECT_TRUE(listFolder(prog() + "missing").items.empty());
}
