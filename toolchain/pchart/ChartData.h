#pragma once
// What the chart shows: per memory (flash, RAM, EEPROM) its size and the used parts, taken from
// the symbol file's sections and the build's resource report.
#include "ToolProject.h"
#include "ToolResult.h"
#include <QList>
#include <QString>

struct ChartPart {
    QString name;
    quint32 bytes = 0;
};

struct ChartBar {
    QString memory;
    quint32 size = 0;
    QList<ChartPart> parts;
    quint32 used() const;
};

tools::ValueResult<QList<ChartBar>> chartData(const tools::ProjectInfo& project);
