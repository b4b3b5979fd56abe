#pragma once
// One project slot's plain data. Widgets that belong to a slot (page control, tab sheet, trees)
// live in the UI layer, indexed by slot; everything here can be driven by tests without a window.
// The error list's state and error-file pattern are the error panel's, per slot.
#include "kit/TIniEditor.h"
#include <QString>
#include <QStringList>
#include <cstdint>

struct tProjRec {
    // Settings files of the slot: the project file and the ".enu" file beside the main file.
    // Project files resolve relative names against the program folder, ".enu" paths are taken as is.
    TIniEditor ProjectIni{QString(), TFileLocation::ApplicationPath};
    TIniEditor EnumIni{QString(), TFileLocation::PathInFileName};

    QString ProjectFile;      // full path of the ".ppro"
    QString ProjectDir;       // with trailing "/"
    QString MainFile;         // full path of the main source
    QString ProjectName;      // empty while the slot is empty
    QString CPUName = QStringLiteral("AVR");
    QString ProjectKey;       // "A|name" or "Pelmor|name"

    double FirstAccess = 0; // date-times and durations in days
    double LastAccess = 0;
    double CurAccount = 0;
    double TotAccount = 0;
    double OpenedAt = 0;
    bool Demo = false;

    // Report switches.
    bool UnusedVars = false;
    bool UnusedProcs = false;
    bool CommonWarnings = false;

    bool ReadOnly = false;

    QStringList ProjectFunctions;
    int32_t RomSize = 0;
    int32_t CodeSize = 0;
    bool RomPresent = false;
    int32_t RomConstAddr = 0;
    int32_t ShownUnit = 0;
    QString CurrentFileName;
    int32_t FileCount = 0;

    bool IsLoaded() const { return !ProjectName.isEmpty(); }
};
