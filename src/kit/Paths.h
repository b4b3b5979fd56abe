#pragma once
// Path helpers shared by every subsystem: the program folder, stored-path notation and
// case-insensitive lookup of existing files (names are compared without regard to case).
#include <QString>

namespace kit {

// Folder of the executable, with a trailing "/". Tests point it at a temporary program folder.
QString programDir();
void setProgramDirForTesting(const QString& dir);

// "\" and "/" both separate folders in stored paths; this gives the "/" form.
QString normalizeSeparators(const QString& path);

// An absolute path here: "/..." or a drive path "X:...".
bool isAbsoluteStoredPath(const QString& path);

// The path of an existing file or folder whose name matches `path` without regard to case,
// component by component; `path` itself when it exists or when nothing matches.
QString findExistingPath(const QString& path);

// Same as findExistingPath but also true/false whether something was found.
bool existsIgnoringCase(const QString& path, QString* found = nullptr);

} // namespace kit
