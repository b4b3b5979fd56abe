#pragma once
// What opening a project into a slot reads, as plain data: where the chosen project's file is,
// and its definition, account, switches and remembered pages. The slot itself (binding its
// accessors, editors, trees, the control file) belongs to the caller.
#include "kit/Result.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"

#include <QString>
#include <QVector>

namespace projects {

struct ProjectLocation {
    QString name;
    QString key;         // "<group>|<name>", or "Pelmor|<name>" for a sample
    QString projectFile; // absolute
    bool sample = false;
};

// The project file of `name` as chosen in the administration: from the sample registry in sample
// mode or when it knows the name, else from "Projects_Pelmor" under `activeGroup`.
// Fails with "Project \r<name>\rnot found" when the registry has no path.
ValueResult<ProjectLocation> locateProject(const TIniEditor& settings, const QString& name, bool sampleMode,
                                           const QString& activeGroup);

struct LoadedProject {
    ProjectLocation location;
    QString projectDir; // with trailing "/"
    QString mainFile;   // absolute; empty when unset
    QString enuFile;    // main file with ".enu"
    QString cpuName;
    bool demo = false;
    bool readOnly = false;
    double openedAt = 0;
    AccessTimes times;
    ReportSwitches switches;
    QVector<PageState> pages;
    QString activeFile;
    QString damage; // what is wrong with a project file that opened with defaults; empty when whole
};

// Reads the project at `location` through `projectIni` (which it binds to the project file):
// forces demonstration projects read-only, erases the obsolete keys, then reads everything an
// opening needs. Fails with "Project file <path>\rnot found!", or with the reason when the file is
// there but cannot be read, and leaves `projectIni` unbound then.
ValueResult<LoadedProject> readProjectForOpening(const ProjectLocation& location, TIniEditor& projectIni);

} // namespace projects
