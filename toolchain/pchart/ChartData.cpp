/*
 * Builds the three chart bars. Flash comes from the symbol file's ROM range and sections, and RAM
 * and EEPROM come from the INI-style report. A missing or unreadable file ends the build with a
 * message instead of bars.
 */
#include "ChartData.h"

#include "CodePart.h"
#include "IniFile.h"

#include <QFileInfo>

// Parts are summed without regard to size, so used() can exceed the bar's size.
quint32 ChartBar::used() const
{
    quint32 sum = 0;
    for (const ChartPart& p : parts)
        sum += p.bytes;
    return sum;
}

tools::ValueResult<QList<ChartBar>> chartData(const tools::ProjectInfo& project)
{
    const tools::ValueResult<tools::CodePart> code = tools::readCodePart(project.mainWithExtension(QStringLiteral("u")));
    if (!code)
        return tools::ValueResult<QList<ChartBar>>::failure(code.message);
    // The ROM range is inclusive: 0..0x7FFF gives 32768 bytes.
    ChartBar flash{QStringLiteral("Flash"), code->romEnd - code->romStart + 1, {}};
    quint32 vectors = 0;
    // Vector table bytes are totalled first, because the CODE part shows CODE's size minus them,
    // clamped at 0.
    for (const tools::CodeSection& s : code->sections)
        if (s.name.contains(QLatin1String("VECTTAB")))
            vectors += s.size;
    for (const tools::CodeSection& s : code->sections) {
        if (s.name.contains(QLatin1String("VECTTAB")))
            flash.parts.append({QStringLiteral("Vectors"), s.size});
        else if (s.name == QLatin1String("CODE"))
            flash.parts.append({QStringLiteral("Code"), s.size > vectors ? s.size - vectors : 0});
        else
            flash.parts.append({s.name, s.size});
    }

    const QString rept = project.mainWithExtension(QStringLiteral("rept"));
    if (!QFileInfo::exists(rept))
        return tools::ValueResult<QList<ChartBar>>::failure(QStringLiteral("Report not found: ") + rept + QStringLiteral(" (compile first)"));
    const tools::IniFile ini(rept);
    const int ramStart = ini.intValue(QStringLiteral("RAM"), QStringLiteral("iDataStart"), 0);
    const int ramEnd = ini.intValue(QStringLiteral("RAM"), QStringLiteral("iDataEnd"), 0);
    // RAM used is iUsrEnd minus the start; a missing iUsrEnd defaults to the start and gives 0.
    // The size is the inclusive range end + 1 - start.
    const int ramUsed = ini.intValue(QStringLiteral("RAM"), QStringLiteral("iUsrEnd"), ramStart) - ramStart;
    ChartBar ram{QStringLiteral("RAM"), quint32(qMax(0, ramEnd + 1 - ramStart)), {{QStringLiteral("Variables"), quint32(qMax(0, ramUsed))}}};
    const int eeEnd = ini.intValue(QStringLiteral("EEprom"), QStringLiteral("EEpromEnd"), 0);
    // UsrEEpromEnd is the last used address, so +1 gives the count, and the default -1 gives 0.
    // EEPROM size counts from address 0.
    const int eeUsed = ini.intValue(QStringLiteral("EEprom"), QStringLiteral("UsrEEpromEnd"), -1) + 1;
    ChartBar eeprom{QStringLiteral("EEPROM"), quint32(qMax(0, eeEnd + 1)), {{QStringLiteral("Variables"), quint32(qMax(0, eeUsed))}}};
    return tools::ValueResult<QList<ChartBar>>::success({flash, ram, eeprom});
}
