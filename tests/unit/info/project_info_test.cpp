/*
 * Checks how compiler outputs become the texts of the project information window and its lists.
 * buildInfoView combines a ProjectHistory, FlashFigures and a ProjectReport read from a fixture
 * `.rept` file into one ProjectInfoView of ready-made strings. The small formatters (registers,
 * clock, UART) are checked on their own, each through a table of cases. The list builders turn an
 * optimiser report, a symbol file or a symbol table into lines. projectFunctions and projectMemory
 * find those files beside the project and report which file is missing.
 */
#include "info/InfoLists.h"
#include "info/ProjectInfoView.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace info;

namespace {

// QUARN_FIXTURES is a string literal from the build; joining it to "/info/" gives the folder the
// fixture files are read from.
const QString kFixtures = QStringLiteral(QUARN_FIXTURES "/info/");

// Text mode turns CRLF into LF before splitting, and blank lines are dropped. A missing fixture
// fails the test through EXPECT but still yields an empty list.
QStringList fileLines(const QString& name)
{
    QFile f(kFixtures + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// 1500 used bytes is $005DC. The third section is all zero and so is left out of the view. The
// loop adds S3..S32, which makes 33 entries in all; of the first 18 (up to S17), only the 17
// non-empty ones get a grid row.
FlashFigures sampleFlash()
{
    FlashFigures f;
    f.available = 32768;
    f.used = 1500;
    f.sections = {{"Vector Table", 0, 0x53, 0x54}, {"Code", 0x54, 0x5DB, 0x588}, {"Unused", 0, 0, 0}};
    for (int i = 3; i < 33; ++i)
        f.sections.append({QStringLiteral("S%1").arg(i), i * 0x100, i * 0x100 + 1, 2});
    return f;
}

ProjectHistory sampleHistory() { return {"Blinky", "ATmega328P", 7, 0, 0}; }

// The system registers are R0..sysEnd plus (dataEnd+1)..R31, the available ones are
// (sysEnd+1)..dataEnd, and the used ones are usrStart..usrEnd. A range whose end lies before its
// start reads "none", e.g. usrStart 4 with usrEnd 3, or sysEnd 15 equal to dataEnd 15.
TEST(ProjectInfoView, RegisterTexts)
{
    struct Case {
        int sysEnd, dataEnd, usrStart, usrEnd;
        const char *system, *available, *used;
    } cases[] = {
        {1, 15, 2, 5, "R0..R1 and R16..R31", "R2..R15", "R2..R5"},
        {1, 15, 0, -1, "R0..R1 and R16..R31", "R2..R15", "none"}, // "UsrEnd" absent
        {14, 20, 4, 3, "R0..R14 and R21..R31", "R15..R20", "none"},
        {15, 15, 2, 2, "R0..R15 and R16..R31", "none", "R2..R2"},
    };
    for (const Case& c : cases) {
        ProjectReport r;
        r.sysEnd = c.sysEnd;
        r.dataEnd = c.dataEnd;
        r.usrStart = c.usrStart;
        r.usrEnd = c.usrEnd;
        const ProjectInfoView v = buildInfoView(sampleHistory(), sampleFlash(), r);
        EXPECT_EQ(v.registersSystem, c.system);
        EXPECT_EQ(v.registersAvailable, c.available) << c.sysEnd;
        EXPECT_EQ(v.registersUsed, c.used) << c.usrEnd;
    }
}

// Below 1 MHz the text is in kHz, otherwise in MHz, always with three decimals; so 999999 gives
// "999.999kHz" and 1000000 gives "1.000MHz".
TEST(ProjectInfoView, ClockTexts)
{
    const std::pair<qint64, const char*> cases[] = {
        {16000000, "16.000MHz"}, {32768, "32.768kHz"}, {1000000, "1.000MHz"}, {999999, "999.999kHz"}, {0, "0.000kHz"}};
    for (const auto& [hz, text] : cases)
        EXPECT_EQ(clockText(hz), text) << hz;
}

// A warning is raised only when the error magnitude is above 3.0: 3.5 and -3.01 warn, 3.0 does
// not. A rate of zero or below shows "---" with no error text and no warning, whatever the error
// value.
TEST(ProjectInfoView, UartTexts)
{
    struct Case {
        int rate;
        double err;
        const char *rateText, *errText;
        bool warn;
    } cases[] = {
        {115200, 3.5, "115200Bd", "3.50%err", true},
        {57600, -2.0, "57600Bd", "-2.00%err", false},
        {9600, -3.01, "9600Bd", "-3.01%err", true},
        {9600, 3.0, "9600Bd", "3.00%err", false},
        {0, 9.9, "---", "", false},
        {-1, 0, "---", "", false},
    };
    for (const Case& c : cases) {
        const UartText t = avrUartText(1, {c.rate, c.err});
        EXPECT_EQ(t.label, "UART 1");
        EXPECT_EQ(t.rate, c.rateText) << c.rate;
        EXPECT_EQ(t.error, c.errText) << c.err;
        EXPECT_EQ(t.warn, c.warn) << c.err;
    }
    // On XMEGA a rate of 0 means the UART runs as MSPI and -1 means unused; index 5 carries the
    // label "UART E1".
    const std::pair<int, const char*> xmega[] = {{-1, "---"}, {0, "MSPI"}, {19200, "19200Bd"}};
    for (const auto& [rate, text] : xmega) {
        const UartText t = xmegaUartText(5, rate);
        EXPECT_EQ(t.label, "UART E1");
        EXPECT_EQ(t.rate, text);
        EXPECT_FALSE(t.warn);
    }
}

// Flash figures are five-digit hex: 32768 is $08000, and 32768 - 1500 = 31268 is $07A24. Kilobytes
// are truncated (31268/1024 = 30.5 gives 30kB), while per cent is rounded (1500/32768 = 4.6 gives
// 5%).
TEST(ProjectInfoView, FiguresFromAnAvrReport)
{
    const ProjectInfoView v = buildInfoView(sampleHistory(), sampleFlash(), ProjectReport::read(kFixtures + "avr.rept"));
    EXPECT_EQ(v.caption, "Project information [Blinky] [ATmega328P] [build: 7]");

    EXPECT_EQ(v.flashTitle, "Flash used ");
    EXPECT_EQ(QStringList({v.flashAvailable, v.flashUsed, v.flashFree}), QStringList({"$08000", "$005DC", "$07A24"}));
    EXPECT_EQ(QStringList({v.flashAvailableKb, v.flashUsedKb, v.flashFreeKb}), QStringList({"32kB", "1kB", "30kB"}));
    EXPECT_EQ(v.flashUsedPercent, "5%");
    EXPECT_EQ(v.flashFreePercent, "95%");
    // Empty sections are left out; only the first 18 table entries have a place in the grid.
    ASSERT_EQ(v.sectionRows.size(), 17);
    // The section size is shown in decimal: 0x588 is 1416.
    EXPECT_EQ(v.sectionRows.at(1), QStringList({"Code", "$00054", "$005DB", "1416"}));
    EXPECT_EQ(v.sectionRows.last().first(), "S17");

    // EEPROM and RAM sizes are four-digit hex; 256 used out of 1024 gives 25% used and 75% free.
    EXPECT_EQ(v.eeprom.sizeHex, "$0400");
    EXPECT_EQ(v.eeprom.usedDec, "256");
    EXPECT_EQ(v.eeprom.freeDec, "768");
    EXPECT_EQ(v.eeprom.usedPercent, "25%");
    EXPECT_EQ(v.eeprom.freePercent, "75%");
    EXPECT_EQ(v.internalRam.sizeDec, "2048");
    EXPECT_EQ(v.internalRam.usedHex, "$0200");
    EXPECT_EQ(v.internalRam.freeDec, "1536");
    EXPECT_TRUE(v.showExternalRam);
    EXPECT_EQ(v.externalRam.sizeHex, "$8000");
    EXPECT_EQ(v.externalRam.usedDec, "1024");
    // 1024 out of 32768 is 3.1%, shown rounded as 3%.
    EXPECT_EQ(v.externalRam.usedPercent, "3%");

    EXPECT_EQ(v.clock, "16.000MHz");
    EXPECT_FALSE(v.xmega);
    ASSERT_EQ(v.uarts.size(), 4);
    EXPECT_EQ(v.uarts.at(0).error, "0.16%err");
    EXPECT_TRUE(v.uarts.at(1).warn);
    EXPECT_FALSE(v.uarts.at(2).warn);
    EXPECT_EQ(v.uarts.at(3).rate, "---");
}

// The XMEGA fixture gives eight UARTs and four DMA flags instead of the AVR's four UARTs.
TEST(ProjectInfoView, FiguresFromAnXMegaReport)
{
    const ProjectInfoView v = buildInfoView(sampleHistory(), sampleFlash(), ProjectReport::read(kFixtures + "xmega.rept"));
    EXPECT_TRUE(v.xmega);
    EXPECT_FALSE(v.showExternalRam); // no "xDataStart"
    EXPECT_EQ(v.clock, "32.000MHz");
    EXPECT_EQ(v.periphClock2, "32.768kHz");
    EXPECT_EQ(v.periphClock4, "2.000MHz");
    ASSERT_EQ(v.uarts.size(), 8);
    EXPECT_EQ(v.uarts.at(0).rate, "9600Bd");
    EXPECT_EQ(v.uarts.at(1).rate, "---");
    EXPECT_EQ(v.uarts.at(3).rate, "MSPI");
    EXPECT_EQ(v.dmaUsed, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(v.eeprom.usedDec, "0"); // "UsrEEpromEnd" absent
    EXPECT_EQ(v.eeprom.freePercent, "100%");
}

// With no report file, the sizes fall back to 1, so the percentages come out as 0% and nothing is
// divided by zero. bootApplication adds the bracketed tag to the flash title.
TEST(ProjectInfoView, MissingReportShowsDefaultsWithoutDividingByZero)
{
    FlashFigures flash = sampleFlash();
    flash.bootApplication = true;
    const ProjectInfoView v = buildInfoView(sampleHistory(), flash, ProjectReport::read(kFixtures + "none.rept"));
    EXPECT_EQ(v.flashTitle, "Flash used [Boot Application]");
    EXPECT_EQ(v.registersUsed, "none");
    EXPECT_EQ(v.eeprom.sizeDec, "1");
    EXPECT_EQ(v.externalRam.usedPercent, "0%");
    EXPECT_EQ(v.uarts.at(0).rate, "---");
    EXPECT_FALSE(FlashFigures{}.usable());
}

// Names are padded to 32 columns, and the before-value to 9, so " -> " starts at column 41. A
// REMOVED entry counts its whole before-size towards the total.
TEST(ProjectLists, OptimiserReportInColumnsWithTheTotal)
{
    const QStringList out = functionsFromOptimiser(fileLines("Blinky.opt"));
    const QStringList expected = {
        ">>>>>>> Project Procedures and Functions optimised [bytes] <<<<<<<<",
        "Main                            120       -> 98",
        "Leds.Toggle                     40        -> REMOVED",
        "Init                            abc       -> 20",
        "Delay                           30        -> xyz",
        "LongProcedureNameThatIsLong     2000      -> 1500",
        ">>>>>>> Optimiser removed total <<<<<<<<",
        "        542 bytes", // 22 + 40 - 20 (before not a number) + 0 (after not a number) + 500
    };
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.at(1).indexOf("120"), 32);
    EXPECT_EQ(out.at(1).indexOf(" -> "), 41);
}

// Routines are sorted by name. The address is shown as six hex digits and the size in decimal.
TEST(ProjectLists, RoutinesFromTheSymbolFileSortedWithSizes)
{
    QList<QByteArray> lines;
    for (const QString& l : fileLines("Blinky.u"))
        lines << l.toLatin1();
    const QStringList expected = {
        ">>>>>>> Project Procedures and Functions [bytes] <<<<<<<<",
        "Delay                            addr: 000040    size: 18",
        "Main                             addr: 0000A0    size: 82",
        "Toggle                           addr: 000060    size: 32",
    };
    EXPECT_EQ(functionsFromSymbolFile(lines), expected);
}

// EEPROM entries come first under their own header, then a blank line (the empty name), then the
// RAM header and the RAM entries.
TEST(ProjectLists, SymbolTableByMemoryAndAddress)
{
    const QStringList out = memoryFromSymbolTable(fileLines("Blinky.sym"));
    QStringList names;
    for (const QString& l : out)
        names << l.section(' ', 0, 0);
    EXPECT_EQ(names, QStringList({">>>>>>>", "Serial", "Calib", "", ">>>>>>>", "Short", "Flags", "Counter", "Table"}));
    EXPECT_EQ(out.at(0), ">>>>>>> EEprom vars and const <<<<<<<<");
    EXPECT_EQ(out.at(4), ">>>>>>> Variables in RAM <<<<<<<<");
    EXPECT_TRUE(out.contains(fileLines("Blinky.sym").at(0))); // lines as they stand
}

// Each function names the file it could not find: the `.u` file for functions, the `.sym` file for
// memory.
TEST(ProjectLists, FilesBesideTheProject)
{
    QTemporaryDir dir;
    const QString main = dir.filePath("Blinky.pas");
    const QString project = dir.filePath("Blinky.ppro");

    // Neither ".opt" nor ".u" nor ".sym": a message naming the file, no list.
    const auto noFunctions = projectFunctions(main);
    ASSERT_FALSE(noFunctions.ok());
    EXPECT_TRUE(noFunctions.message.contains("Blinky.u"));
    const auto noMemory = projectMemory(project);
    ASSERT_FALSE(noMemory.ok());
    EXPECT_TRUE(noMemory.message.contains("Blinky.sym"));

    // The symbol file, then the optimiser report when there is one.
    ASSERT_TRUE(QFile::copy(kFixtures + "Blinky.u", dir.filePath("Blinky.u")));
    auto functions = projectFunctions(main);
    ASSERT_TRUE(functions.ok());
    EXPECT_EQ(functions->first(), ">>>>>>> Project Procedures and Functions [bytes] <<<<<<<<");
    // The optimiser report is found even though its name differs in case (BLINKY.OPT). Once
    // present, it replaces the symbol-file list, which is why the last line becomes its total.
    ASSERT_TRUE(QFile::copy(kFixtures + "Blinky.opt", dir.filePath("BLINKY.OPT")));
    functions = projectFunctions(main);
    ASSERT_TRUE(functions.ok());
    EXPECT_EQ(functions->last(), "        542 bytes");

    ASSERT_TRUE(QFile::copy(kFixtures + "Blinky.sym", dir.filePath("Blinky.sym")));
    const auto memory = projectMemory(project);
    ASSERT_TRUE(memory.ok());
    EXPECT_EQ(memory->size(), 9);
}

} // namespace
