/*
 * Turns the symbol reader's flash figures, the project history and the compiler's resource report
 * into the display strings of the project information window. flashFiguresOf copies sizes and the
 * section table out of a SymbolDatabase. buildInfoView then formats every label through the
 * helpers hex, percent, memoryTexts, clockText and the two UART formatters. None of these
 * functions keeps state between calls.
 */
#include "info/ProjectInfoView.h"

#include "projects/ProjectTime.h"
#include "symbols/SymbolDatabase.h"

#include <cmath>

namespace info {
namespace {

// Only the first 18 sections are looked at, and those with size 0 among them are skipped, so fewer
// rows can result.
constexpr int kGridEntries = 18; // the grid has room for the first 18 table entries

QString hex(qint64 v, int digits)
{
    // The sign goes before "$": -0x1F with four digits gives "-$001F", as when used exceeds the
    // size.
    const QString digitsText = QString::number(v < 0 ? -v : v, 16).toUpper().rightJustified(digits, '0');
    return (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digitsText;
}

// A share of `whole` in whole percent; an empty memory has no share.
QString percent(qint64 part, qint64 whole)
{
    // A zero whole avoids division by zero. Otherwise the share is rounded: 300 of 1024 is 29.3,
    // giving "29%".
    if (whole == 0)
        return QStringLiteral("0%");
    return QString::number(qRound64(double(part) * 100.0 / double(whole))) + '%';
}

QString dateText(double days)
{
    // Zero or negative days mean no date and give an empty text.
    return days > 0 ? projects::formatAccess(days) : QString();
}

QString registerRange(int from, int to)
{
    return QStringLiteral("R%1..R%2").arg(from).arg(to);
}

} // namespace

FlashFigures flashFiguresOf(const SymbolDatabase& db)
{
    FlashFigures f;
    f.available = db.romSize;
    f.used = db.codeSize;
    for (const tUsedRec& r : db.usedMemory) {
        f.sections.append(FlashSection{r.name, r.start, r.end, r.size});
        // The reader makes a "Boot" entry only for a program with a boot area.
        if (r.name == QLatin1String("Boot") && r.size > 0)
            f.bootApplication = true;
    }
    return f;
}

QString clockText(qint64 hz)
{
    // 1,000,000 Hz and above show in MHz; 0 gives "0.000kHz".
    if (hz > 999999)
        return QString::number(double(hz) / 1000000.0, 'f', 3) + QStringLiteral("MHz");
    return QString::number(double(hz) / 1000.0, 'f', 3) + QStringLiteral("kHz");
}

UartText avrUartText(int port, const UartRate& rate)
{
    UartText t;
    t.label = QStringLiteral("UART %1").arg(port);
    if (rate.baudRate > 0) {
        t.rate = QString::number(rate.baudRate) + QStringLiteral("Bd");
        t.error = QString::number(rate.baudErr, 'f', 2) + QStringLiteral("%err");
        // Exactly 3.0 does not warn; a rate of 0 or less leaves the error empty.
        t.warn = std::fabs(rate.baudErr) > 3.0;
    } else {
        t.rate = QStringLiteral("---");
    }
    return t;
}

UartText xmegaUartText(int port, int baudRate)
{
    UartText t;
    // qBound keeps the index within the eight port names.
    t.label = QStringLiteral("UART ") + QLatin1String(kXMegaUartPorts[size_t(qBound(0, port, 7))]);
    if (baudRate < 0)
        t.rate = QStringLiteral("---");
    else if (baudRate == 0)
        t.rate = QStringLiteral("MSPI");
    else
        t.rate = QString::number(baudRate) + QStringLiteral("Bd");
    return t;
}

MemoryTexts memoryTexts(qint64 size, qint64 used, qint64 free)
{
    MemoryTexts m;
    m.sizeHex = hex(size, 4);
    m.sizeDec = QString::number(size);
    m.usedHex = hex(used, 4);
    m.usedDec = QString::number(used);
    m.freeHex = hex(free, 4);
    m.freeDec = QString::number(free);
    m.usedPercent = percent(used, size);
    m.freePercent = percent(free, size);
    return m;
}

ProjectInfoView buildInfoView(const ProjectHistory& history, const FlashFigures& flash, const ProjectReport& r)
{
    ProjectInfoView v;
    v.caption = QStringLiteral("Project information [%1] [%2] [build: %3]")
                    .arg(history.projectName, history.cpuName)
                    .arg(history.build);
    v.created = dateText(history.firstAccess);
    v.lastCompile = dateText(history.lastCompile);
    v.build = QString::number(history.build);

    // free is negative when used exceeds available.
    const qint64 avail = flash.available, used = flash.used, free = avail - used;
    v.flashTitle = QStringLiteral("Flash used ");
    if (flash.bootApplication)
        v.flashTitle += QStringLiteral("[Boot Application]");
    v.flashAvailable = hex(avail, 5);
    v.flashUsed = hex(used, 5);
    v.flashFree = hex(free, 5);
    // Available and used round to the nearest kB while free is truncated. Example: 32768 and 1500
    // give "32kB", "1kB" and 31268 / 1024 = "30kB".
    v.flashAvailableKb = QString::number(qRound64(double(avail) / 1024.0)) + QStringLiteral("kB");
    v.flashUsedKb = QString::number(qRound64(double(used) / 1024.0)) + QStringLiteral("kB");
    v.flashFreeKb = QString::number(free / 1024) + QStringLiteral("kB");
    v.flashUsedPercent = percent(used, avail);
    v.flashFreePercent = percent(free, avail);
    for (int i = 0; i < qMin(kGridEntries, int(flash.sections.size())); ++i) {
        const FlashSection& s = flash.sections.at(i);
        if (s.size > 0)
            v.sectionRows.append(QStringList{s.name, hex(s.start, 5), hex(s.end, 5), QString::number(s.size)});
    }

    v.registersSystem = QStringLiteral("R0..R%1 and R%2..R31").arg(r.sysEnd).arg(r.dataEnd + 1);
    // A system area above R14 leaves no registers for data.
    v.registersAvailable = r.sysEnd > 14 ? QStringLiteral("none") : registerRange(r.sysEnd + 1, r.dataEnd);
    // The report's default usrEnd of -1 against usrStart 0 shows "none".
    v.registersUsed = r.usrEnd < r.usrStart ? QStringLiteral("none") : registerRange(r.usrStart, r.usrEnd);

    // Report ends are inclusive addresses, hence +1: eepromEnd 1023 gives 1024 bytes, and
    // usrEEpromEnd -1 gives 0 used.
    const qint64 eeSize = qint64(r.eepromEnd) + 1, eeUsed = qint64(r.usrEEpromEnd) + 1;
    v.eeprom = memoryTexts(eeSize, eeUsed, eeSize - eeUsed);
    // iUsrEnd is taken as the first free address, so used plus free equals size. Example: start
    // 0x100, end 0x8FF and iUsrEnd 0x180 give 2048, 128 and 1920.
    v.internalRam = memoryTexts(qint64(r.iDataEnd) + 1 - r.iDataStart, qint64(r.iUsrEnd) - r.iDataStart,
                                qint64(r.iDataEnd) + 1 - r.iUsrEnd);
    v.externalRam = memoryTexts(qint64(r.xDataEnd) + 1 - r.xDataStart, qint64(r.xUsrEnd) - r.xDataStart,
                                qint64(r.xDataEnd) + 1 - r.xUsrEnd);
    // External RAM is shown only when the report gives it a start address.
    v.showExternalRam = r.xDataStart != 0;

    v.clock = clockText(r.clock);
    v.periphClock2 = clockText(r.periphClock2);
    v.periphClock4 = clockText(r.periphClock4);
    v.xmega = r.xmega;
    // XMega projects use the eight-port table; others use the four numbered UARTs.
    if (r.xmega) {
        for (int i = 0; i < int(r.xmegaUarts.size()); ++i)
            v.uarts.append(xmegaUartText(i, r.xmegaUarts[size_t(i)]));
    } else {
        for (int i = 0; i < int(r.uarts.size()); ++i)
            v.uarts.append(avrUartText(i, r.uarts[size_t(i)]));
    }
    v.dmaUsed = r.dmaUsed;
    return v;
}

} // namespace info
