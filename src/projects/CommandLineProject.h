#pragma once
// A project file named on the command line (or opened from the file manager): the registry entry
// that names it — one of the user's projects or a bundled sample — or, when none does, a new
// entry in group A under the file's base name.
#include "kit/Result.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectRegistry.h"

#include <QString>

namespace projects {

struct NamedProject {
    QString group; // "A".."J" ("A" for a sample)
    QString name;
    bool sample = false;
};

// `settings`: the settings file holding the registry. A new entry is written there.
ValueResult<NamedProject> projectForFile(TIniEditor& settings, const SampleRegistry& samples, const QString& projectFile);

} // namespace projects
