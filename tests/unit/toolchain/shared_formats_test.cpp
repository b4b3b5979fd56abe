// The IDE and the stand-in tools each have their own readers and writers for the files they
// exchange. Golden files hold both sides to the same bytes, so neither can drift and hide the
// other's fault: a side that writes a format must produce the golden bytes, a side that reads it
// must take from them what the other side meant.
#include "toolchain_support.h"

#include "CodePart.h"
#include "ErrorReport.h"
#include "IniFile.h"
#include "ToolProject.h"

#include "build/ErrorList.h"
#include "info/InfoLists.h"
#include "info/ProjectReport.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"

#include <QHash>
#include <QLocale>
#include <gtest/gtest.h>

using namespace toolchain_test;

namespace {

QString golden(const char* name) { return QStringLiteral(QUARN_FIXTURES "/formats/") + QLatin1String(name); }

// A project folder holding the golden project file with the files it names.
class GoldenProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFile::copy(golden("Pump.ppro"), path()));
        ASSERT_TRUE(writeText(m_dir.filePath("Pump.pas"), "program Pump;\nbegin\nend.\n"));
        ASSERT_TRUE(writeText(m_dir.filePath("lib/Valves.pas"), "unit Valves;\ninterface\nimplementation\nend.\n"));
        // The compile date is written in the user's number format on both sides.
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(m_locale); }
    QString path() const { return m_dir.filePath("Pump.ppro"); }

    QTemporaryDir m_dir;
    QLocale m_locale;
};

TEST_F(GoldenProject, bothSidesReadTheSameProject)
{
    const tools::ValueResult<tools::ProjectInfo> tool = tools::loadProject(path());
    ASSERT_TRUE(tool.ok()) << tool.message.toStdString();
    TIniEditor ini(path(), TFileLocation::PathInFileName);
    const projects::ProjectFile ide(ini);

    EXPECT_EQ(tool->mainFile, m_dir.filePath("Pump.pas"));
    EXPECT_EQ(ide.mainFile(), tool->mainFile);
    EXPECT_EQ(tool->cpuName, QStringLiteral("mega328p"));
    EXPECT_EQ(ide.cpuName(), tool->cpuName);
    ASSERT_EQ(tool->units.size(), 1);
    EXPECT_EQ(tool->units.first().second, m_dir.filePath("lib/Valves.pas"));
    EXPECT_EQ(tool->unitPaths, QStringList{m_dir.filePath("lib")});
    EXPECT_EQ(tool->conditionals, QStringList{"TRACE"});
    EXPECT_EQ(tool->delimiters.nLeft, QStringLiteral("("));
    EXPECT_EQ(tool->delimiters.nRight, QStringLiteral(")"));
    EXPECT_EQ(tool->delimiters.tLeft, QStringLiteral(":"));
    EXPECT_EQ(ide.interrupts(), (QStringList{"OLD_A", "OLD_B"}));
}

// The compiler notes the compile date and the target's interrupts in the project; the IDE's store
// making the same edits must write the same bytes, and the IDE reads back what the compiler meant.
TEST_F(GoldenProject, theCompilersNoteIsWrittenAlikeAndReadByTheIde)
{
    const QStringList interrupts{"INT0", "TIMER1_OVF", "USART_RX"};
    const QByteArray expected = readBytes(golden("Pump.compiled.ppro"));
    ASSERT_FALSE(expected.isEmpty());

    const tools::Result recorded = tools::recordCompile(path(), 46000.5, interrupts);
    ASSERT_TRUE(recorded.ok) << recorded.message.toStdString();
    EXPECT_EQ(readBytes(path()), expected);

    TIniEditor ini(path(), TFileLocation::PathInFileName);
    const projects::ProjectFile ide(ini);
    EXPECT_EQ(ide.lastCompile(), 46000.5);
    EXPECT_EQ(ide.interrupts(), interrupts);

    QTemporaryDir other;
    const QString idePath = other.filePath("Pump.ppro");
    ASSERT_TRUE(QFile::copy(golden("Pump.ppro"), idePath));
    TIniEditor store(idePath, TFileLocation::PathInFileName);
    EXPECT_TRUE(store.WriteReal("MainParams", "LastCompile", 46000.5));
    EXPECT_TRUE(store.EraseSection("Interrupts"));
    EXPECT_TRUE(store.WriteInt("Interrupts", "count", int(interrupts.size())));
    for (int i = 0; i < interrupts.size(); ++i)
        EXPECT_TRUE(store.WriteStr("Interrupts", QString::number(i + 1), interrupts[i]));
    EXPECT_EQ(readBytes(idePath), expected);
}

TEST(SharedFormats, toolsReadTheIniValuesTheIdeReads)
{
    // Edge cases of the format both readers must agree on, in one small file.
    const QByteArray bytes = "[ram]\r\niDataStart = $100\r\niDataEnd=0x8FF\r\niDataStart=7\r\n; iUsrEnd=1\r\n"
                             "[EEPROM]\nEEpromEnd='1023'\n[RAM]\niUsrEnd=300\n";
    const tools::IniFile tool = tools::IniFile::fromBytes(bytes);
    QTemporaryDir dir;
    ASSERT_TRUE(writeText(dir.filePath("m.rept"), bytes));
    const TIniEditor ide(dir.filePath("m.rept"), TFileLocation::PathInFileName);
    const struct { const char* section; const char* key; int expected; } cases[] = {
        {"RAM", "iDataStart", 0x100}, // hex with "$", blanks around "=", the first of duplicates
        {"RAM", "iDataEnd", 0x8FF},   // hex with "0x"
        {"RAM", "iUsrEnd", -1},       // a comment, and a second section of the same name, do not count
        {"eeprom", "EEpromEnd", 1023}, // quotes, names in any case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tool.intValue(c.section, c.key, -1), c.expected) << c.key;
        EXPECT_EQ(ide.ReadInt(c.section, c.key, -1), c.expected) << c.key;
    }
}

// The memory report the compiler writes, read by the chart tool's reader and the IDE's report.
TEST(SharedFormats, bothSidesReadTheMemoryReport)
{
    const QString rept = QStringLiteral(QUARN_FIXTURES "/info/avr.rept");
    const tools::IniFile tool(rept);
    ASSERT_TRUE(tool.readError().isEmpty());
    const info::ProjectReport ide = info::ProjectReport::read(rept);
    EXPECT_EQ(tool.intValue("RAM", "iDataStart", -1), ide.iDataStart);
    EXPECT_EQ(tool.intValue("RAM", "iDataEnd", -1), ide.iDataEnd);
    EXPECT_EQ(tool.intValue("RAM", "iUsrEnd", -1), ide.iUsrEnd);
    EXPECT_EQ(tool.intValue("EEprom", "EEpromEnd", -1), ide.eepromEnd);
    EXPECT_EQ(tool.intValue("EEprom", "UsrEEpromEnd", -2), ide.usrEEpromEnd);
    EXPECT_GT(ide.iDataEnd, ide.iDataStart); // the fixture holds real figures
}

// The code part of the symbol file: the IDE's function sizes and the tools' routine addresses.
TEST(SharedFormats, bothSidesReadTheRoutinesOfTheSymbolFile)
{
    const QString symbols = QStringLiteral(QUARN_FIXTURES "/info/Blinky.u");
    const tools::ValueResult<tools::CodePart> tool = tools::readCodePart(symbols);
    ASSERT_TRUE(tool.ok()) << tool.message.toStdString();
    QStringList toolRows;
    for (const tools::CodeFunc& f : tool->funcs)
        toolRows << f.name + ' ' + QString::number(f.start, 16).toUpper().rightJustified(6, '0') + ' '
                + QString::number(qint64(f.end) - f.start + 2);
    QStringList ideRows;
    for (const QString& row : info::functionsFromSymbolFile(readBytes(symbols).split('\n')).mid(1)) {
        const QStringList w = row.split(' ', Qt::SkipEmptyParts); // name "addr:" address "size:" bytes
        ASSERT_EQ(w.size(), 5) << row.toStdString();
        ideRows << w[0] + ' ' + w[2] + ' ' + w[4];
    }
    ASSERT_FALSE(toolRows.isEmpty());
    toolRows.sort(Qt::CaseInsensitive);
    EXPECT_EQ(toolRows, ideRows);
}

// The error file holds the errors of a failed build, the unused report the notes of a clean one.
TEST(SharedFormats, theToolsWriteTheGoldenReportsAndTheIdeReadsThem)
{
    const struct {
        const char* goldenFile;
        tools::Diagnostic diagnostic;
        build::MessageClass cls;
    } lines[] = { // in the order of the golden files
        {"Pump.err", {"Pump.pas", 12, 5, tools::Severity::Error, "Unknown identifier Valve"}, build::MessageClass::Error},
        {"Pump.err", {"lib/Valves.pas", 3, 1, tools::Severity::Error, "Type mismatch"}, build::MessageClass::Error},
        {"Pump.unuv", {"Pump.pas", 4, 3, tools::Severity::Warning, "Result of function Speed is never set"},
         build::MessageClass::Warning},
        {"Pump.unuv", {"Pump.pas", 9, 7, tools::Severity::Hint, "local Var spare not used"}, build::MessageClass::Hint},
    };
    tools::DiagnosticList failed, clean;
    for (const auto& l : lines)
        (l.diagnostic.severity == tools::Severity::Error ? failed : clean).add(l.diagnostic);
    QTemporaryDir dir;
    const QString errorFile = dir.filePath("Pump.err");
    ASSERT_TRUE(failed.write(errorFile, tools::Delimiters{}).ok);
    EXPECT_EQ(readBytes(errorFile), readBytes(golden("Pump.err")));
    ASSERT_TRUE(clean.write(errorFile, tools::Delimiters{}).ok);
    EXPECT_EQ(readBytes(dir.filePath("Pump.unuv")), readBytes(golden("Pump.unuv")));
    EXPECT_TRUE(readBytes(errorFile).isEmpty());

    QHash<QString, QStringList> goldenLines;
    for (const char* name : {"Pump.err", "Pump.unuv"})
        goldenLines[name] = readLines(golden(name));
    for (const auto& l : lines) {
        ASSERT_FALSE(goldenLines[l.goldenFile].isEmpty());
        const QString line = goldenLines[l.goldenFile].takeFirst();
        const std::optional<build::ParsedErrorLine> ide = build::ParseErrorLine(line, build::ErrorDelimiters{});
        ASSERT_TRUE(ide.has_value()) << line.toStdString();
        EXPECT_EQ(ide->fileName, l.diagnostic.file);
        EXPECT_EQ(ide->line, l.diagnostic.line);
        EXPECT_EQ(ide->column, l.diagnostic.column);
        EXPECT_EQ(ide->cls, l.cls);
        EXPECT_TRUE(ide->message.endsWith(l.diagnostic.text)) << ide->message.toStdString();
    }
}

} // namespace
