/*
 * Builds the row lists of the two location windows from the tables kUtilities and kNetTools and
 * hands them to TLocationsDialog. Rows is static because it runs in the base-class initializer,
 * before the derived object exists.
 */
#include "tools/ui/TToolLocs.h"

#include "tools/ToolLocations.h"

namespace utilities {

QList<LocationRow> TToolLocs::Rows()
{
    QList<LocationRow> rows;
    for (int i = 0; i < kUtilityCount; ++i) {
        const UtilityDef& d = kUtilities[i];
        // A utility with an empty row caption gets no row here, though it still gets its command.
        if (*d.row)
            rows << LocationRow{QLatin1String(d.row), QLatin1String(d.key), QLatin1String(d.defaultFile),
                                QLatin1String(d.dialogTitle)};
    }
    return rows;
}

TToolLocs::TToolLocs(TIniEditor& ini, const QString& programDir, QWidget* parent)
    : TLocationsDialog(ini, programDir, Rows(), QStringLiteral("Nordax Tools file locations"), parent)
{
    setObjectName(QStringLiteral("ToolLocs"));
}

QList<LocationRow> TNetToolLocs::Rows()
{
    QList<LocationRow> rows;
    for (int i = 0; i < kNetToolCount; ++i) {
        const NetToolDef& d = kNetTools[i];
        // Every network tool gets a row, and its file dialog is titled after the tool's name.
        rows << LocationRow{QLatin1String(d.name), QLatin1String(d.key), QLatin1String(d.defaultFile),
                            QStringLiteral("Utility location ") + QLatin1String(d.name)};
    }
    return rows;
}

TNetToolLocs::TNetToolLocs(TIniEditor& ini, const QString& programDir, QWidget* parent)
    : TLocationsDialog(ini, programDir, Rows(), QStringLiteral("Network tools locations"), parent)
{
    setObjectName(QStringLiteral("NetToolLocs"));
}

} // namespace utilities
