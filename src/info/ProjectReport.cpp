/*
 * Reads the compiler's ".rept" report through TIniEditor into a ProjectReport, one key at a time.
 * Each key has its own default, so a missing key leaves the value that buildInfoView treats as
 * empty or unknown. The UART error percentages take extra parsing because they may be written in
 * either decimal notation.
 */
#include "info/ProjectReport.h"

#include "kit/TIniEditor.h"

#include <QLocale>

namespace info {

// The order matches ProjectReport::xmegaUarts and the section names "UARTC0" to "UARTF1".
const std::array<const char*, 8> kXMegaUartPorts{"C0", "C1", "D0", "D1", "E0", "E1", "F0", "F1"};

namespace {

// The compiler writes a decimal point whatever the user's locale; a value written by hand in the
// user's notation is taken too.
double readPercent(const TIniEditor& ini, const QString& section)
{
    const QString text = ini.ReadStr(section, QStringLiteral("BaudErr"), QString()).trimmed();
    bool ok = false;
    // The C locale is tried first so "2.5" reads the same everywhere; "2,5" fails there and is
    // then parsed in the user's locale. Text neither accepts, or a missing key, gives 0.
    double v = QLocale::c().toDouble(text, &ok);
    if (!ok)
        v = QLocale().toDouble(text, &ok);
    return ok ? v : 0.0;
}

} // namespace

ProjectReport ProjectReport::read(const QString& reptPath)
{
    const TIniEditor ini(reptPath, TFileLocation::PathInFileName);
    ProjectReport r;
    auto ram = [&](const char* key, int def) { return ini.ReadInt(QStringLiteral("RAM"), QLatin1String(key), def); };
    r.sysEnd = ram("SysEnd", 0);
    r.dataEnd = ram("DataEnd", 0);
    r.usrStart = ram("UsrStart", 0);
    // The default of -1 lies below usrStart's 0, which the view shows as no used registers.
    r.usrEnd = ram("UsrEnd", -1);
    r.iDataStart = ram("iDataStart", 0);
    r.iDataEnd = ram("iDataEnd", 0);
    r.iUsrEnd = ram("iUsrEnd", 0);
    r.xDataStart = ram("xDataStart", 0);
    r.xDataEnd = ram("xDataEnd", 0);
    r.xUsrEnd = ram("xUsrEnd", 0);

    // The default of -1 makes the used EEPROM come out as 0 bytes.
    r.usrEEpromEnd = ini.ReadInt(QStringLiteral("EEprom"), QStringLiteral("UsrEEpromEnd"), -1);
    r.eepromEnd = ini.ReadInt(QStringLiteral("EEprom"), QStringLiteral("EEpromEnd"), 0);

    const QString cpu = QStringLiteral("CPU");
    r.xmega = ini.ReadBool(cpu, QStringLiteral("XMega"), false);
    r.clock = ini.ReadInt(cpu, QStringLiteral("Clock"), 0);
    r.periphClock2 = ini.ReadInt(cpu, QStringLiteral("PeriphClock2"), 0);
    r.periphClock4 = ini.ReadInt(cpu, QStringLiteral("PeriphClock4"), 0);

    for (int i = 0; i < 4; ++i) {
        const QString section = QStringLiteral("UART%1").arg(i);
        r.uarts[size_t(i)] = {ini.ReadInt(section, QStringLiteral("BaudRate"), 0), readPercent(ini, section)};
    }
    // An XMega port without a section keeps -1, which the view shows as "---".
    for (size_t i = 0; i < kXMegaUartPorts.size(); ++i)
        r.xmegaUarts[i] = ini.ReadInt(QStringLiteral("UART") + QLatin1String(kXMegaUartPorts[i]),
                                      QStringLiteral("BaudRate"), -1);
    for (int i = 0; i < 4; ++i)
        r.dmaUsed[size_t(i)] = ini.ReadBool(QStringLiteral("DMAchan%1").arg(i), QStringLiteral("used"), false);
    return r;
}

} // namespace info
