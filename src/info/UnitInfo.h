#pragma once
// Information lines of the project's units: every line of a unit's text that begins with "|||".
// A precompiled unit (".PCU") is decompressed in memory first; a source unit is read as text.
#include "kit/TFileCompressor.h"
#include "kit/TIniEditor.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace info {

struct UnitMenuEntry {
    QString caption; // file name with extension, upper case
    QString path;    // absolute
};

// The units of the project file's "Units" section, in file order, whose files exist; stored paths
// are taken relative to the project folder.
QList<UnitMenuEntry> unitMenuEntries(const TIniEditor& projectIni, const QString& projectDir);

// The "Units" key of a menu caption: the first "&" (an accelerator) and the extension removed.
QString unitKeyOfCaption(const QString& caption);

// The lines of `text` that begin with "|||", without the bars.
QStringList informationLines(const QString& text);

struct UnitInfo {
    enum Outcome { Shown, FileNotFound, InvalidUnit, NoInfos };
    Outcome outcome = Shown;
    QString path;
    QString caption;   // "Unit informations [" + file name + "]"
    QStringList lines;
    QString message;   // the box to show for the other outcomes
};

// The control file's section "PCU" ("PassWord", "EnablePassWord"), which the compiler reads too,
// applied to the decompressor. Without the keys the compiler's own defaults hold.
void applyUnitPassword(TFileCompressor& compressor, const TIniEditor& controlIni);

// Reads the information of the unit stored under `key` in "Units". `compressor` is the program's
// decompressor (its password settings apply); it is switched to decompress into its buffer.
UnitInfo readUnitInfo(const TIniEditor& projectIni, const QString& projectDir, const QString& key,
                      TFileCompressor& compressor);

} // namespace info
