#pragma once
// Which program folder the program works in. Where the executable's folder holds the control file
// and can be written (the build tree, a folder the user unpacked), that folder. An installed copy
// ("bin/quarn" beside "share/quarn/") or a folder the user may not write is never written to:
// the program works in a per-user copy ("quarn" in the user's data folder, ~/.local/share/quarn),
// made at the first start from the installed data. The tools stay where they were installed; the
// copy's control file names them there. After an update of the installed program, the copy takes
// the new files the user has not changed (kit/UserCopyRefresh.h).
#include "kit/Result.h"
#include "kit/UserCopyRefresh.h"

#include <QString>
#include <QStringList>

namespace kit {

inline const QString ControlFileName = QStringLiteral("Pelmor.Ctrl");

struct ProgramFolderChoice {
    QString folder;    // the program folder in use, with a trailing "/"
    QString installed; // the folder the program's data came with (trailing "/"); == folder when in place
    bool perUser = false;
    QString error; // the per-user copy could not be made; the installed folder is used read-only
    CopyRefresh refresh; // what this start took over from an updated installed folder
};

// `exeDir`: the executable's folder; `userDataHome`: the user's data folder (XDG_DATA_HOME).
// Makes the per-user copy when it is needed and missing.
ProgramFolderChoice chooseProgramFolder(const QString& exeDir, const QString& userDataHome);

// The executable's folder and the user's data folder of this process.
ProgramFolderChoice chooseProgramFolder();

// Can this process change files in `dir`? A folder without any write permission bit counts as
// read-only also for root, who could write it anyway.
bool isWritableFolder(const QString& dir);

// The files of `installed` a per-user copy takes (relative paths, sorted): everything but
// executables and the folders that hold them.
QStringList installedDataFiles(const QString& installed);

// Copies the data of `installed` (everything but executables and folders that hold them) to
// `target`, which must not exist yet, and points the copy's control file at the installed tools.
// The copy is made beside `target` and renamed into place, so a half copy is never used. The copy
// notes the checksums of what it copied (kit/CopyManifest.h).
Result makePerUserCopy(const QString& installed, const QString& target);

// The choice in force (programDir() answers with its folder); "About" reports it.
void useProgramFolder(const ProgramFolderChoice& choice);
const ProgramFolderChoice& programFolderInUse();

} // namespace kit
