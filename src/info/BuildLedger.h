#pragma once
// The memory ledger of a project: after each successful make one row with the build number, the
// time and the flash, RAM and EEPROM figures goes to "<project>.ledger.csv" beside the project
// file, so that the project information can chart memory use over builds. An optional flash
// budget (per cent, in the project file) warns once when a build goes above it.
#include "info/ProjectInfoView.h"
#include "kit/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class TIniEditor;

namespace info {

enum class Memory { Flash, Ram, Eeprom };

// One build. A figure the project had no source for is -1.
struct LedgerRow {
    int build = 0;
    QDateTime time;
    qint64 flashUsed = -1, flashSize = -1;
    qint64 ramUsed = -1, ramSize = -1;
    qint64 eepromUsed = -1, eepromSize = -1;

    qint64 used(Memory m) const;
    qint64 size(Memory m) const;
    // Share of the device's memory in per cent; nothing when used or size is unknown.
    std::optional<double> percent(Memory m) const;
    bool hasFigures() const;
    friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

extern const char* const kLedgerHeader; // first line of the file, without line break

// "<folder>/<project base name>.ledger.csv".
QString ledgerPathFor(const QString& projectFile);

// Flash from the symbol reader's figures, internal RAM and EEPROM from the report file
// (main file + ".rept") when it exists.
LedgerRow measureBuild(int build, const QDateTime& time, const FlashFigures& flash, const QString& reptPath);

QByteArray ledgerLine(const LedgerRow& row); // with its line break
// Nothing for a malformed line (wrong field count, bad number or time).
std::optional<LedgerRow> parseLedgerLine(QStringView line);

struct Ledger {
    QList<LedgerRow> rows; // in file order
    int skipped = 0;       // malformed lines passed over
};
// A missing file is an empty ledger.
ValueResult<Ledger> readLedger(const QString& path);
// Adds one row; earlier rows are kept byte for byte and the file is replaced atomically.
Result appendToLedger(const QString& path, const LedgerRow& row);

// The flash budget: section "Ledger", key "FlashBudget", per cent; 0 = none. A project that has
// not set one gets `unset`: the whole flash of a known device (100), else none.
int readFlashBudget(const TIniEditor& projectIni, int unset = 0);
constexpr int kWholeFlash = 100;
bool writeFlashBudget(TIniEditor& projectIni, int percent);

// True when flash use went above the budget with this build: the previous build was at or below
// it (or unknown) and this one is above. Staying above warns no more; going back below and
// above again warns again.
bool crossesBudget(std::optional<double> previous, std::optional<double> current, int budget);
QString budgetWarning(double percent, int budget);

// What a clean make does with the ledger.
struct LedgerUpdate {
    bool recorded = false; // a row was written
    Result written;        // failure: why the row could not be written
    LedgerRow row;
    int budget = 0;
    bool crossedBudget = false;
};
LedgerUpdate recordBuild(TIniEditor& projectIni, const QString& mainFile, int build, const QDateTime& time,
                         const FlashFigures& flash, int unsetBudget = 0);
// The same for a build without a window: the flash figures come from reading the symbol file.
LedgerUpdate recordBuild(TIniEditor& projectIni, const QString& mainFile, const QString& cpuName, int build,
                         const QDateTime& time);

} // namespace info
