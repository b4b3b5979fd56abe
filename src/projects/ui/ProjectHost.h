#pragma once
// What the project dialogs need from the workspace: the project of the active slot, opening a
// file in an editor page, and the version archive. The main window's controller fills it in.
#include "host/ProjectContext.h"

#include <QString>
#include <functional>

namespace projects::ui {

struct ProjectHost {
    std::function<host::ProjectContext()> currentProject;
    // Opens a file in an editor page; `readOnly` shows it write protected.
    std::function<bool(const QString& path, bool readOnly)> openFile;
    std::function<void()> openVersionArchive;
    // Creates the current project's main file when it is missing and opens it; `madeNew` (may be
    // empty) sees a newly made file before its page opens.
    using NewMainFileStep = std::function<void(const QString& mainFile)>;
    std::function<void(const NewMainFileStep& madeNew)> createMissingMainFile;
};

} // namespace projects::ui
