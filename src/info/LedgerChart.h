#pragma once
// What the ledger chart of the project information draws: per memory one value per build, in
// per cent of the device's size when every shown figure has its size, else in bytes.
#include "info/BuildLedger.h"

#include <QList>
#include <QString>
#include <optional>

namespace info {

struct ChartSeries {
    Memory memory = Memory::Flash;
    QString name;                         // "Flash", "RAM", "EEPROM"
    QList<std::optional<double>> values;  // one per build; nothing where the figure is unknown
    bool empty() const;
};

struct LedgerChart {
    bool percent = true;
    QList<int> builds;          // build numbers along the axis
    QList<ChartSeries> series;  // flash, RAM, EEPROM; a memory never known is left out
    double top = 100;           // upper end of the value axis (10, 20, 25, 50 or 100 in per cent)
    std::optional<double> budgetLine; // the flash budget, in percent charts only
    QString unit() const { return percent ? QStringLiteral("%") : QStringLiteral("bytes"); }
};

// The last `maxBuilds` rows of the ledger.
LedgerChart ledgerChart(const QList<LedgerRow>& rows, int budget, int maxBuilds = 60);

// "Build 12: flash 1.2%, RAM 3.0%, EEPROM 0.4%" (bytes where sizes are unknown); empty without rows.
QString latestFiguresText(const QList<LedgerRow>& rows);

} // namespace info
