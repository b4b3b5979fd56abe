/*
 * Keeps a CSV ledger of memory use per build next to the project file. measureBuild turns flash
 * figures and the ".rept" report into a row, and ledgerLine and parseLedgerLine convert rows to
 * and from eight comma-separated fields. readLedger parses a file, skipping the header and
 * counting bad lines, and appendToLedger rewrites the whole file with one more row. recordBuild
 * chains these steps and compares the flash percent with the project's budget. Unknown figures are
 * empty fields on disk and -1 in a row.
 */
#include "info/BuildLedger.h"

#include "kit/AtomicFile.h"
#include "kit/FileRead.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectPaths.h"
#include "symbols/ReadSymbols.h"

#include <QFile>
#include <QFileInfo>

namespace info {

// Written as the first line of a new ledger; readLedger skips any line equal to it.
const char* const kLedgerHeader = "build,time,flash_used,flash_size,ram_used,ram_size,eeprom_used,eeprom_size";

namespace {

// The build number, the time and six memory figures.
constexpr int kFields = 8;
constexpr const char* kTimeFormat = "yyyy-MM-ddTHH:mm:ss";
// A ledger grows by about 60 bytes a build; anything this large is not one of ours.
constexpr qint64 kMaxLedgerBytes = 16 * 1024 * 1024;
// No device has more than this; a larger figure is a damaged row.
constexpr qint64 kMaxFigure = qint64(1) << 40;

const QString kSection = QStringLiteral("Ledger");
const QString kBudgetKey = QStringLiteral("FlashBudget");

// An unknown (negative) figure becomes an empty field, which parseFigure reads back as -1.
QByteArray figure(qint64 v)
{
    return v < 0 ? QByteArray() : QByteArray::number(v);
}

// Empty is "unknown" (-1); anything else must be a whole number in range.
bool parseFigure(QStringView text, qint64& out)
{
    if (text.isEmpty()) {
        out = -1;
        return true;
    }
    bool ok = false;
    out = text.toLongLong(&ok);
    // Text, a negative number or anything above kMaxFigure makes the whole row fail.
    return ok && out >= 0 && out <= kMaxFigure;
}

ValueResult<QByteArray> readBounded(const QString& path)
{
    QFile f(path);
    // A missing file counts as an empty ledger, so the first append creates it with the header.
    if (!f.exists())
        return ValueResult<QByteArray>::success({});
    if (f.size() > kMaxLedgerBytes)
        return ValueResult<QByteArray>::failure(QStringLiteral("The ledger\r%1\ris too large").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        return ValueResult<QByteArray>::failure(QStringLiteral("Cannot read the ledger\r%1\r%2").arg(path, f.errorString()));
    return ValueResult<QByteArray>::success(kit::readUpTo(f, kMaxLedgerBytes + 1));
}

} // namespace

qint64 LedgerRow::used(Memory m) const
{
    return m == Memory::Flash ? flashUsed : m == Memory::Ram ? ramUsed : eepromUsed;
}

qint64 LedgerRow::size(Memory m) const
{
    return m == Memory::Flash ? flashSize : m == Memory::Ram ? ramSize : eepromSize;
}

std::optional<double> LedgerRow::percent(Memory m) const
{
    // An unknown use or a zero size gives no percent; e.g. 3000 used of 8192 gives about 36.6.
    if (used(m) < 0 || size(m) <= 0)
        return std::nullopt;
    return double(used(m)) * 100.0 / double(size(m));
}

bool LedgerRow::hasFigures() const
{
    return flashUsed >= 0 || flashSize >= 0 || ramUsed >= 0 || ramSize >= 0 || eepromUsed >= 0 || eepromSize >= 0;
}

QString ledgerPathFor(const QString& projectFile)
{
    const QFileInfo fi(projectFile);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".ledger.csv");
}

LedgerRow measureBuild(int build, const QDateTime& time, const FlashFigures& flash, const QString& reptPath)
{
    LedgerRow row;
    row.build = build;
    row.time = time;
    // Without a symbol file the reader leaves both at 0: nothing is known then.
    if (flash.available >= 1 || flash.used >= 1) {
        row.flashUsed = qMax<qint64>(0, flash.used);
        row.flashSize = flash.available >= 1 ? flash.available : -1;
    }
    if (!reptPath.isEmpty() && QFileInfo(reptPath).isFile()) {
        // The same bounds as the information window's internal RAM and EEPROM groups.
        const ProjectReport r = ProjectReport::read(reptPath);
        if (r.iDataEnd > r.iDataStart) {
            // The bounds are inclusive, e.g. start 96 and end 607 give 512 bytes, and a user end
            // of 200 gives 104 used, clamped to 0..size.
            row.ramSize = qint64(r.iDataEnd) + 1 - r.iDataStart;
            row.ramUsed = qBound<qint64>(0, qint64(r.iUsrEnd) - r.iDataStart, row.ramSize);
        }
        if (r.eepromEnd > 0) {
            // EEPROM counts from address 0, so an end of 511 gives 512 bytes.
            row.eepromSize = qint64(r.eepromEnd) + 1;
            row.eepromUsed = qBound<qint64>(0, qint64(r.usrEEpromEnd) + 1, row.eepromSize);
        }
    }
    return row;
}

QByteArray ledgerLine(const LedgerRow& row)
{
    QByteArray line = QByteArray::number(row.build) + ',' + row.time.toString(QLatin1String(kTimeFormat)).toLatin1();
    for (qint64 v : {row.flashUsed, row.flashSize, row.ramUsed, row.ramSize, row.eepromUsed, row.eepromSize})
        line += ',' + figure(v);
    return line + '\n';
}

std::optional<LedgerRow> parseLedgerLine(QStringView line)
{
    if (line.endsWith(u'\r')) // edited on Windows
        line.chop(1);
    // Split keeps empty fields, so a row with unknown figures still has eight fields.
    const QList<QStringView> f = line.split(u',');
    if (f.size() != kFields)
        return std::nullopt;
    LedgerRow row;
    bool ok = false;
    row.build = f[0].trimmed().toInt(&ok);
    if (!ok || row.build < 0)
        return std::nullopt;
    // A time not in kTimeFormat is invalid and rejects the row.
    row.time = QDateTime::fromString(f[1].trimmed().toString(), QLatin1String(kTimeFormat));
    if (!row.time.isValid())
        return std::nullopt;
    qint64* figures[] = {&row.flashUsed, &row.flashSize, &row.ramUsed, &row.ramSize, &row.eepromUsed, &row.eepromSize};
    for (int i = 0; i < 6; ++i) {
        if (!parseFigure(f[i + 2].trimmed(), *figures[i]))
            return std::nullopt;
    }
    return row;
}

ValueResult<Ledger> readLedger(const QString& path)
{
    const ValueResult<QByteArray> bytes = readBounded(path);
    if (!bytes)
        return ValueResult<Ledger>::failure(bytes.message);
    Ledger ledger;
    const QString text = QString::fromUtf8(*bytes);
    // A line ending in a carriage return still matches the header after trimming, and
    // parseLedgerLine chops it from data lines.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.trimmed().isEmpty() || line.trimmed() == QLatin1String(kLedgerHeader))
            continue;
        if (const std::optional<LedgerRow> row = parseLedgerLine(line))
            ledger.rows.append(*row);
        else
            ++ledger.skipped;
    }
    return ValueResult<Ledger>::success(ledger);
}

Result appendToLedger(const QString& path, const LedgerRow& row)
{
    const ValueResult<QByteArray> old = readBounded(path);
    if (!old)
        return Result::failure(old.message);
    QByteArray data = *old;
    // A missing or zero-length file gets the header before its first row.
    if (data.isEmpty())
        data = QByteArray(kLedgerHeader) + '\n';
    else if (!data.endsWith('\n'))
        data += '\n'; // a last line without its break stays a line of its own
    data += ledgerLine(row);
    // The whole file is rewritten with the old content plus the new line.
    return kit::writeFileAtomically(path, data);
}

int readFlashBudget(const TIniEditor& projectIni, int unset)
{
    // The result is clamped to 0..100; a budget of 0 turns the crossing check off.
    return qBound(0, projectIni.ReadInt(kSection, kBudgetKey, unset), 100);
}

bool writeFlashBudget(TIniEditor& projectIni, int percent)
{
    return projectIni.WriteInt(kSection, kBudgetKey, qBound(0, percent, 100));
}

bool crossesBudget(std::optional<double> previous, std::optional<double> current, int budget)
{
    // Reports a crossing only on the build that first goes above the budget. With a budget of 80,
    // a previous 78.0 and a current 81.5 give true, and a previous 82.0 gives false.
    if (budget <= 0 || !current || *current <= budget)
        return false;
    return !previous || *previous <= budget;
}

QString budgetWarning(double percent, int budget)
{
    // The percent has one decimal, e.g. 81.53 shows as "81.5".
    return QStringLiteral("Flash use %1% is above the budget of %2%").arg(QString::number(percent, 'f', 1)).arg(budget);
}

LedgerUpdate recordBuild(TIniEditor& projectIni, const QString& mainFile, int build, const QDateTime& time,
                         const FlashFigures& flash, int unsetBudget)
{
    LedgerUpdate update;
    update.row = measureBuild(build, time, flash, projects::withExtension(mainFile, QStringLiteral(".rept")));
    // A build with no figure at all is neither written nor checked; the update keeps its default
    // fields.
    if (!update.row.hasFigures())
        return update;
    const QString path = ledgerPathFor(projectIni.FullPath());
    // The previous row decides whether this build crossed the budget; an unreadable ledger is
    // replaced by nothing here: appending below reports the problem.
    std::optional<double> previous;
    // Read before appending, so this is the row of the build before this one.
    if (const ValueResult<Ledger> old = readLedger(path); old && !old->rows.isEmpty())
        previous = old->rows.last().percent(Memory::Flash);
    update.written = appendToLedger(path, update.row);
    update.recorded = update.written.ok;
    update.budget = readFlashBudget(projectIni, unsetBudget);
    // Only a row that was written can report a crossing.
    update.crossedBudget = update.recorded && crossesBudget(previous, update.row.percent(Memory::Flash), update.budget);
    return update;
}

LedgerUpdate recordBuild(TIniEditor& projectIni, const QString& mainFile, const QString& cpuName, int build,
                         const QDateTime& time)
{
    SymbolDatabase db;
    SymbolReadInput input;
    input.projectName = QFileInfo(projectIni.FullPath()).completeBaseName();
    input.mainFile = mainFile;
    input.cpuName = cpuName;
    ReadSymbols(db, input); // a damaged file leaves fewer figures; its messages are the window's business
    return recordBuild(projectIni, mainFile, build, time, flashFiguresOf(db));
}

} // namespace info
