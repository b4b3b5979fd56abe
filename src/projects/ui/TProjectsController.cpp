#include "projects/ui/TProjectsController.h"

#include "build/ControlFile.h"
#include "kit/ui/MessageBox.h"
#include "projects/ProjectRegistry.h"
#include "projects/ui/ProjectMessages.h"
#include "projects/ui/TAddDlg.h"
#include "projects/ui/TCompOpt.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TUnitNewDlg.h"
#include "shell/ui/TIdeMainForm.h"

#include <QListWidget>

using namespace projects;

TProjectsController::TProjectsController(TIdeMainForm* form)
    : QObject(form), m_form(form), m_admin(new TProjectAdmin(form->MainIni(), form))
{
    m_admin->setHistory(&form->workspace().HistoryList);
    m_host.currentProject = [this] { return currentProject(); };

    connect(m_admin, &TProjectAdmin::projectKeyChanged, this, [this](const QString& oldKey, const QString& newKey) {
        for (tProjRec& slot : m_form->workspace().ProjSlots) {
            if (slot.ProjectKey == oldKey)
                slot.ProjectKey = newKey;
        }
    });

    for (const char* name : {"ProjBtn", "LoadProjectItem", "EditProjectItem"})
        form->onCommand(QString::fromLatin1(name), [this] { ProjectCommand(false); });
    for (const char* name : {"NewProjectItem", "NewProject2Item"})
        form->onCommand(QString::fromLatin1(name), [this] { ProjectCommand(true); });
    // These need an open editor page.
    auto withEditor = [this](std::function<void()> run) {
        return [this, run] {
            if (m_form->HaveEditor())
                run();
            else
                m_form->Beep();
        };
    };
    const auto addRemove = withEditor([this] { TAddDlg(m_host, m_form).showFor(); });
    form->onCommand(QStringLiteral("AddRemoveUnitsItem"), addRemove);
    form->onCommand(QStringLiteral("AddUnitBtn"), addRemove);
    form->onCommand(QStringLiteral("ShowProjectFilesItem"), addRemove);
    form->onCommand(QStringLiteral("ProjectOptionsItem"), withEditor([this] { TCompOpt(m_host, m_form).showFor(); }));
    form->onCommand(QStringLiteral("NewUnitItem"), [this] { TUnitNewDlg(m_host, m_form).showFor(true); });

    form->onStartup(TIdeMainForm::StartupStep::ProjectRegistry, [this] {
        ui::setMessageBeeps(m_form->Options().Diverse.MsgBeep);
        m_admin->RefreshLists(QString());
    });
    form->onWriteSettings(TIdeMainForm::SettingsStage::AfterShowFuncs, [this](TIniEditor& ini) {
        const QStringList captions = m_admin->groupCaptions();
        for (int i = 0; i < captions.size(); ++i)
            ini.WriteStr(QStringLiteral("Diverse"), QStringLiteral("Group") + groupLetter(i), captions[i]);
    });
}

TProjectsController* TProjectsController::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TProjectsController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TProjectsController::setFileOpener(std::function<bool(const QString&, bool)> open)
{
    m_host.openFile = std::move(open);
}

ui::ProjectContext TProjectsController::currentProject() const
{
    const tProjRec& slot = m_form->workspace().Current();
    ui::ProjectContext c;
    if (!slot.IsLoaded() || slot.ProjectFile.isEmpty())
        return c;
    c.name = slot.ProjectName;
    c.projectFile = slot.ProjectFile;
    c.mainFile = slot.MainFile;
    c.readOnly = slot.ReadOnly;
    c.alwaysProtect = m_form->Options().Editor.AlwaysProtect;
    const build::ControlData control = build::ReadControlFile(m_form->ProgramDir(), nullptr);
    c.unitTemplate = control.unitTemplate;
    c.compilerPath = control.tools[build::ToolCompiler].Command.section(QLatin1Char(' '), 0, 0);
    return c;
}

void TProjectsController::ProjectCommand(bool newProject)
{
    tProjRec& slot = m_form->workspace().Current();
    // The administration opens on the group of the slot's project (for a new project whenever the
    // slot is loaded, for the project command when the key has a group letter).
    const RegistryKey key = splitKey(slot.ProjectKey);
    if (slot.IsLoaded() && isGroupLetter(key.group))
        m_admin->SelectGroup(key.group);
    const QString previous = slot.ProjectName;
    const QString previousGroup = m_admin->ActiveGroup();
    m_admin->setSelectedProject(previous);
    if (QWidget* panel = m_form->ErrorPanel())
        panel->hide();
    if (QListWidget* box = m_form->ErrorBox())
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
            m_host.createMissingMainFile();
    } else if (!previous.isEmpty()) {
        // Nothing chosen: the project that was closed comes back.
        m_admin->setSelectedProject(previous);
        m_admin->SelectGroup(previousGroup);
        OpenChosenProject();
    }
    if (QWidget* editor = m_form->CurrentEditor())
        editor->setFocus();
}

bool TProjectsController::OpenChosenProject()
{
    return m_openSlot && m_openSlot();
}
