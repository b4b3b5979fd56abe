#pragma once
// Bringing a snapshot back (over the current project, or into another folder as a new project)
// and copying the project into another folder. Every write stays inside the target folder,
// whatever paths the project file holds; what could not be written is reported.
#include "archive/BackupSet.h"
#include "kit/Result.h"
#include "projects/ProjectRegistry.h"

#include <QString>

namespace archive {

// Same folder in the sense of the archive: cleaned paths compared exactly.
bool sameFolder(const QString& a, const QString& b);

// Over the current project: the project file, ".pdpro" and ".ispe"; the main file to its stored
// "MainFile" path and each unit to its stored path (both only inside the project folder); include
// and other files into the project folder under their own names. Files the snapshot does not hold
// are left alone.
CopyReport restoreOverProject(const QString& snapshotDir, const QString& projectFile);

struct RestoredProject {
    QString projectFile; // the new project file
    CopyReport report;
};

// Into `targetDir` as project `newName`: "<newName>.ppro" with "MainFile", "Files" and the list
// paths rewritten to the files copied beside it, registered as `<activeGroup>|<newName>`.
// Fails, registering nothing, when the new project file cannot be written.
ValueResult<RestoredProject> restoreIntoFolder(const QString& snapshotDir, const QString& projectFile,
                                               const QString& targetDir, const QString& newName,
                                               projects::ProjectRegistry& registry, const QString& activeGroup);

// The name proposed for a restore into another folder: name + "_" + the smallest n >= 1 not
// registered under `activeGroup`.
QString proposeProjectName(const projects::ProjectRegistry& registry, const QString& activeGroup, const QString& name);
// "Project Name too short!" (up to three characters), "Project already exists!", or a name that
// cannot be a file name.
Result checkProjectName(const projects::ProjectRegistry& registry, const QString& activeGroup, const QString& name);

// "Save project as": the project file under `newFileName` (its name only, with ".ppro") and its
// ".ispe" in `targetDir`, then the files marked for backup, taken as stored, under their own names.
// Fails with "Select a different directory!" for the project folder itself and
// "can not create\r\n<folder>" for a folder that cannot be made.
ValueResult<RestoredProject> saveProjectAs(const TIniEditor& project, const QString& mainFile,
                                           const QString& targetDir, const QString& newFileName);

} // namespace archive
