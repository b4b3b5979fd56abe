#pragma once
// The projects subsystem in the main window: the one project administration window and the
// commands for choosing a project, the project's files, a new unit and the project options.
#include "projects/DeviceSetup.h"
#include "projects/ProjectOpening.h"
#include "projects/ui/ProjectHost.h"

#include <QObject>
#include <functional>
#include <optional>

namespace host {
class IdeServices;
}
class TProjectAdmin;

class TProjectsController : public QObject {
    Q_OBJECT
public:
    explicit TProjectsController(host::IdeServices& ide);

    TProjectAdmin* ProjectAdmin() const { return m_admin; }
    projects::ui::ProjectHost& Host() { return m_host; }

    // The slot operations of the workspace (the shell provides them): closing the current slot
    // (CloseProjFiles) and opening the administration's choice into it (OpenProjectInSlot).
    void setCloseProjFiles(std::function<bool()> close) { m_closeSlot = std::move(close); }
    void setOpenProjectInSlot(std::function<bool()> open) { m_openSlot = std::move(open); }
    // Opens a file in an editor page of the current slot (the editor subsystem sets it).
    void setFileOpener(std::function<bool(const QString& path, bool readOnly)> open);

    // The project command and "New Project": close the slot, let the user choose, open the choice
    // (or the project that was closed).
    void ProjectCommand(bool newProject);

    // Opens the administration's choice into the current slot; false when nothing was opened.
    bool OpenChosenProject();

signals:
    // The administration closed with a project to open into the current slot.
    void loadProjectRequested(const QString& name, bool sampleMode, const QString& group);

private:
    // Makes the opened project's missing main file; a new project first gets its device, clock
    // and serial speed (the project file's device, the program's defines).
    void makeMainFile(bool newProject);
    std::optional<projects::DeviceSetup> askDevice();

    host::IdeServices& m_ide;
    TProjectAdmin* m_admin;
    projects::ui::ProjectHost m_host;
    std::function<bool()> m_closeSlot;
    std::function<bool()> m_openSlot;
};
