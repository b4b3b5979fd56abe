// The memory ledger: rows written and read back, damaged rows passed over, earlier rows kept when
// appending (also when a write fails), the figures of a build, and the flash budget warning once
// per crossing.
#include "info/BuildLedger.h"
#include "kit/AtomicFile.h"
#include "kit/TIniEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace info;

namespace {

// This is the fixed base time of every row; fullRow adds one minute per build number to it.
const QDateTime kTime(QDate(2026, 12, 13), QTime(14, 30, 5));

// Sets every figure, so the row needs no unknown field; build 3, for example, is stamped three
// minutes after kTime.
LedgerRow fullRow(int build, qint64 flashUsed)
{
    LedgerRow r;
    r.build = build;
    r.time = kTime.addSecs(build * 60);
    r.flashUsed = flashUsed;
    r.flashSize = 131072;
    r.ramUsed = 120;
    r.ramSize = 4096;
    r.eepromUsed = 0;
    r.eepromSize = 4096;
    return r;
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty instead
// of failing here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns only from this helper on failure, so the calling test carries on.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Only the available and used figures are set; every other field keeps its default.
FlashFigures flashOf(qint64 available, qint64 used)
{
    FlashFigures f;
    f.available = available;
    f.used = used;
    return f;
}

// Three shapes of row must read back equal: one with every figure, one with only flash, and one
// whose RAM use is 0. The last shows that zero is kept apart from an unset field. Unset fields are
// written as empty fields, which keeps eight fields per line.
TEST(BuildLedger, RowsSurviveTheirLine)
{
    LedgerRow flashOnly;
    flashOnly.build = 7;
    flashOnly.time = kTime;
    flashOnly.flashUsed = 1500;
    LedgerRow reportOnly;
    reportOnly.build = 0;
    reportOnly.time = kTime;
    reportOnly.ramUsed = 0;
    reportOnly.ramSize = 2048;
    for (const LedgerRow& row : {fullRow(3, 4242), flashOnly, reportOnly}) {
        const QByteArray line = ledgerLine(row);
        ASSERT_TRUE(line.endsWith('\n'));
        // The trailing line break is cut off before parsing, because parseLedgerLine takes one
        // line without its break.
        const std::optional<LedgerRow> back = parseLedgerLine(QString::fromLatin1(line.chopped(1)));
        ASSERT_TRUE(back.has_value()) << line.constData();
        EXPECT_EQ(*back, row) << line.constData();
    }
    EXPECT_EQ(ledgerLine(flashOnly), QByteArray("7,2026-12-13T14:30:05,1500,,,,,\n"));
}

// Accepted lines may end in "\r", have spaces around fields, and leave figures empty. A line is
// refused for a wrong field count, an incomplete or impossible time, or a number that is negative,
// hex or too large.
TEST(BuildLedger, MalformedLinesAreRefused)
{
    const struct {
        const char* line;
        bool good;
    } cases[] = {
        {"5,2026-12-13T14:30:05,1,2,3,4,5,6", true},
        {"5,2026-12-13T14:30:05,1,2,3,4,5,6\r", true}, // saved on Windows
        {" 5 , 2026-12-13T14:30:05 ,1,,,,, ", true},
        {"5,2026-12-13T14:30:05,1,2,3,4,5", false},     // a field short
        {"5,2026-12-13T14:30:05,1,2,3,4,5,6,7", false}, // a field too many
        {"5,2026-12-13T14:30,1,2,3,4,5,6", false},      // time without seconds
        {"5,yesterday,1,2,3,4,5,6", false},
        {"-1,2026-12-13T14:30:05,1,2,3,4,5,6", false},
        {"x,2026-12-13T14:30:05,1,2,3,4,5,6", false},
        {"5,2026-12-13T14:30:05,1,2,-3,4,5,6", false},
        {"5,2026-12-13T14:30:05,1,2,3,4,5,0x10", false},
        {"5,2026-12-13T14:30:05,1,2,3,4,5,99999999999999999", false}, // no device is that large
        {"5,2026-12-13T14:30:05,1,2,3,4,5,99999999999999999999999", false},
        {"5,2026-13-40T14:30:05,1,2,3,4,5,6", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLedgerLine(QString::fromLatin1(c.line)).has_value(), c.good) << c.line;
}

// Only the last suffix is replaced, so the dots inside the project name stay as they are.
TEST(BuildLedger, AppendKeepsEarlierBytesAndReadingSkipsDamage)
{
    QTemporaryDir dir;
    const QString path = ledgerPathFor(dir.filePath("My.Project.ppro"));
    EXPECT_EQ(path, dir.filePath("My.Project.ledger.csv"));

    // A new file gets the header line first, then the row.
    ASSERT_TRUE(appendToLedger(path, fullRow(1, 1000)));
    EXPECT_EQ(fileBytes(path), QByteArray(kLedgerHeader) + '\n' + ledgerLine(fullRow(1, 1000)));

    // Someone edited the file: a damaged row in the middle and a last line without its break.
    const QByteArray edited = fileBytes(path) + "garbage,,\n\n2,2026-12-13T14:32:05,2000,131072,,,,";
    writeBytes(path, edited);
    // The append must leave every edited byte as it was, and add the missing line break before the
    // new row.
    ASSERT_TRUE(appendToLedger(path, fullRow(3, 3000)));
    const QByteArray after = fileBytes(path);
    EXPECT_TRUE(after.startsWith(edited)) << after.constData();
    EXPECT_TRUE(after.endsWith("\n" + ledgerLine(fullRow(3, 3000)))) << after.constData();

    // Only the "garbage" line counts as skipped; neither the blank line nor the header does. In
    // row 2, the empty RAM field reads back as -1.
    const ValueResult<Ledger> ledger = readLedger(path);
    ASSERT_TRUE(ledger.ok()) << ledger.message.toStdString();
    ASSERT_EQ(ledger->rows.size(), 3);
    EXPECT_EQ(ledger->skipped, 1);
    EXPECT_EQ(ledger->rows[0], fullRow(1, 1000));
    EXPECT_EQ(ledger->rows[1].build, 2);
    EXPECT_EQ(ledger->rows[1].ramUsed, -1);
    EXPECT_EQ(ledger->rows[2], fullRow(3, 3000));

    // A missing ledger is empty, not an error.
    const ValueResult<Ledger> none = readLedger(dir.filePath("none.ledger.csv"));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->rows.isEmpty());
}

TEST(BuildLedger, AFailedWriteLeavesTheLedgerAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("P.ledger.csv");
    ASSERT_TRUE(appendToLedger(path, fullRow(1, 1000)));
    const QByteArray before = fileBytes(path);
    // The hook answers true for every step except the one named "fsync". It is cleared again
    // before the checks, so later writes in the process are not affected.
    kit::setAtomicWriteFaultForTesting([](const char* step, const QString&) { return QByteArray(step) != "fsync"; });
    const Result r = appendToLedger(path, fullRow(2, 2000));
    kit::setAtomicWriteFaultForTesting({});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(fileBytes(path), before);
}

// RAM used is iUsrEnd - iDataStart = 300 - 256 = 44, and RAM size is 4351 - 256 + 1 = 4096. EEPROM
// used is 15 + 1 = 16, and EEPROM size is 4095 + 1 = 4096.
TEST(BuildLedger, FiguresComeFromTheSymbolsAndTheReport)
{
    QTemporaryDir dir;
    const QString rept = dir.filePath("Main.rept");
    writeBytes(rept, "[RAM]\niDataStart=256\niDataEnd=4351\niUsrEnd=300\n[EEprom]\nUsrEEpromEnd=15\nEEpromEnd=4095\n");

    const LedgerRow both = measureBuild(4, kTime, flashOf(131072, 1500), rept);
    EXPECT_EQ(both.flashUsed, 1500);
    EXPECT_EQ(both.flashSize, 131072);
    EXPECT_EQ(both.ramUsed, 44);
    EXPECT_EQ(both.ramSize, 4096);
    EXPECT_EQ(both.eepromUsed, 16);
    EXPECT_EQ(both.eepromSize, 4096);
    EXPECT_NEAR(*both.percent(Memory::Ram), 44 * 100.0 / 4096, 1e-9);

    // No report: only flash. No symbol file either: nothing to record.
    const LedgerRow flashOnly = measureBuild(4, kTime, flashOf(131072, 1500), dir.filePath("none.rept"));
    // Without a report, RAM and EEPROM stay at -1, and their percentage is then an empty optional.
    EXPECT_EQ(flashOnly.ramUsed, -1);
    EXPECT_EQ(flashOnly.eepromSize, -1);
    EXPECT_FALSE(flashOnly.percent(Memory::Eeprom).has_value());
    EXPECT_FALSE(measureBuild(4, kTime, FlashFigures{}, dir.filePath("none.rept")).hasFigures());

    // A report without EEPROM or RAM bounds leaves those unknown rather than 1 byte large.
    writeBytes(rept, "[CPU]\nClock=8000000\n");
    // The report has no RAM or EEPROM bounds and no flash figures are given, so the row has
    // nothing to record.
    const LedgerRow bare = measureBuild(4, kTime, FlashFigures{}, rept);
    EXPECT_FALSE(bare.hasFigures());
}

// A warning is given only when the current figure is above the budget while the previous one was
// at or below it, or unknown. A budget of 0 turns the check off, and an unknown current figure
// never warns.
TEST(BuildLedger, BudgetCrossing)
{
    const std::optional<double> none;
    const struct {
        std::optional<double> previous, current;
        int budget;
        bool warns;
    } cases[] = {
        {50.0, 85.0, 80, true},  // goes above
        {85.0, 90.0, 80, false}, // stays above
        {80.0, 80.5, 80, true},  // at the budget counts as within
        {70.0, 80.0, 80, false},
        {none, 85.0, 80, true},  // first build already above
        {50.0, 85.0, 0, false},  // no budget
        {50.0, none, 80, false}, // flash size unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(crossesBudget(c.previous, c.current, c.budget), c.warns)
            << c.previous.value_or(-1) << " -> " << c.current.value_or(-1) << " / " << c.budget;
}

TEST(BuildLedger, ASeriesOfBuildsWarnsOncePerCrossing)
{
    QTemporaryDir dir;
    TIniEditor project(dir.filePath("P.ppro"), TFileLocation::PathInFileName);
    ASSERT_TRUE(project.WriteStr("MainParams", "MainFile", "P.pas"));
    // An unset budget reads 0; the kWholeFlash fallback turns that into 100. A stored 0 still
    // reads 0 with the fallback, so "none" stays apart from "unset".
    EXPECT_EQ(readFlashBudget(project), 0);
    EXPECT_EQ(readFlashBudget(project, kWholeFlash), 100); // a known device: its whole flash
    ASSERT_TRUE(writeFlashBudget(project, 80));
    EXPECT_EQ(readFlashBudget(project, kWholeFlash), 80);
    ASSERT_TRUE(writeFlashBudget(project, 0)); // "none" chosen stays none
    EXPECT_EQ(readFlashBudget(project, kWholeFlash), 0);
    ASSERT_TRUE(writeFlashBudget(project, 80));

    // With 1000 bytes available, these are 50, 85, 90, 70, 82 and 81 per cent. Warnings fall on 85
    // (up from 50) and 82 (up from 70); 90 and 81 were above the budget already.
    const qint64 used[] = {500, 850, 900, 700, 820, 810};
    const bool warns[] = {false, true, false, false, true, false};
    for (int i = 0; i < 6; ++i) {
        // The ledger path follows the main file, P.pas, giving the P.ledger.csv read below.
        const LedgerUpdate u = recordBuild(project, dir.filePath("P.pas"), i + 1, kTime.addSecs(i), flashOf(1000, used[i]));
        EXPECT_TRUE(u.recorded) << u.written.message.toStdString();
        EXPECT_EQ(u.budget, 80);
        EXPECT_EQ(u.crossedBudget, warns[i]) << "build " << i + 1;
    }
    const ValueResult<Ledger> ledger = readLedger(dir.filePath("P.ledger.csv"));
    ASSERT_TRUE(ledger.ok());
    ASSERT_EQ(ledger->rows.size(), 6);
    EXPECT_EQ(ledger->rows.last().flashUsed, 810);

    // A build without any figures writes nothing.
    const LedgerUpdate empty = recordBuild(project, dir.filePath("P.pas"), 7, kTime, FlashFigures{});
    // Without any figures, recorded is false and the file keeps its six rows.
    EXPECT_FALSE(empty.recorded);
    EXPECT_EQ(readLedger(dir.filePath("P.ledger.csv"))->rows.size(), 6);

    // The percentage is rounded to one decimal: 82.04 shows as 82.0.
    EXPECT_EQ(budgetWarning(82.04, 80), QString("Flash use 82.0% is above the budget of 80%"));
    // A stored 250 reads back limited to 100.
    ASSERT_TRUE(writeFlashBudget(project, 250));
    EXPECT_EQ(readFlashBudget(project), 100);
}

} // namespace
