/*
 * Tests how the IDE options are read from and written to an INI file, and how the settings file is
 * picked. The fixture points a TIniEditor at a file in a fresh temporary folder, so each test
 * starts with no file. ReadIdeOptions fills an IdeOptions from that file and clamps stored values
 * into the dialog ranges. WriteIdeOptions and WriteEditorOptions store the values back. The tests
 * pin the defaults, the clamping, the order of the keys, a round trip that leaves the file byte
 * for byte the same, and that other sections survive a write.
 */
#include "kit/TIniEditor.h"
#include "shell/IdeOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IdeOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini.SetFileLocation(TFileLocation::PathInFileName);
        // The file name is a full path inside the temporary folder, which QTemporaryDir removes
        // after each test.
        ini.SetFileName(dir.filePath("QUARN.ini"));
    }
    QByteArray fileText() const
    {
        QFile f(ini.FullPath());
        // Returns an empty array when the file cannot be opened, for example before anything has
        // been written, so comparisons still work.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    TIniEditor ini;
};

TEST_F(IdeOptionsTest, MissingFileGivesEveryDefault)
{
    // No file exists yet, so every key falls back to its default, and the result equals a
    // default-constructed IdeOptions.
    const IdeOptions o = ReadIdeOptions(ini);
    EXPECT_EQ(o, IdeOptions());
    EXPECT_EQ(o.Editor.RightEdgeColor, 0xC0C0C0u);
    EXPECT_EQ(o.Editor.HighLightBack, 0x800000u);
    EXPECT_EQ(o.Editor.ReadOnlyColor, 15780518u);
    EXPECT_EQ(o.Diverse.ShowFuncs, QChar('C'));
    EXPECT_EQ(o.Diverse.UpdatePath, QString(".\\"));
}

TEST_F(IdeOptionsTest, StoredValuesAreBroughtIntoTheDialogRanges)
{
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to an int member of EditorOptions, so one table can check any editor field
        // through Editor.*field.
        int EditorOptions::*field;
        int expected;
    };
    // Values outside the range go to a bound: TabSize 20 → 16 and 1 → 2, RightEdge 60 → 80 and 130
    // → 120, SaveMinutes 0 → 1 and 5000 → 1000. Fontsize behaves differently: both 20 and 7 become
    // 10, the default, rather than the nearest bound.
    const Case cases[] = {
        {"TabSize", "20", &EditorOptions::TabSize, 16},     {"TabSize", "1", &EditorOptions::TabSize, 2},
        {"TabSize", "4", &EditorOptions::TabSize, 4},       {"RightEdge", "60", &EditorOptions::RightEdge, 80},
        {"RightEdge", "130", &EditorOptions::RightEdge, 120}, {"RightEdge", "100", &EditorOptions::RightEdge, 100},
        {"Fontsize", "20", &EditorOptions::Fontsize, 10},   {"Fontsize", "7", &EditorOptions::Fontsize, 10},
        {"Fontsize", "14", &EditorOptions::Fontsize, 14},   {"SaveMinutes", "0", &EditorOptions::SaveMinutes, 1},
        {"SaveMinutes", "5000", &EditorOptions::SaveMinutes, 1000},
        {"TabPosition", "2", &EditorOptions::TabPosition, 2}, // the project tabs go to the right, kept as is
        {"TabSize", "abc", &EditorOptions::TabSize, 8},      // not a number: default
    };
    for (const Case& c : cases) {
        // Erasing the section first keeps a key from an earlier case out of the next case.
        ini.EraseSection("Editor");
        ini.WriteStr("Editor", c.key, c.stored);
        EXPECT_EQ(ReadIdeOptions(ini).Editor.*c.field, c.expected) << c.key << "=" << c.stored;
    }
}

TEST_F(IdeOptionsTest, ClampedValuesAreWrittenBackClamped)
{
    ini.WriteStr("Editor", "TabSize", "20");
    // Reading clamps the stored 20 to 16, and writing that struct stores 16, so the file keeps the
    // clamped value.
    WriteEditorOptions(ini, ReadIdeOptions(ini).Editor);
    EXPECT_EQ(ini.ReadInt("Editor", "TabSize", 0), 16);
}

TEST_F(IdeOptionsTest, ShowFuncsCharacter)
{
    struct Case {
        const char* stored; // nullptr: key missing
        QChar expected;
    };
    // The letters C, M and x are kept as stored. A missing key gives C, and an unknown letter such
    // as Q gives x.
    for (const Case& c : {Case{nullptr, 'C'}, Case{"C", 'C'}, Case{"M", 'M'}, Case{"x", 'x'}, Case{"Q", 'x'}}) {
        ini.EraseSection("Diverse");
        if (c.stored)
            ini.WriteStr("Diverse", "ShowFuncs", c.stored);
        EXPECT_EQ(ReadIdeOptions(ini).Diverse.ShowFuncs, c.expected) << (c.stored ? c.stored : "(missing)");
    }
    // Maps two flags to one letter: the first flag gives C, the second gives M, and neither gives
    // x.
    EXPECT_EQ(ShowFuncsChar(true, false), QChar('C'));
    EXPECT_EQ(ShowFuncsChar(false, true), QChar('M'));
    EXPECT_EQ(ShowFuncsChar(false, false), QChar('x'));
}

TEST_F(IdeOptionsTest, RoundTripKeepsEveryValueAndOtherSections)
{
    // An unrelated section, written beforehand, that must survive WriteIdeOptions unchanged.
    ini.WriteStr("Projects_Pelmor", "A|Blink", "/p/Blink.ppro");
    IdeOptions o;
    o.Diverse.NotePadLeft = 7;
    o.Diverse.DevicesWidth = 999;
    o.Diverse.MsgBeep = false;
    o.Diverse.ShowFuncs = 'M';
    o.Diverse.PopupDelay = 1500;
    o.Diverse.ShowCompile = true;
    o.Diverse.SysPage = 312;
    o.Diverse.ErrorBox = 77;
    o.Diverse.UpdatePath = "/tmp/upd/";
    o.Editor.TabSize = 4;
    o.Editor.RightEdge = 110;
    o.Editor.RightEdgeColor = 0x00FF00;
    o.Editor.SaveBefore = false;
    o.Editor.BackUpExt = ".old";
    o.Editor.FontName = "DejaVu Sans Mono";
    o.Editor.Fontsize = 12;
    o.Editor.CmtItalic = false;
    o.Editor.HighLightBack = 0x123456;
    o.Editor.IdentLen = 32;
    o.Editor.TabPosition = 2;
    o.Editor.DarkScheme = true;
    WriteIdeOptions(ini, o);
    IdeOptions back = ReadIdeOptions(ini);
    // "AutoUpdate" belongs to the update dialog: not written here, so it reads as its default.
    EXPECT_EQ(back, o);
    // Reading and writing again changes nothing.
    const QByteArray first = fileText();
    WriteIdeOptions(ini, back);
    EXPECT_EQ(fileText(), first);
    EXPECT_EQ(ini.ReadStr("Projects_Pelmor", "A|Blink", ""), QString("/p/Blink.ppro"));
}

TEST_F(IdeOptionsTest, EditorKeysAreWrittenInTableOrder)
{
    WriteEditorOptions(ini, EditorOptions());
    // ReadSection returns the keys in the order in which they were written, which is this fixed
    // table order.
    const QStringList expected = {"TabSize", "RightEdge", "RightEdgeColor", "SaveBefore", "AutoSave", "SaveMinutes",
                                  "BackUp", "AutoVersion", "SaveConfirm", "BackUpExt", "AutoIndent", "SmartTabs",
                                  "AlwaysProtect", "Fontsize", "FontName", "ErrLineColor", "TextColor", "TextBack",
                                  "HighLightCol", "HighLightBack", "ErrorColor", "CmtColor", "CmtItalic",
                                  "StringColor", "NumberColor", "ReadOnlyColor", "WrProtColor", "IdentLen",
                                  "CaseFormat", "AutoProtect", "AutoComplete", "TabPosition", "DarkScheme",
                                  "LineNumbers", "NewFileLineEnds"};
    EXPECT_EQ(ini.ReadSection("Editor"), expected);
    // Colours are stored as decimal integers, so 0x800000 becomes 8388608. Booleans are stored as
    // "True" and "False".
    EXPECT_EQ(ini.ReadStr("Editor", "HighLightBack", ""), QString("8388608"));
    EXPECT_EQ(ini.ReadStr("Editor", "SaveBefore", ""), QString("True"));
}

TEST(IdeOptionRangesTest, LeftPanelWiderThanTheWindowBecomesHalfOfIt)
{
    // A width of 5000 against a window of 1000 becomes half the window, 500. A width of 230 fits
    // and is kept.
    EXPECT_EQ(IdeOptionRanges::SysPageWidth(5000, 1000), 500);
    EXPECT_EQ(IdeOptionRanges::SysPageWidth(230, 1000), 230);
}

TEST(SettingsFileTest, RedirectionIsUsedOnlyWhenItsFileExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prog = dir.path() + "/";
    // When there is no redirection file next to the program, the settings file is the default one
    // in the program folder.
    EXPECT_EQ(ResolveSettingsFile(prog), prog + "QUARN.ini"); // no QUARNR.ini

    TIniEditor redirect(prog + "QUARNR.ini", TFileLocation::PathInFileName);
    redirect.WriteStr("IniFile", "MainIni", prog + "missing/Other.ini");
    // A redirection whose target file is missing is ignored.
    EXPECT_EQ(ResolveSettingsFile(prog), prog + "QUARN.ini");

    QDir(prog).mkdir("conf");
    QFile other(prog + "conf/Other.ini");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    redirect.WriteStr("IniFile", "MainIni", prog + "conf/Other.ini");
    // Once the target file exists, the redirection is used.
    EXPECT_EQ(ResolveSettingsFile(prog), prog + "conf/Other.ini");
}

} // namespace
