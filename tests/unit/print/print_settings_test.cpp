/*
 * Tests loading and saving the print setup through a TIniEditor pointed at QUARN.ini in a fresh
 * temporary folder per test. writeIni puts raw text into that file to model damaged or hand-edited
 * settings. The cases cover defaults for a missing file, a round trip through the saved file,
 * footer items coming back, clamping of bad values, and when the preview size is written.
 */
#include "kit/TIniEditor.h"
#include "print/PrintSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace print;

class PrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini.SetFileLocation(TFileLocation::PathInFileName);
        ini.SetFileName(dir.filePath("QUARN.ini"));
    }
    // Opening WriteOnly truncates, so any earlier save is replaced by exactly the given bytes; a
    // failed open only ends this helper, through ASSERT.
    void writeIni(const QByteArray& text)
    {
        QFile f(ini.FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
    TIniEditor ini;
};

// Copies is set to 9 first, which proves that loading from no file resets every field instead of
// keeping old values.
TEST_F(PrintSettingsTest, MissingFileGivesDefaultsAndTheTwoFooterItems)
{
    PrintSetup s;
    s.options.Copies = 9;
    loadPrintSetup(ini, s);
    EXPECT_EQ(s.options, PrintOptions {});
    EXPECT_EQ(s.margins, TPrintMargins {});
    EXPECT_EQ(s.prnFontSize, -1);
    EXPECT_TRUE(s.header.items().isEmpty());
    EXPECT_EQ(s.header.FrameTypes, ftBox | ftShaded);
    ASSERT_EQ(s.footer.items().size(), 2);
    EXPECT_EQ(ItemToText(s.footer.items().at(0)), defaultFooterItem(0));
    EXPECT_EQ(s.footer.FrameTypes, ftLine);
}

// Left is set as 25.4 mm before the unit switches to inches. The saved "1" shows that margins are
// written in the chosen unit and converted back to millimetres on load.
TEST_F(PrintSettingsTest, SavedSetupReadsBackInItsUnit)
{
    PrintSetup s;
    s.resetToDefaults();
    s.options.Copies = 3;
    s.options.Wrap = true;
    s.options.Orientation = 1;
    s.margins.setValue(TPrintMargins::Left, 25.4);
    s.margins.SetUnitSystem(UnitInches);
    s.margins.MirrorMargins = true;
    s.prnFontSize = 8;
    s.header.MirrorPosition = true;
    s.header.items()[0].text = QStringLiteral("A/B \\ C");
    ASSERT_TRUE(savePrintSetup(ini, s));
    // 25.4 mm divided by 25.4 mm per inch gives 1 inch.
    EXPECT_EQ(ini.ReadStr("Printer", "Left", ""), QStringLiteral("1"));

    PrintSetup back;
    loadPrintSetup(ini, back);
    EXPECT_EQ(back.options, s.options);
    EXPECT_EQ(back.margins.UnitSystem(), UnitInches);
    EXPECT_NEAR(back.margins.millimetres(TPrintMargins::Left), 25.4, 1e-9);
    // The untouched internal header/footer margin comes back at its 0.5 mm default.
    EXPECT_NEAR(back.margins.millimetres(TPrintMargins::HFInternalMargin), 0.5, 1e-9);
    EXPECT_TRUE(back.margins.MirrorMargins);
    EXPECT_EQ(back.prnFontSize, 8);
    ASSERT_EQ(back.header.items().size(), 6);
    // The text with "/" and "\" survives, although item fields are separated by "/" in the file,
    // as the raw items in the damaged-values test show.
    EXPECT_EQ(back.header.items().at(0).text, QStringLiteral("A/B \\ C"));
    EXPECT_TRUE(back.header.MirrorPosition);
}

// Only an empty item list brings the footer defaults back; the frame type 0 saved with it is kept.
TEST_F(PrintSettingsTest, EmptiedFooterGetsItsDefaultsBackAtTheNextLoad)
{
    PrintSetup s;
    s.resetToDefaults();
    s.footer.ClearItems();
    s.footer.FrameTypes = 0;
    ASSERT_TRUE(savePrintSetup(ini, s));
    PrintSetup back;
    loadPrintSetup(ini, back);
    EXPECT_EQ(back.footer.items().size(), 2);
    EXPECT_EQ(back.footer.FrameTypes, 0);
}

// Each damaged value falls back independently. Copies 100000 is capped at 100. Orientation 7, unit
// 9 and font size 40 fall back to their defaults. Left "abc" becomes 25 mm. Header key "1" is
// empty, so reading stops there and key "2" is never used.
TEST_F(PrintSettingsTest, DamagedValuesAreBoundedAndItemsStopAtTheFirstGap)
{
    writeIni("[Printer]\nCopies=100000\nOrientation=7\nUnitSystem=9\nLeft=abc\n"
             "[Editor]\nPrnFontSize=40\n"
             "[PrintHeader]\n0=one/1/0/-42/Arial/0/300/10/0/1/0\n1=\n2=three/1/0/-42/Arial/0/300/10/0/1/0\n"
             "[PrintFooter]\n0=mine/1/0/-42/Arial/0/300/10/0/1/0\n");
    PrintSetup s;
    loadPrintSetup(ini, s);
    EXPECT_EQ(s.options.Copies, 100);
    EXPECT_EQ(s.options.Orientation, 0);
    EXPECT_EQ(s.margins.UnitSystem(), UnitMillimetres);
    EXPECT_EQ(s.margins.millimetres(TPrintMargins::Left), 25.0);
    EXPECT_EQ(s.prnFontSize, -1);
    ASSERT_EQ(s.header.items().size(), 1);
    // A footer with its own first item still gets the page-number item when key "1" is missing.
    ASSERT_EQ(s.footer.items().size(), 2);
    EXPECT_EQ(s.footer.items().at(0).text, QStringLiteral("mine"));
}

// No preview width is written while the size is invalid. Once the user had a size it is saved,
// read back and kept by resetToDefaults. A stored width of 0 loads as an invalid size again.
TEST_F(PrintSettingsTest, PreviewSizeIsKeptOnlyOnceTheUserHadOne)
{
    PrintSetup s;
    ASSERT_TRUE(savePrintSetup(ini, s));
    EXPECT_FALSE(ini.ValueExists("Printer", "PreviewWidth"));

    s.previewSize = QSize(1000, 700);
    ASSERT_TRUE(savePrintSetup(ini, s));
    PrintSetup back;
    loadPrintSetup(ini, back);
    EXPECT_EQ(back.previewSize, QSize(1000, 700));
    // "default values" of the page setup leave it.
    back.resetToDefaults();
    EXPECT_EQ(back.previewSize, QSize(1000, 700));

    writeIni("[Printer]\nPreviewWidth=0\nPreviewHeight=700\n");
    loadPrintSetup(ini, back);
    EXPECT_FALSE(back.previewSize.isValid());
}
