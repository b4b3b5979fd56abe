/*
 * Tests the language editor, the language register kept in the settings file, and the file-mask
 * helpers. LanguageEditor loads a ".lng" file into sorted lines, stores and removes words, and
 * saves CR LF lines that TDictionary then reads. The register keeps up to nine LangN entries in
 * the Languages section of a TIniEditor, refusing short or repeated names and reusing freed
 * entries. The file-mask helpers split a bar-separated string into ten fields and join them back,
 * and convert between delimiter characters and their decimal codes.
 */
#include "kit/TIniEditor.h"
#include "language/FileMasks.h"
#include "language/LanguageEditor.h"
#include "language/LanguageLine.h"
#include "language/LanguageRegister.h"
#include "language/TDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the bytes back so saved files can be compared exactly, line endings included.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace

TEST(LanguageEditor, StoreReplaceSaveRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DEMO.PAS.lng");
    LanguageEditor ed;
    // A missing file fails to load, but the path is kept, and the language name is the file name
    // without ".lng".
    EXPECT_FALSE(ed.load(path).ok) << "a new language has no file yet";
    EXPECT_EQ(ed.fileName(), path) << "the name stays so that saving creates the file";
    EXPECT_EQ(ed.languageName(), "DEMO.PAS");

    const qint32 bold = language::composeAttribute(0x800000, false, true, false);
    const qint32 italicCase = language::composeAttribute(0x008000, true, false, true);
    // The word is trimmed before it is stored, and the first word lands in row 0.
    EXPECT_EQ(ed.store("  while ", bold), 0);
    ed.store("Begin", bold);
    ed.store("end_asm", bold);
    ed.store("end", bold);
    ed.store("Task", italicCase);
    ed.store("   ", bold); // empty after trimming: nothing stored
    EXPECT_EQ(ed.lines().size(), 5);
    // Storing an existing word in another case replaces its line.
    const int row = ed.store("BEGIN", italicCase);
    // The new spelling and attribute take the old row's place, so the count stays at five.
    EXPECT_EQ(ed.word(row), "BEGIN");
    EXPECT_EQ(ed.attribute(row), italicCase);
    EXPECT_EQ(ed.lines().size(), 5);
    EXPECT_TRUE(ed.isChanged());

    ASSERT_TRUE(ed.save().ok);
    EXPECT_FALSE(ed.isChanged());
    // Lines are saved in order without regard to case, so BEGIN and Task sit among the lower-case
    // words. Attributes are decimal: bold 33554432 + 0x800000 = 41943040, and italic with case
    // 285212672 + 0x008000 = 285245440.
    EXPECT_EQ(readAll(path), QByteArray("BEGIN | 285245440\r\n"
                                        "end | 41943040\r\n"
                                        "end_asm | 41943040\r\n"
                                        "Task | 285245440\r\n"
                                        "while | 41943040\r\n"));

    // What the editor saves, the dictionary finds.
    TDictionary d;
    d.LoadLanguage(path);
    // end_asm was saved without the case flag, so END_ASM finds it.
    for (const char* w : {"BEGIN", "end", "END_ASM", "while"}) {
        qint32 attr = 0;
        EXPECT_TRUE(d.FindWord(QString::fromLatin1(w), attr, u".PAS")) << w;
    }
    qint32 attr = 0;
    EXPECT_TRUE(d.FindWord(u"Task", attr, u".PAS"));
    EXPECT_FALSE(d.FindWord(u"task", attr, u".PAS"));
    EXPECT_FALSE(d.FindWord(u"begin", attr, u".PAS")) << "BEGIN was stored with \"Case\"";

    LanguageEditor again;
    ASSERT_TRUE(again.load(path).ok);
    EXPECT_EQ(again.lines(), ed.lines());
    // rowOf ignores case here, so "END" finds and removes "end", and "end" is then gone too.
    again.removeRow(again.rowOf("END"));
    EXPECT_TRUE(again.isChanged());
    EXPECT_EQ(again.rowOf("end"), -1);
    EXPECT_EQ(again.lines().size(), 4);
}

TEST(LanguageEditor, LoadSortsAndKeepsTheFileEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("X.PAS.lng");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("zeta | 1\n\xe9t\xe9 | 2\nAlpha | 3\n"); // Latin-1, unsorted, LF only
    f.close();
    LanguageEditor ed;
    ASSERT_TRUE(ed.load(path).ok);
    // Loading sorts the lines, so Alpha moves to row 0.
    EXPECT_EQ(ed.word(0), "Alpha");
    ed.store("beta", 4);
    ASSERT_TRUE(ed.save().ok);
    // Saving writes CR LF, puts the new word in order, keeps the 0xE9 bytes as they were and
    // places that word after the ASCII words.
    EXPECT_EQ(readAll(path), QByteArray("Alpha | 3\r\nbeta | 4\r\nzeta | 1\r\n\xe9t\xe9 | 2\r\n"));
}

TEST(LanguageRegister, RegisterRefuseAndDelete)
{
    QTemporaryDir dir;
    TIniEditor ini(dir.filePath("QUARN.ini"), TFileLocation::PathInFileName);
    QString name;
    // Name and extension are joined into "PASCAL.PAS", which is handed back through the optional
    // out-parameter.
    ASSERT_TRUE(language::registerLanguage(ini, "PASCAL", ".PAS", &name).ok);
    EXPECT_EQ(name, "PASCAL.PAS");

    struct Case {
        const char* name;
        const char* ext;
        const char* message;
    } refused[] = {
        {"AB", ".pas", "Name too short"},
        {"ABC", ".", "File-Extension too short"},
        {"pascal", ".pas", "Language exists"},
    };
    // Names under three characters and extensions with only the dot are refused. A name and
    // extension equal to an entry apart from case counts as existing.
    for (const Case& c : refused)
        EXPECT_EQ(language::registerLanguage(ini, c.name, c.ext).message, c.message) << c.name;

    ASSERT_TRUE(language::registerLanguage(ini, "Basic", ".bas").ok);
    // Basic took Lang2 but is listed first, so the list is not in entry order.
    EXPECT_EQ(language::registeredLanguages(ini), QStringList({"Basic.bas", "PASCAL.PAS"}));
    EXPECT_EQ(ini.ReadStr("Languages", "Lang2", ""), "Basic.bas");

    // The name to remove matches regardless of case.
    ASSERT_TRUE(language::unregisterLanguage(ini, "pascal.pas").ok);
    EXPECT_EQ(language::registeredLanguages(ini), QStringList({"Basic.bas"}));
    // The freed entry is the first one taken next.
    ASSERT_TRUE(language::registerLanguage(ini, "Cee", ".c").ok);
    EXPECT_EQ(ini.ReadStr("Languages", "Lang1", ""), "Cee.c");

    // With Lang1 and Lang2 taken, seven more fill Lang3 to Lang9, and a tenth finds no free entry.
    for (int n = 3; n <= 9; ++n)
        ASSERT_TRUE(language::registerLanguage(ini, QStringLiteral("Lang%1").arg(n), ".x").ok);
    EXPECT_FALSE(language::registerLanguage(ini, "Tenth", ".x").ok) << "only nine entries";
}

TEST(LanguageRegister, ShippedLanguageIsRegisteredOnlyOnFreshSettings)
{
    struct Case {
        const char* what;
        const char* settings;  // settings file before the start ("" = none)
        const char* language;  // the control file's "Language"
        const char* lang1;     // "Lang1" after it
    } cases[] = {
        {"fresh settings", "", "PASCAL.PAS", "PASCAL.PAS"},
        {"settings of an older run without the section", "[Diverse]\nGroupA=Work\n", "PASCAL.PAS", "PASCAL.PAS"},
        {"language removed by the user", "[Languages]\nLang1=\n", "PASCAL.PAS", ""},
        {"another language registered", "[Languages]\nLang1=Basic.bas\n", "PASCAL.PAS", "Basic.bas"},
        {"no language file", "", "MODULA.MOD", ""},
        {"no extension in the name", "", "PASCAL", ""},
        {"no language named", "", "", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString programDir = dir.path() + "/";
        // Both files exist and are empty: MODULA.MOD then lacks a file, while "PASCAL" has
        // PASCAL.lng and must still be refused for its missing extension.
        for (const char* file : {"PASCAL.PAS.lng", "PASCAL.lng"}) {
            QFile f(programDir + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        if (*c.settings) {
            QFile f(programDir + "QUARN.ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.settings);
        }
        TIniEditor ini(programDir + "QUARN.ini", TFileLocation::PathInFileName);
        // Only settings without a Languages section get the shipped language; a section with an
        // empty or other Lang1 is left alone. The result is true only when the named language was
        // written to Lang1.
        const bool registered = language::registerShippedLanguage(ini, programDir, c.language);
        EXPECT_EQ(ini.ReadStr("Languages", "Lang1", ""), c.lang1) << c.what;
        EXPECT_EQ(registered, *c.language && QString(c.lang1) == c.language) << c.what;
    }
}

TEST(FileMasks, SplitAndRebuild)
{
    using language::FileMaskFieldArray;
    // Fields are trimmed except the tenth, which takes the rest with its spaces and bars.
    const FileMaskFieldArray full = language::splitFileMasks(
        " Pascal | *.pas |Include|*.inc|Proj|*.ppro|D4|M4|D5| *.x|*.y ");
    EXPECT_EQ(full[0], "Pascal");
    EXPECT_EQ(full[1], "*.pas");
    EXPECT_EQ(full[8], "D5");
    EXPECT_EQ(full[9], " *.x|*.y ") << "the last field takes the rest unchanged";

    // An empty third field: Mask2 still opens filled, but the rebuild stops at the empty field.
    const FileMaskFieldArray gap = language::splitFileMasks("Pascal|*.pas||*.inc|More|*.m");
    EXPECT_EQ(gap[2], "");
    EXPECT_EQ(gap[3], "*.inc");
    EXPECT_EQ(language::joinFileMasks(gap), "Pascal|*.pas");

    // Missing fields are filled with empty strings, and joining stops at the first empty field.
    const FileMaskFieldArray few = language::splitFileMasks("Pascal|*.pas|Inc");
    EXPECT_EQ(few[2], "Inc");
    EXPECT_EQ(few[3], "");
    EXPECT_EQ(language::joinFileMasks(few), "Pascal|*.pas|Inc");
    EXPECT_EQ(language::joinFileMasks(language::splitFileMasks("")), "");
    // Joining the full array gives the trimmed fields and the last field unchanged.
    EXPECT_EQ(language::joinFileMasks(full), "Pascal|*.pas|Include|*.inc|Proj|*.ppro|D4|M4|D5| *.x|*.y ");
}

TEST(FileMasks, DelimiterCodes)
{
    struct Case {
        const char* code;
        int ch;
        const char* digits;
    } cases[] = {
        {"123", 123, "123"}, {"300", 255, "255"}, {"255", 255, "255"}, {"7", 7, "007"},
        {"abc", 0, "000"},   {"", 0, "000"},      {"-4", 0, "000"},
    };
    // Codes above 255 become 255, and text that is not a non-negative number gives character 0.
    // The digits are padded to three, so 7 becomes 007, and no character gives 000.
    for (const Case& c : cases) {
        const QChar ch = language::delimiterFromCode(QString::fromLatin1(c.code));
        EXPECT_EQ(ch.unicode(), c.ch) << c.code;
        EXPECT_EQ(language::delimiterCodeDigits(ch.unicode() ? QString(ch) : QString()), c.digits) << c.code;
    }
    // delimiterCodeText gives the decimal code without padding, as 20 shows, but still 000 for
    // empty text.
    EXPECT_EQ(language::delimiterCodeText("{"), "123");
    EXPECT_EQ(language::delimiterCodeText(QString(QChar(20))), "20");
    EXPECT_EQ(language::delimiterCodeText(""), "000");
}
