#pragma once
// "Nordax Tools file locations" (the maker's utilities of the Tools menu) and the locations of the
// network utilities: both are location windows over section "Tools".
#include "tools/ui/TLocationsDialog.h"

namespace utilities {

class TToolLocs : public TLocationsDialog {
    Q_OBJECT
public:
    TToolLocs(TIniEditor& ini, const QString& programDir, QWidget* parent = nullptr);
    static QList<LocationRow> Rows();
};

class TNetToolLocs : public TLocationsDialog {
    Q_OBJECT
public:
    TNetToolLocs(TIniEditor& ini, const QString& programDir, QWidget* parent = nullptr);
    static QList<LocationRow> Rows();
};

} // namespace utilities
