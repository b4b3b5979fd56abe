/*
 * Checks macro storage. encodeMacroText puts U+00FE before leading blanks and turns each line
 * break into U+00FF. save writes each row that has text into consecutive MacroN sections (with
 * HotKey and Mac keys) of a TIniEditor file, and load fills rows in section order from sections
 * that have both keys. Each row's command is its index plus 1001, so row 4 answers command 1005.
 * MacroFileTest points the file at PASCAL.macro in a fresh temporary directory, and write()
 * replaces the file's bytes before a test loads it.
 */
#include "kit/TIniEditor.h"
#include "macros/MacroTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace macros;

namespace {

class MacroFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file.SetFileLocation(TFileLocation::PathInFileName);
        file.SetFileName(dir.filePath("PASCAL.macro"));
    }
    void write(const QByteArray& bytes)
    {
        QFile f(file.FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    TIniEditor file;
};

TEST(MacroText, EncodingKeepsLeadingBlanksAndLineBreaks)
{
    // A text with leading blanks gets the marker before them, and the blanks stay: "  a\r\n b\r\n"
    // becomes FE, "  a", FF, " b", FF.
    const QChar fe(0xFE), ff(0xFF);
    const struct {
        QString text, stored;
    } cases[] = {
        {" begin", QString(fe) + " begin"},
        {"if x then\r\nbegin", "if x then" + QString(ff) + "begin"},
        {"  a\r\n b\r\n", QString(fe) + "  a" + ff + " b" + ff},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeMacroText(c.text), c.stored);
        EXPECT_EQ(decodeMacroText(c.stored), c.text);
    }
    // A break typed in a text field of this platform is stored the same way.
    EXPECT_EQ(decodeMacroText(encodeMacroText("a\nb")), "a\r\nb");
}

TEST(MacroText, FileNameAndFieldLength)
{
    EXPECT_EQ(macroFilePath("/opt/quarn/", "PASCAL.PAS"), "/opt/quarn/PASCAL.macro");
    EXPECT_EQ(macroFilePath("/opt/quarn", "BASIC"), "/opt/quarn/BASIC.macro");
    EXPECT_EQ(languageCaption("PASCAL.PAS"), "PASCAL");
    // A bare "\n" counts as two characters, the same as "\r\n", so both strings measure 6.
    EXPECT_EQ(fieldLength("ab\r\ncd"), 6);
    EXPECT_EQ(fieldLength("ab\ncd"), 6);
}

TEST_F(MacroFileTest, RoundTripThroughTheFile)
{
    MacroTable table;
    table.storeItem(1, "Ctrl+Alt+B", " begin");
    table.storeItem(2, "Alt+F5", "if x then\r\nbegin");
    table.storeItem(4, "Shift+Ctrl+E", "end;");
    // Only rows 1, 2 and 4 have text, so they are written as Macro1, Macro2 and Macro3, and no
    // Macro4 exists.
    table.storeItem(5, "Ctrl+Alt+Q", ""); // no text: not written
    table.save(file);

    EXPECT_EQ(file.ReadStr("Macro1", "Mac", ""), QString(QChar(0xFE)) + " begin");
    EXPECT_EQ(file.ReadStr("Macro2", "Mac", ""), "if x then" + QString(QChar(0xFF)) + "begin");
    // On disk the markers are one byte each, as the compiler's tools read them.
    QFile f(file.FileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file holds the single bytes 0xFE and 0xFF, not their UTF-8 forms.
    EXPECT_TRUE(bytes.contains("Mac=\xfe begin\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Mac=if x then\xff" "begin\r\n")) << bytes.toStdString();
    EXPECT_EQ(file.ReadStr("Macro3", "HotKey", ""), "Shift+Ctrl+E");
    EXPECT_FALSE(file.SectionExists("Macro4"));
    // Saving numbers the written rows at once, so their hot keys work without another load.
    EXPECT_EQ(table.macroForCommand(1005), "end;");

    MacroTable loaded;
    loaded.load(file);
    EXPECT_EQ(loaded.row(1).text, " begin");
    EXPECT_EQ(loaded.row(2).text, "if x then\r\nbegin");
    EXPECT_EQ(loaded.row(3).hotKey, "Shift+Ctrl+E");
    // Row 3 gets command 1004 on load: its index plus 1001.
    EXPECT_EQ(loaded.row(3).command, "1004");
    EXPECT_TRUE(loaded.row(4).hotKey.isEmpty());
}

TEST_F(MacroFileTest, LoadFillsRowsFromCompleteSectionsInOrder)
{
    write("[Macro1]\r\nHotKey=Ctrl+Alt+A\r\nMac=first\r\n"
          "[Macro3]\r\nHotKey=Ctrl+Alt+C\r\nMac=third\r\n"
          "[Macro4]\r\nHotKey=Ctrl+Alt+D\r\n"     // no text: not loaded
          "[Macro5]\r\nMac=no key\r\n");           // no hot key: not loaded
    MacroTable table;
    table.setRow(3, {"Alt+F1", "kept", "1004"});
    table.load(file);
    EXPECT_EQ(table.row(1).hotKey, "Ctrl+Alt+A");
    // Macro1 fills row 1 (command 1002) and Macro3 fills row 2 (command 1003); section numbers
    // give only the order, and the two incomplete sections fill nothing.
    EXPECT_EQ(table.row(1).command, "1002");
    EXPECT_EQ(table.row(2).text, "third");
    EXPECT_EQ(table.row(2).command, "1003");
    EXPECT_EQ(table.row(3).text, "kept"); // rows after the last filled keep what they held
    EXPECT_EQ(table.macroForCommand(1003), "third");
    EXPECT_EQ(table.macroForCommand(1010), "");
}

TEST_F(MacroFileTest, SavingRemovesStaleSections)
{
    write("[Macro1]\r\nHotKey=Ctrl+Alt+A\r\nMac=a\r\n[Macro2]\r\nHotKey=Ctrl+Alt+B\r\nMac=b\r\n"
          "[Macro3]\r\nHotKey=Ctrl+Alt+C\r\nMac=c\r\n[Other]\r\nKey=1\r\n");
    MacroTable table;
    table.load(file);
    table.storeItem(1, "", "");
    table.storeItem(2, "", "");
    table.save(file);
    // After rows 1 and 2 are cleared, the one remaining row is written as Macro1; the old Macro2
    // and Macro3 are removed, while sections with other names stay.
    EXPECT_EQ(file.ReadStr("Macro1", "Mac", ""), "c");
    EXPECT_FALSE(file.SectionExists("Macro2"));
    EXPECT_FALSE(file.SectionExists("Macro3"));
    EXPECT_TRUE(file.SectionExists("Other"));
    MacroTable again;
    again.load(file);
    EXPECT_EQ(again.row(1).text, "c");
    EXPECT_TRUE(again.row(2).text.isEmpty());
}

TEST(MacroTableRows, CommandLookupPassesOverCellsThatAreNotNumbers)
{
    MacroTable table;
    table.setRow(1, {"Alt+A", "one", "x"});
    table.setRow(2, {"Alt+B", "two", "1002"});
    table.setRow(3, {"Alt+C", "three", "1002"});
    // Rows 2 and 3 both name 1002, and the first of them wins; row 1's "x" is passed over.
    EXPECT_EQ(table.macroForCommand(1002), "two");
    int command = 0;
    EXPECT_FALSE(MacroTable::bindable(table.row(1)));
    EXPECT_TRUE(MacroTable::bindable(table.row(2), &command));
    EXPECT_EQ(command, 1002);
    // A row needs a hot key as well as a numeric command to be bindable.
    EXPECT_FALSE(MacroTable::bindable({"", "text", "1003"}));
}

} // namespace
