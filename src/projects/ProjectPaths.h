#pragma once
// Path rules of project files: stored paths are relative to the project folder and written with
// "/", while "\" written by older programs is read alike; "{$i}" stands for the program folder.
#include "kit/Result.h"
#include <QString>

namespace projects {

// `path` relative to `folder` ("/" separators); a foreign drive path ("X:...") stays as it is.
QString relativeTo(const QString& folder, const QString& path);
// A stored path (absolute, or relative to `folder`, with "\" or "/") as a clean absolute path;
// an existing file is found whatever the case of its name. Empty stays empty.
QString resolveAgainst(const QString& folder, const QString& stored);
// Folder of a file path with a trailing "/".
QString folderOf(const QString& filePath);
// The file name part of a stored path whatever its separators ("src\Main.pas" -> "Main.pas").
QString bareFileName(const QString& path);
// File name without folder and without its last extension.
QString baseNameOf(const QString& path);
// `path` with its extension replaced by `ext` (".ppri", ".pdpro", ".enu").
QString withExtension(const QString& path, const QString& ext);
// Whether `path` lies inside `folder` (compared without regard to case).
bool isInsideFolder(const QString& folder, const QString& path);

// "{$i}" at the start of a registry path: removed with one following separator, the rest taken
// relative to the program folder. Other paths are only expanded against the program folder.
QString expandProgramPath(const QString& stored);
bool hasProgramPrefix(const QString& stored);
// The stored path without "{$i}" and the one separator after it.
QString stripProgramPrefix(const QString& stored);

// Projects in the demonstration folders are always opened write protected.
bool isDemoProjectPath(const QString& path);

// A name that becomes a file name: no blanks, no folder separators, no "..", not empty.
// `what` names the field for the message ("project", "unit").
Result checkFileNameComponent(const QString& name, const QString& what);

} // namespace projects

namespace projects {
// A folder shortened to at most `width` characters by replacing leading folders with ".../".
QString shortenFolder(const QString& folder, int width);
// A main file name as chosen: without extension it gets ".PAS".
QString withDefaultPasExtension(const QString& name);
} // namespace projects
