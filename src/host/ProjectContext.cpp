#include "host/ProjectContext.h"

#include "build/ControlFile.h"
#include "shell/ProjRec.h"

namespace host {

// Copies the slot's project fields and the control file's template and compiler into a context, or
// returns an empty one (isOpen false) when the slot is not loaded or has no project file.
ProjectContext projectContextOf(const tProjRec& slot, const build::ControlData& control, bool alwaysProtect)
{
    ProjectContext c;
    if (!slot.IsLoaded() || slot.ProjectFile.isEmpty())
        return c;
    c.name = slot.ProjectName;
    c.key = slot.ProjectKey;
    c.projectFile = slot.ProjectFile;
    c.projectDir = slot.ProjectDir;
    c.mainFile = slot.MainFile;
    c.readOnly = slot.ReadOnly;
    c.alwaysProtect = alwaysProtect;
    c.unitTemplate = control.unitTemplate;
    // Keeps only the first space-separated word, e.g. "cc -O2" gives "cc".
    c.compilerPath = control.tools[build::ToolCompiler].Command.section(QLatin1Char(' '), 0, 0);
    return c;
}

} // namespace host
