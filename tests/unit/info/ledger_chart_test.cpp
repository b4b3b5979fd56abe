// What the ledger chart draws: per cent when sizes are known, else bytes on a round axis; the
// budget line only in per cent; memories never known left out; the latest figures as text.
#include "info/LedgerChart.h"

#include <gtest/gtest.h>

using namespace info;

namespace {

LedgerRow row(int build, qint64 flashUsed, qint64 flashSize, qint64 ramUsed = -1, qint64 ramSize = -1)
{
    LedgerRow r;
    r.build = build;
    r.time = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    r.flashUsed = flashUsed;
    r.flashSize = flashSize;
    r.ramUsed = ramUsed;
    r.ramSize = ramSize;
    return r;
}

TEST(LedgerChart, PercentWhenEverySizeIsKnown)
{
    const LedgerChart c = ledgerChart({row(1, 500, 1000, 10, 100), row(2, 600, 1000, 20, 100)}, 80);
    EXPECT_TRUE(c.percent);
    EXPECT_EQ(c.builds, QList<int>({1, 2}));
    ASSERT_EQ(c.series.size(), 2); // EEPROM never known
    EXPECT_EQ(c.series[0].name, QString("Flash"));
    EXPECT_EQ(c.series[0].values, QList<std::optional<double>>({50.0, 60.0}));
    EXPECT_EQ(c.series[1].values, QList<std::optional<double>>({10.0, 20.0}));
    EXPECT_EQ(c.top, 100);
    EXPECT_EQ(c.budgetLine, std::optional<double>(80.0));
    EXPECT_EQ(c.unit(), QString("%"));
}

TEST(LedgerChart, PercentAxisLeavesRoomAboveFiguresAndBudget)
{
    const struct {
        qint64 flashUsed;
        int budget;
        double top;
    } cases[] = {
        {84, 0, 10},   // 8.4 % and no budget
        {84, 20, 25},  // the budget line decides
        {95, 0, 20},   // 9.5 % plus room
        {300, 40, 50},
        {950, 0, 100},
        {1000, 100, 100}, // never above 100
    };
    for (const auto& c : cases)
        EXPECT_EQ(ledgerChart({row(1, c.flashUsed, 1000)}, c.budget).top, c.top) << c.flashUsed << " / " << c.budget;
}

TEST(LedgerChart, BytesWhenASizeIsMissing)
{
    const LedgerChart c = ledgerChart({row(1, 500, 1000), row(2, 1300, -1), row(3, -1, -1, 70, 100)}, 80);
    EXPECT_FALSE(c.percent);
    EXPECT_FALSE(c.budgetLine.has_value()); // a per-cent budget has no place on a byte axis
    EXPECT_EQ(c.top, 2000);
    ASSERT_EQ(c.series.size(), 2);
    EXPECT_EQ(c.series[0].values, QList<std::optional<double>>({500.0, 1300.0, std::nullopt}));
    EXPECT_EQ(c.series[1].values, QList<std::optional<double>>({std::nullopt, std::nullopt, 70.0}));
}

TEST(LedgerChart, OnlyTheLastBuildsAreShown)
{
    QList<LedgerRow> rows;
    for (int b = 1; b <= 100; ++b)
        rows << row(b, b, 1000);
    const LedgerChart c = ledgerChart(rows, 0, 60);
    ASSERT_EQ(c.builds.size(), 60);
    EXPECT_EQ(c.builds.first(), 41);
    EXPECT_EQ(c.builds.last(), 100);
    EXPECT_FALSE(c.budgetLine.has_value());
    EXPECT_TRUE(ledgerChart({}, 50).series.isEmpty());
}

TEST(LedgerChart, LatestFigures)
{
    EXPECT_EQ(latestFiguresText({}), QString());
    EXPECT_EQ(latestFiguresText({row(1, 1, 2), row(7, 1234, 131072, 300, -1)}),
              QString("Build 7: Flash 0.9%, RAM 300 bytes"));
}

} // namespace
