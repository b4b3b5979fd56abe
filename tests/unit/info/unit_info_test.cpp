/*
 * Checks the unit information feature. informationLines picks the "|||" lines out of a source
 * text. unitKeyOfCaption turns a menu caption back into the key used in the project's Units
 * section. unitMenuEntries offers only units whose files exist, and readUnitInfo reads one unit
 * through a TFileCompressor. applyUnitPassword sets that compressor's password from the control
 * file.
 */
#include "info/UnitInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace info;

namespace {

// Only lines that begin with "|||" count; the marker is stripped but the text after it, a leading
// space included, is kept. CRLF, LF and CR all end a line, and a marker that is not at the start
// of a line is ignored.
TEST(UnitInfo, InformationLinesWhateverTheLineBreaks)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"|||a\r\n|||b\r\ncode\r\n", {"a", "b"}},
        {"|||a\n||| b\nx|||c\n", {"a", " b"}},
        {"|||a\r|||b\n\r|||c", {"a", "b", "c"}},
        {"|| no\n", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(informationLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

// The extension is cut off, a single "&" (a menu accelerator) is dropped, and "&&" becomes one
// "&".
TEST(UnitInfo, KeyOfAMenuCaption)
{
    EXPECT_EQ(unitKeyOfCaption("LEDS.PCU"), "LEDS");
    EXPECT_EQ(unitKeyOfCaption("&LEDS.PAS"), "LEDS");
    EXPECT_EQ(unitKeyOfCaption("A&&B.PAS"), "A&B");
    EXPECT_EQ(unitKeyOfCaption("NOEXT"), "NOEXT");
}

// The unit whose file is absent is not offered in the menu. Reading it directly still gives
// FileNotFound, with a message in which the backslash path now uses "/" and a "\r" separates the
// text from the path.
TEST(UnitInfo, SourceUnitsAreReadAsTextAndMissingFilesAreNotOffered)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QFile src(folder + "Leds.pas");
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("unit Leds;\r\n|||Blinks the LEDs\r\ninterface\r\n");
    src.close();
    TIniEditor project(folder + "P.ppro", TFileLocation::PathInFileName);
    project.WriteStr("Units", "Leds", "Leds.pas");
    project.WriteStr("Units", "Gone", "sub\\Gone.pas");

    const QList<UnitMenuEntry> entries = unitMenuEntries(project, folder);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).caption, "LEDS.PAS");

    TFileCompressor compressor;
    const UnitInfo shown = readUnitInfo(project, folder, unitKeyOfCaption(entries.at(0).caption), compressor);
    EXPECT_EQ(shown.outcome, UnitInfo::Shown);
    EXPECT_EQ(shown.caption, "Unit informations [Leds.pas]");
    EXPECT_EQ(shown.lines, QStringList{"Blinks the LEDs"});

    const UnitInfo gone = readUnitInfo(project, folder, "Gone", compressor);
    EXPECT_EQ(gone.outcome, UnitInfo::FileNotFound);
    EXPECT_EQ(gone.message, "File not found:\r" + folder + "sub/Gone.pas");
}

// IdentificationBytes is shared by every compressor, so each call to applyUnitPassword changes
// what all later reads expect. With EnablePassWord False, the bytes go back to the standard gzip
// magic 1F 8B.
TEST(UnitInfo, PasswordFromTheControlFile)
{
    QTemporaryDir dir;
    TIniEditor control(dir.filePath("Pelmor.Ctrl"), TFileLocation::PathInFileName);
    TFileCompressor compressor;
    applyUnitPassword(compressor, control); // no section: the compiler's defaults
    EXPECT_TRUE(compressor.EnablePassWord());
    EXPECT_EQ(TFileCompressor::IdentificationBytes(), QByteArray("\x51\x52"));
    control.WriteStr("PCU", "PassWord", "4660");
    applyUnitPassword(compressor, control);
    EXPECT_EQ(TFileCompressor::IdentificationBytes(), QByteArray("\x34\x12"));
    control.WriteStr("PCU", "EnablePassWord", "False");
    applyUnitPassword(compressor, control);
    EXPECT_EQ(TFileCompressor::IdentificationBytes(), QByteArray("\x1F\x8B"));
}

} // namespace
