#include "info/LedgerChart.h"

#include <cmath>

namespace info {
namespace {

constexpr Memory kMemories[] = {Memory::Flash, Memory::Ram, Memory::Eeprom};

QString memoryName(Memory m)
{
    return m == Memory::Flash ? QStringLiteral("Flash") : m == Memory::Ram ? QStringLiteral("RAM") : QStringLiteral("EEPROM");
}

// A round upper end for a byte axis: 1, 2 or 5 times a power of ten.
double niceTop(double v)
{
    if (v <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= v)
            return step * power;
    }
    return 10 * power;
}

// A per-cent axis that shows small figures and the budget line apart, at most 100.
double percentTop(double v)
{
    for (double step : {10.0, 20.0, 25.0, 50.0}) {
        if (step >= v)
            return step;
    }
    return 100;
}

QString figureText(const LedgerRow& row, Memory m)
{
    if (const std::optional<double> p = row.percent(m))
        return QString::number(*p, 'f', 1) + QLatin1Char('%');
    return QString::number(row.used(m)) + QStringLiteral(" bytes");
}

} // namespace

bool ChartSeries::empty() const
{
    for (const std::optional<double>& v : values) {
        if (v)
            return false;
    }
    return true;
}

LedgerChart ledgerChart(const QList<LedgerRow>& rows, int budget, int maxBuilds)
{
    LedgerChart chart;
    const QList<LedgerRow> shown = rows.mid(qMax<qsizetype>(0, rows.size() - qMax(1, maxBuilds)));
    // Per cent only when every known figure can be put in per cent; one axis, one unit.
    for (const LedgerRow& r : shown) {
        chart.builds.append(r.build);
        for (Memory m : kMemories) {
            if (r.used(m) >= 0 && !r.percent(m))
                chart.percent = false;
        }
    }
    double highest = 0;
    for (Memory m : kMemories) {
        ChartSeries s{m, memoryName(m), {}};
        for (const LedgerRow& r : shown) {
            std::optional<double> v;
            if (r.used(m) >= 0)
                v = chart.percent ? r.percent(m) : std::optional<double>(double(r.used(m)));
            if (v)
                highest = qMax(highest, *v);
            s.values.append(v);
        }
        if (!s.empty())
            chart.series.append(s);
    }
    if (chart.percent) {
        if (budget > 0)
            chart.budgetLine = double(budget);
        // Some room above the highest figure and the budget line.
        chart.top = percentTop(qMax(highest, chart.budgetLine.value_or(0)) * 1.1);
    } else {
        chart.top = niceTop(highest);
    }
    return chart;
}

QString latestFiguresText(const QList<LedgerRow>& rows)
{
    if (rows.isEmpty())
        return {};
    const LedgerRow& last = rows.last();
    QStringList parts;
    for (Memory m : kMemories) {
        if (last.used(m) >= 0)
            parts << memoryName(m) + QLatin1Char(' ') + figureText(last, m);
    }
    return QStringLiteral("Build %1: ").arg(last.build) + parts.join(QStringLiteral(", "));
}

} // namespace info
