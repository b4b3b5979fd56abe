/*
 * Checks the rules for editor pages. UnnamedFiles hands out NONAME names by number, and
 * isUnnamedFile and unnamedNumber read such names back. replaceHardTabs expands tabs to the next
 * tab stop. ShortenPath shortens a path for display. tabCaption, tabCaptionAfterSaveAs and
 * isPascalFile decide how a file is captioned and whether it counts as Pascal source.
 */
#include "shell/EditorPageRules.h"

#include <gtest/gtest.h>

namespace {

// take hands out the lowest free number from 1 to 255. releaseName and release make a number free
// again. When all 255 are taken, take returns NONAME1 each time without using a new number.
TEST(UnnamedFiles, LowestFreeNumberIsTakenAndSavedNamesFreeTheirs)
{
    shell::UnnamedFiles names;
    EXPECT_EQ(names.take(), "NONAME1");
    EXPECT_EQ(names.take(), "NONAME2");
    EXPECT_EQ(names.take(), "NONAME3");
    names.releaseName("NONAME2"); // NONAME2 saved as a.pas
    EXPECT_EQ(names.take(), "NONAME2");
    EXPECT_EQ(names.take(), "NONAME4");
    for (int i = 5; i <= 255; ++i)
        names.take();
    // All 255 in use: NONAME1 again, and freeing nothing changes that.
    EXPECT_EQ(names.take(), "NONAME1");
    EXPECT_EQ(names.take(), "NONAME1");
    names.release(200);
    EXPECT_EQ(names.take(), "NONAME200");
}

// Only the file name is tested, not its folders, and the prefix match ignores case. A name with no
// digits after the prefix still counts as unnamed, with number 0.
TEST(UnnamedFiles, NamesBeginningWithNonameAreUnnamed)
{
    struct Case { const char* name; bool unnamed; int number; };
    const Case cases[] = {{"NONAME7", true, 7},        {"/p/NONAME12", true, 12},
                          {"nonamex.pas", true, 0},    {"a.pas", false, 0},
                          {"/NONAME/a.pas", false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(shell::isUnnamedFile(c.name), c.unnamed) << c.name;
        EXPECT_EQ(shell::unnamedNumber(c.name), c.number) << c.name;
    }
}

// Tab stops fall at column 1 plus multiples of the width. A tab at column 3 with width 8 adds 6
// spaces to reach column 9, and a tab at column 8 adds a full 8.
TEST(EditorPageRules, HardTabsBecomeSpaces)
{
    struct Case { const char* line; int width; const char* result; };
    const Case cases[] = {
        {"\tx", 8, "        x"},          // position 1: 8 spaces
        {"ab\tx", 8, "ab      x"},        // position 3: 6 spaces
        {"abcdefg\tx", 8, "abcdefg        x"}, // position 8: 8 spaces
        {"\t\tx", 4, "        x"},        // position 1 then 5: 4 and 4
        {"no tabs", 8, "no tabs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::replaceHardTabs(c.line, c.width), QString(c.result)) << c.line;
}

// Leading folders are replaced by "..." one at a time until the path fits. For example, 22 allows
// "/.../ann/proj/main.pas", which is exactly 22 characters. Once the last folder must go, the
// result is the drive and file name, or the bare file name if that is still too long. That is why
// 13 gives "main.pas" rather than "/.../main.pas".
TEST(EditorPageRules, ShortenPathDropsFoldersFromTheLeft)
{
    struct Case { const char* path; int max; const char* result; };
    const Case cases[] = {
        {"/home/ann/proj/main.pas", 40, "/home/ann/proj/main.pas"},
        {"/home/ann/proj/main.pas", 22, "/.../ann/proj/main.pas"},
        {"/home/ann/proj/main.pas", 18, "/.../proj/main.pas"},
        {"/home/ann/proj/main.pas", 13, "main.pas"},
        {"C:\\Projekte\\AVR\\Test\\main.pas", 25, "C:\\...\\AVR\\Test\\main.pas"},
        {"C:\\Projekte\\AVR\\Test\\main.pas", 20, "C:\\...\\Test\\main.pas"},
        {"C:\\Projekte\\AVR\\Test\\main.pas", 18, "C:main.pas"},
        {"C:\\Projekte\\main.pas", 9, "main.pas"},
        {"C:main.pas", 5, "main.pas"},        // too long even without drive and folders
        {"/a/b/x.tar.gz", 8, "x.tar.gz"},     // the file name itself is never cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::ShortenPath(c.path, c.max), QString(c.result)) << c.path << " " << c.max;
}

TEST(EditorPageRules, CaptionsAndPascalFiles)
{
    // A Pascal extension is dropped from the caption in any case, while other extensions stay.
    // After Save As, a path is reduced inside the project folder, after ".." is resolved, but a
    // file outside it keeps its full path.
    EXPECT_EQ(shell::tabCaption("/p/Main.PAS"), "Main");
    EXPECT_EQ(shell::tabCaption("/p/io.inc"), "io.inc");
    EXPECT_EQ(shell::tabCaptionAfterSaveAs("/p/sub/../unit.pas", "/p"), "unit");
    EXPECT_EQ(shell::tabCaptionAfterSaveAs("/elsewhere/x.txt", "/p"), "/elsewhere/x.txt");
    struct Case { const char* name; bool pascal; };
    // Only the last extension counts, so "a.pas.bak" is not Pascal, and a bare "pas" with no dot
    // is not either.
    const Case cases[] = {{"a.PAS", true}, {"a.ppas", true}, {"a.Inc", true}, {"a.txt", false},
                          {"a.pas.bak", false}, {"pas", false}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::isPascalFile(c.name), c.pascal) << c.name;
}

} // namespace
