#include "projects/ui/TProjectsController.h"

#include "commands/CommandIds.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "kit/ui/MessageBox.h"
#include "projects/DeviceSetup.h"
#include "projects/ProjectRegistry.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TAddDlg.h"
#include "projects/ui/TCompOpt.h"
#include "projects/ui/TNewDeviceDlg.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TUnitNewDlg.h"

#include <QFileInfo>
#include <QListWidget>

using namespace projects;

TProjectsController::TProjectsController(host::IdeServices& ide)
    : QObject(ide.window()), m_ide(ide), m_admin(new TProjectAdmin(ide.MainIni(), ide.window()))
{
    m_admin->setHistory(&ide.workspace().HistoryList);
    m_host.currentProject = [this] { return m_ide.CurrentProject(); };

    connect(m_admin, &TProjectAdmin::projectKeyChanged, this, [this](const QString& oldKey, const QString& newKey) {
        for (tProjRec& slot : m_ide.workspace().ProjSlots) {
            if (slot.ProjectKey == oldKey)
                slot.ProjectKey = newKey;
        }
    });

    for (const char* name : {commands::ProjBtn, commands::LoadProjectItem, commands::EditProjectItem})
        ide.onCommand(QString::fromLatin1(name), [this] { ProjectCommand(false); });
    for (const char* name : {commands::NewProjectItem, commands::NewProject2Item})
        ide.onCommand(QString::fromLatin1(name), [this] { ProjectCommand(true); });
    // These need an open editor page.
    auto withEditor = [this](std::function<void()> run) {
        return [this, run] {
            if (m_ide.editors().HaveEditor())
                run();
            else
                m_ide.Beep();
        };
    };
    const auto addRemove = withEditor([this] { TAddDlg(m_host, m_ide.window()).showFor(); });
    ide.onCommand(QLatin1String(commands::AddRemoveUnitsItem), addRemove);
    ide.onCommand(QLatin1String(commands::AddUnitBtn), addRemove);
    ide.onCommand(QStringLiteral("ShowProjectFilesItem"), addRemove);
    ide.onCommand(QLatin1String(commands::ProjectOptionsItem),
                  withEditor([this] { TCompOpt(m_host, m_ide.window()).showFor(); }));
    ide.onCommand(QLatin1String(commands::NewUnitItem), [this] { TUnitNewDlg(m_host, m_ide.window()).showFor(true); });

    ide.onStartup(host::IdeServices::StartupStep::ProjectRegistry, [this] {
        ui::setMessageBeeps(m_ide.Options().Diverse.MsgBeep);
        m_admin->RefreshLists(QString());
    });
    ide.onWriteSettings(host::IdeServices::SettingsStage::AfterShowFuncs, [this](TIniEditor& ini) {
        const QStringList captions = m_admin->groupCaptions();
        for (int i = 0; i < captions.size(); ++i)
            ini.WriteStr(QStringLiteral("Diverse"), QStringLiteral("Group") + groupLetter(i), captions[i]);
    });
}

void TProjectsController::setFileOpener(std::function<bool(const QString&, bool)> open)
{
    m_host.openFile = std::move(open);
}

void TProjectsController::ProjectCommand(bool newProject)
{
    tProjRec& slot = m_ide.workspace().Current();
    // The administration opens on the group of the slot's project (for a new project whenever the
    // slot is loaded, for the project command when the key has a group letter).
    const RegistryKey key = splitKey(slot.ProjectKey);
    if (slot.IsLoaded() && isGroupLetter(key.group))
        m_admin->SelectGroup(key.group);
    const QString previous = slot.ProjectName;
    const QString previousGroup = m_admin->ActiveGroup();
    const bool previousSample = slot.IsLoaded() && key.group.size() > 1; // "Pelmor|<sample>"
    m_admin->setSelectedProject(previous);
    if (QWidget* panel = m_ide.ErrorPanel())
        panel->hide();
    if (QListWidget* box = m_ide.ErrorBox())
        box->clear();
    if (m_closeSlot && !m_closeSlot())
        return; // the slot kept a file that could not be saved
    m_admin->setModified(false);
    m_admin->setNewMode(newProject);
    const bool chosen = m_admin->exec() == QDialog::Accepted && !m_admin->SelectedProject().isEmpty();
    if (chosen) {
        emit loadProjectRequested(m_admin->SelectedProject(), m_admin->SampleMode(), m_admin->ActiveGroup());
        // A new project's main file is made at once (from the template or the wizard).
        if (OpenChosenProject() && m_host.createMissingMainFile)
            makeMainFile(newProject);
    } else if (!previous.isEmpty()) {
        // Nothing chosen: the project that was closed comes back.
        // Whatever was shown in the window meanwhile (a sample, a new project), the project that
        // comes back is what it was.
        m_admin->setSelectedProject(previous);
        m_admin->SelectGroup(previousGroup);
        m_admin->setSampleMode(previousSample);
        OpenChosenProject();
    }
    if (QWidget* editor = m_ide.editors().CurrentEditor())
        editor->setFocus();
}

void TProjectsController::makeMainFile(bool newProject)
{
    const QString mainFile = m_ide.CurrentProj().MainFile;
    const bool madeNow = !mainFile.isEmpty() && !QFileInfo::exists(mainFile);
    // A project started with "New Project" is told what it runs on before its program is made.
    const std::optional<DeviceSetup> setup = newProject && madeNow ? askDevice() : std::nullopt;
    if (!setup) {
        m_host.createMissingMainFile({});
        return;
    }
    if (const Result named = writeProjectDevice(m_ide.ProjectIni(), setup->device); !named) {
        kit::messageBox(m_ide.window(), QMessageBox::Critical, named.message);
    } else {
        m_ide.CurrentProj().CPUName = setup->device;
        m_ide.UpdateCaption();
    }
    const QList<Define> defines = programDefines(*setup);
    m_host.createMissingMainFile([this, defines](const QString& file) {
        if (const Result written = writeDefinesToFile(file, defines); !written)
            kit::messageBox(m_ide.window(), QMessageBox::Critical, written.message);
    });
}

std::optional<DeviceSetup> TProjectsController::askDevice()
{
    const std::vector<docs::DeviceInfo> devices = docs::readCompilerDevices(m_ide.ControlIni(), m_ide.ProgramDir());
    if (devices.empty())
        return std::nullopt; // nothing to choose from: the project keeps the compiler's defaults
    TNewDeviceDlg dlg(devices, m_ide.window());
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.setup();
}

bool TProjectsController::OpenChosenProject()
{
    return m_openSlot && m_openSlot();
}
