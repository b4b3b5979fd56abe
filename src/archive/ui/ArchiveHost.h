#pragma once
// What the version archive needs from the workspace: the project of the active slot, saving and
// closing/reopening it, the "AutoVersion" setting, the project registry, and the file dialogs
// (tests answer those). The main window's controller fills it in.
#include "host/ProjectContext.h"
#include "kit/TIniEditor.h"

#include <QString>
#include <functional>

class QWidget;

namespace archive::ui {

struct ArchiveHost {
    std::function<host::ProjectContext()> currentProject;
    // Saves the modified editor files of the active slot without asking.
    std::function<void()> saveEditorFiles;
    // Closes the active slot's project (saving its page state) and opens `project` again into it.
    std::function<bool()> closeProject;
    std::function<void(const host::ProjectContext& project)> reopenProject;
    std::function<bool()> autoVersion;
    std::function<void(bool on)> setAutoVersion;
    // The group new projects are registered in, and the settings file holding the registry.
    std::function<QString()> activeGroup;
    TIniEditor* settings = nullptr;
    std::function<void()> registryChanged;
    std::function<void()> beep;

    // A folder (empty: cancelled) and a file name to save (empty: cancelled).
    std::function<QString(QWidget* parent, const QString& title, const QString& dir)> chooseFolder;
    std::function<QString(QWidget* parent, const QString& title, const QString& dir, const QString& name)>
        chooseSaveFile;
};

// The dialogs of the host, or the platform's file dialogs where the host has none.
QString chooseFolder(const ArchiveHost& host, QWidget* parent, const QString& title, const QString& dir);
QString chooseSaveFile(const ArchiveHost& host, QWidget* parent, const QString& title, const QString& dir,
                       const QString& name);
void beep(const ArchiveHost& host);

} // namespace archive::ui
