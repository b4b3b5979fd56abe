#pragma once
// Where the maker's utility programs live: one key per program in section "Tools" of the settings
// file, each with a default file in the program folder. Used by the Tools menu, its tool bar
// buttons, the locations dialogs and the network tools launcher.
#include "host/ProjectContext.h"

#include <QString>
#include <QStringList>

class TIniEditor;

namespace utilities {

// What a utility gets after its path when started from the Tools menu.
enum class UtilityArg { ProjectDir, ProjectFile, HexFile, ProjectName, FormatReset };

struct UtilityDef {
    const char* key;          // key in section "Tools"
    const char* defaultFile;  // file name in the program folder
    const char* command;      // menu entry that starts it ("" = none)
    const char* button;       // tool bar button that starts it ("" = none)
    const char* row;          // row of the locations dialog ("" = not shown there)
    const char* dialogTitle;  // title of that row's file dialog
    UtilityArg arg;
};

// The utilities of the Tools menu, in the order of the locations dialog's rows.
extern const UtilityDef kUtilities[];
extern const int kUtilityCount;
const UtilityDef* utilityByCommand(const QString& commandName);

// A launcher tool of the network tools window: key in "Tools", shown name, default path relative
// to the program folder.
struct NetToolDef {
    const char* key;
    const char* name;
    const char* defaultFile;
};
extern const NetToolDef kNetTools[];
extern const int kNetToolCount;

// The settings file section that holds every location.
inline QString toolsSection() { return QStringLiteral("Tools"); }

// Program folder + default file, absolute and with "/" separators.
QString defaultLocation(const QString& programDir, const QString& defaultFile);

// The location a launch uses: the stored path when that file exists; otherwise the default when
// it exists, written back under the key; otherwise nothing (the caller reports the default path).
QString resolveForLaunch(TIniEditor& ini, const QString& programDir, const QString& key, const QString& defaultFile);

// The location a locations dialog shows: the stored path when that file exists; otherwise the
// default, written back under the key at once (whether or not that file exists).
QString resolveForDialog(TIniEditor& ini, const QString& programDir, const QString& key, const QString& defaultFile);

// The arguments of a utility started from the Tools menu (one list entry per argument; no shell).
QStringList utilityArguments(UtilityArg arg, const host::ProjectContext& project);

} // namespace utilities
