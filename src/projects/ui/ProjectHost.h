#pragma once
// What the project dialogs need from the workspace: the project of the active slot, opening a
// file in an editor page, and the version archive. The main window's controller fills it in.
#include <QString>
#include <functional>

namespace projects::ui {

struct ProjectContext {
    QString name;
    QString projectFile;  // absolute; empty when no project is open
    QString mainFile;     // absolute
    QString unitTemplate; // the control file's "Template", expanded
    QString compilerPath; // the compiler executable of the control file
    bool readOnly = false;      // the project is write protected
    bool alwaysProtect = false; // option "AlwaysProtect"
    bool isOpen() const { return !projectFile.isEmpty(); }
};

struct ProjectHost {
    std::function<ProjectContext()> currentProject;
    // Opens a file in an editor page; `readOnly` shows it write protected.
    std::function<bool(const QString& path, bool readOnly)> openFile;
    std::function<void()> openVersionArchive;
    // Creates the current project's main file when it is missing and opens it.
    std::function<void()> createMissingMainFile;
};

} // namespace projects::ui
