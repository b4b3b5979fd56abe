/*
 * Turns a project name chosen in the administration into a project file location, then binds an
 * INI editor to that file and reads what an opening needs into a LoadedProject. locateProject
 * comes first, and its ProjectLocation is the input of readProjectForOpening. The settings are
 * copied because ProjectRegistry takes a mutable editor. The sample registry is built anew from
 * the program folder on each call. When a read fails, the caller's projectIni is left with an
 * empty file name, so no half-bound project remains.
 */
#include "projects/ProjectOpening.h"

#include "projects/ProjectPaths.h"
#include "projects/ProjectRegistry.h"

#include <QFileInfo>

namespace projects {

ValueResult<ProjectLocation> locateProject(const TIniEditor& settings, const QString& name, bool sampleMode,
                                           const QString& activeGroup)
{
    ProjectLocation loc;
    loc.name = name;
    const SampleRegistry samples;
    TIniEditor settingsFile = settings; // the registry only reads here
    const ProjectRegistry registry(settingsFile);
    // Sample mode wins even over a registered name, and any name the sample registry knows is
    // opened as a sample whatever the active group. The key then carries the sample group.
    if (sampleMode || samples.contains(name)) {
        loc.sample = true;
        loc.key = makeKey(SampleGroup, name);
        loc.projectFile = samples.projectFile(name, registry.samplesFolder());
    } else {
        loc.key = makeKey(activeGroup, name);
        loc.projectFile = registry.projectFile(loc.key);
    }
    // An empty name is refused here even when the registry holds a path for the key "<group>|".
    if (name.isEmpty() || loc.projectFile.isEmpty())
        return ValueResult<ProjectLocation>::failure(QStringLiteral("Project \r") + name + QStringLiteral("\r")
                                                     + QStringLiteral("not found"));
    return ValueResult<ProjectLocation>::success(loc);
}

ValueResult<LoadedProject> readProjectForOpening(const ProjectLocation& location, TIniEditor& projectIni)
{
    LoadedProject p;
    p.location = location;
    p.openedAt = nowDays();
    p.projectDir = folderOf(location.projectFile);
    if (!QFileInfo(location.projectFile).isFile()) {
        projectIni.SetFileName(QString());
        return ValueResult<LoadedProject>::failure(QStringLiteral("Project file ") + location.projectFile
                                                   + QStringLiteral("\rnot found!"));
    }
    // The full path is taken as given before the name is bound and checked for readability.
    projectIni.SetFileLocation(TFileLocation::PathInFileName);
    projectIni.SetFileName(location.projectFile);
    if (const Result readable = projectIni.CheckReadable(); !readable) {
        projectIni.SetFileName(QString());
        return ValueResult<LoadedProject>::failure(QStringLiteral("Project file ") + readable.message
                                                   + QStringLiteral("\rThe project is not opened."));
    }
    // Every project file has its main parameters; without them it is damaged (or not a project
    // file at all). It still opens, with defaults, but the user learns why nothing is there.
    if (!projectIni.SectionExists(QStringLiteral("MainParams")))
        p.damage = QStringLiteral("Project file ") + location.projectFile
            + QStringLiteral("\ris damaged: it has no section [MainParams] (no main file, CPU or build number).\r"
                             "The project opens with default settings.");
    ProjectFile file(projectIni);
    // Runs before anything else is read from the file, so a demonstration project is protected
    // before its values are taken.
    p.demo = protectIfDemo(file);
    p.times = file.readAccessTimes();
    p.switches = file.readSwitches();
    file.eraseObsoleteKeys();
    p.cpuName = file.cpuName();
    p.mainFile = file.mainFile();
    // An unset main file leaves enuFile empty instead of producing a bare ".enu".
    if (!p.mainFile.isEmpty())
        p.enuFile = withExtension(p.mainFile, QStringLiteral(".enu"));
    p.readOnly = file.readReadOnly();
    p.pages = file.readPages();
    p.activeFile = file.readActiveFile();
    return ValueResult<LoadedProject>::success(p);
}

} // namespace projects
