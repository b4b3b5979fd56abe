/*
 * Tests the parser that splits "word | attribute" lines, the attribute packer, and TDictionary
 * loaded from ".lng" files written into temporary directories. LoadLanguage reads the whole file
 * and takes the language extension from the file name. FindWord and FindAsciiWord then search the
 * lines in file order, ignoring case except for words whose attribute has the case flag. The tests
 * fix the split rules, extension parsing, lookups in several cases, files too short to search,
 * missing files and files out of order.
 */
#include "language/LanguageLine.h"
#include "language/TDictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The colour sits in the low 24 bits and the flags above it: bold gives 2 << 24, bold with case 18
// << 24. So BoldNavy is 33554432 + 8388608 = 41943040, and CaseBold is 301989888 + 128 =
// 301989952, the values in the sample file.
constexpr qint32 BoldNavy = (2 << 24) + 0x800000;
constexpr qint32 CaseBold = (18 << 24) + 0x000080;

// Writes raw bytes so each test controls its line endings, and returns the full path for
// LoadLanguage. A failed open marks the test failed without stopping it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

// One lookup row: the word, whether it must be found and, if so, the attribute expected.
struct Lookup {
    const char* word;
    bool found;
    qint32 attribute;
};

} // namespace

TEST(LanguageLine, SplitsWordAndAttribute)
{
    struct Case {
        const char* line;
        const char* word;
        qint32 attribute;
    } cases[] = {
        {"begin | 41943040", "begin", 41943040},
        {"  Asm\t|  -5 ", "Asm", -5},
        {"Third | 12 | 99", "Third", 12}, // a third field is ignored
        {"  no bar here  ", "no bar here", 0},
        {"Empty |", "Empty", 0},
        {"Bad | 12x", "Bad", 0},
        {"Huge | 99999999999", "Huge", 0}, // does not fit 32 bits
    };
    // The word is the trimmed text before the first bar, and a line without a bar is all word. An
    // attribute that is empty, not a number or too big for 32 bits becomes 0.
    for (const Case& c : cases) {
        const language::LanguageLine l = language::splitLanguageLine(QString::fromLatin1(c.line));
        EXPECT_EQ(l.word, QString::fromLatin1(c.word)) << c.line;
        EXPECT_EQ(l.attribute, c.attribute) << c.line;
    }
    // The arguments after the colour are italic, bold and case, as the expected values show.
    EXPECT_EQ(language::composeAttribute(0x800000, false, true, false), BoldNavy);
    EXPECT_EQ(language::composeAttribute(0x000080, false, true, true), CaseBold);
    // Italic wins when both are asked for, as in the editor's radio group.
    EXPECT_EQ(language::composeAttribute(0xFF, true, true, false), (1 << 24) + 0xFF);
}

TEST(TDictionary, LanguageExtensionFromFileName)
{
    // The extension is the upper-cased part of the file name between its first dot and the first
    // ".lng". Dots in directory names do not count.
    EXPECT_EQ(TDictionary::languageExtOf("/x/PASCAL.PAS.lng"), ".PAS");
    EXPECT_EQ(TDictionary::languageExtOf("/x.y/Basic.bas.LNG"), ".BAS");
    EXPECT_EQ(TDictionary::languageExtOf("/x.y/PLAIN.lng"), "");
    EXPECT_EQ(TDictionary::languageExtOf("C.lng.x.lng"), ""); // cut before the first ".lng"
}

TEST(TDictionary, FindWordTable)
{
    QTemporaryDir dir;
    // Sorted as the editor saves it; "Process" is a "Case" word; one line carries a third field
    // and one has no bar at all.
    const QString path = writeFile(dir, "TEST.PAS.lng",
                                   "Asm | 41943040\r\n"
                                   "begin | 41943040\r\n"
                                   "Byte | 16777344 | ignored\r\n"
                                   "end | 41943040\r\n"
                                   "End_Asm | 41943040\r\n"
                                   "EndAsm | 41943040\r\n"
                                   "nobar\r\n"
                                   "Process | 301989952\r\n"
                                   "var | 41943040\r\n");
    TDictionary d;
    d.LoadLanguage(path);
    // The line without a bar still counts, so nine lines load and the middle index is 4.
    EXPECT_EQ(d.Count(), 9);
    EXPECT_EQ(d.MiddleIndex(), 4);
    EXPECT_EQ(d.LanguageExt(), ".PAS");

    // Every word is found in any case except Process, whose attribute 301989952 carries the case
    // flag. A longer or shorter word and the empty word are not found.
    const Lookup lookups[] = {
        {"begin", true, BoldNavy}, {"BEGIN", true, BoldNavy}, {"Begin", true, BoldNavy},
        {"asm", true, BoldNavy},   {"VAR", true, BoldNavy},   {"end_asm", true, BoldNavy},
        {"Byte", true, 16777344},  {"nobar", true, 0},        {"NOBAR", true, 0},
        {"Process", true, 301989952},
        {"process", false, 0},     {"PROCESS", false, 0}, // "Case": only the stored case
        {"begins", false, 0},      {"a", false, 0},        {"zzz", false, 0}, {"", false, 0},
    };
    for (const Lookup& l : lookups) {
        // Starts at -7, a value no row expects, so a found word whose attribute was never written
        // would fail.
        qint32 attr = -7;
        EXPECT_EQ(d.FindWord(QString::fromLatin1(l.word), attr, u".PAS"), l.found) << l.word;
        if (l.found) {
            EXPECT_EQ(attr, l.attribute) << l.word;
        }
        qint32 fast = -7;
        // Only the found flag is compared here. The lower-case ".pas" must still match the ".PAS"
        // taken from the file name.
        EXPECT_EQ(d.FindAsciiWord(QByteArrayView(l.word), fast, u".pas"), l.found) << l.word;
    }
    qint32 attr = 0;
    EXPECT_FALSE(d.FindWord(u"begin", attr, u".INC")) << "another extension finds nothing";
}

TEST(TDictionary, FilesOfFewerThanThreeLinesFindNothing)
{
    QTemporaryDir dir;
    TDictionary d;
    d.LoadLanguage(writeFile(dir, "TWO.PAS.lng", "alpha | 1\r\nbeta | 2\r\n"));
    qint32 attr = 0;
    // Two lines, even with both present and in order, find nothing.
    EXPECT_FALSE(d.FindWord(u"alpha", attr, u".PAS"));
    EXPECT_FALSE(d.FindWord(u"beta", attr, u".PAS"));

    // Three lines with bare LF and no final line end find all three words.
    d.LoadLanguage(writeFile(dir, "THREE.PAS.lng", "alpha | 1\nbeta | 2\ngamma | 3"));
    for (const char* w : {"alpha", "beta", "gamma"})
        EXPECT_TRUE(d.FindWord(QString::fromLatin1(w), attr, u".PAS")) << w;
}

TEST(TDictionary, PlainLanguageNameMatchesEveryExtensionAndMissingFileIsEmpty)
{
    QTemporaryDir dir;
    TDictionary d;
    d.LoadLanguage(writeFile(dir, "PLAIN.lng", "alpha | 1\nbeta | 2\ngamma | 3\n"));
    // No middle part in the name gives an empty extension, which then matches any extension asked
    // for, even an empty one.
    EXPECT_EQ(d.LanguageExt(), "");
    qint32 attr = 0;
    EXPECT_TRUE(d.FindWord(u"beta", attr, u".XYZ"));
    EXPECT_TRUE(d.FindWord(u"beta", attr, u""));

    // Loading a missing file empties the dictionary instead of keeping the words loaded before.
    d.LoadLanguage(dir.filePath("MISSING.PAS.lng"));
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.FindWord(u"beta", attr, u".PAS"));
}

TEST(TDictionary, FileNameIsFoundWhateverItsCase)
{
    QTemporaryDir dir;
    writeFile(dir, "PASCAL.PAS.lng", "a | 1\nb | 2\nc | 3\n");
    TDictionary d;
    // The name is asked for with ".LNG" while the file on disk ends in ".lng".
    d.LoadLanguage(dir.filePath("PASCAL.PAS.LNG"));
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.LanguageExt(), ".PAS");
}

TEST(TDictionary, HalvingFollowsFileOrder)
{
    // The dictionary does not sort: a word out of order may be missed, as in the file it mirrors.
    QTemporaryDir dir;
    TDictionary d;
    d.LoadLanguage(writeFile(dir, "BAD.PAS.lng", "zeta | 1\nbeta | 2\ngamma | 3\nalpha | 4\n"));
    qint32 attr = 0;
    // zeta is stored first although it sorts last, so the search passes it by, while gamma is
    // still found.
    EXPECT_FALSE(d.FindWord(u"zeta", attr, u".PAS"));
    EXPECT_TRUE(d.FindWord(u"gamma", attr, u".PAS"));
}
