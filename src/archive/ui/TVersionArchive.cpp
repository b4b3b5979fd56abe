#include "archive/ui/TVersionArchive.h"

#include "archive/Restore.h"
#include "archive/ui/TSCCSdialog.h"
#include "kit/ui/MessageBox.h"
#include "projects/ProjectPaths.h"
#include "projects/ProjectRegistry.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TProjectsController.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

#include <QDir>

using namespace archive;
using archive::ui::ArchiveProject;

TVersionArchive::TVersionArchive(TIdeMainForm* form)
    : QObject(form), m_form(form), m_dialog(nullptr)
{
    fillHost();
    m_dialog = new TSCCSdialog(m_host, form);
    form->onCommand(QStringLiteral("SCCSItem"), [this] {
        if (m_form->HaveEditor())
            ShowArchive();
        else
            m_form->Beep();
    });
    form->onCommand(QStringLiteral("SCCSbtn"), [this] { ShowArchive(); });
    form->onCommand(QStringLiteral("SaveProjectAsItem"), [this] { SaveProjectAs(); });
    if (TProjectsController* projects = TProjectsController::of(form))
        projects->Host().openVersionArchive = [this] { ShowArchive(); };
}

TVersionArchive* TVersionArchive::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TVersionArchive*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TVersionArchive::fillHost()
{
    TIdeMainForm* form = m_form;
    m_host.currentProject = [form] {
        const tProjRec& slot = form->workspace().Current();
        ArchiveProject p;
        if (!slot.IsLoaded() || slot.ProjectFile.isEmpty())
            return p;
        p.name = slot.ProjectName;
        p.projectFile = slot.ProjectFile;
        p.mainFile = slot.MainFile;
        p.key = slot.ProjectKey;
        return p;
    };
    m_host.saveEditorFiles = [] {
        if (EditorPages* pages = EditorPages::instance())
            pages->SaveEditorFiles(false, true);
    };
    m_host.closeProject = [form] { return form->CloseCurrentSlot(); };
    m_host.reopenProject = [form](const ArchiveProject& project) {
        TProjectsController* projects = TProjectsController::of(form);
        if (!projects)
            return;
        const projects::RegistryKey key = projects::splitKey(project.key);
        TProjectAdmin* admin = projects->ProjectAdmin();
        const bool sample = key.group == projects::SampleGroup;
        admin->setSampleMode(sample);
        if (!sample && projects::isGroupLetter(key.group))
            admin->SelectGroup(key.group);
        admin->setSelectedProject(project.name);
        projects->OpenChosenProject();
        // Pages still open on restored files show what is on disk now.
        if (EditorPages* pages = EditorPages::instance())
            pages->CheckFilesChanged(true);
    };
    m_host.autoVersion = [form] { return form->Options().Editor.AutoVersion; };
    m_host.setAutoVersion = [form](bool on) {
        form->Options().Editor.AutoVersion = on;
        form->MainIni().WriteBool(QStringLiteral("Editor"), QStringLiteral("AutoVersion"), on);
    };
    m_host.activeGroup = [form] {
        TProjectsController* projects = TProjectsController::of(form);
        return projects ? projects->ProjectAdmin()->ActiveGroup() : QStringLiteral("A");
    };
    m_host.settings = &form->MainIni();
    m_host.registryChanged = [form] {
        if (TProjectsController* projects = TProjectsController::of(form))
            projects->ProjectAdmin()->RefreshLists(QString());
    };
    m_host.beep = [form] { form->Beep(); };
}

void TVersionArchive::ShowArchive() { m_dialog->showFor(); }

bool TVersionArchive::StoreVersion(bool automatic) { return m_dialog->StoreVersion(automatic); }

void TVersionArchive::SaveProjectAs()
{
    const ArchiveProject project = m_host.currentProject();
    if (!project.isOpen()) {
        m_form->Beep();
        return;
    }
    const auto error = [this](const QString& text, QMessageBox::StandardButton button) {
        kit::messageBox(m_form, QMessageBox::Critical, text, button);
    };
    const QString projectDir = projects::folderOf(project.projectFile);
    const QString chosen = ui::chooseFolder(m_host, m_form,
                                            QStringLiteral("Save project [") + project.name + QStringLiteral("] as"),
                                            projectDir);
    if (chosen.isEmpty())
        return;
    const QString target = QDir::cleanPath(chosen) + QLatin1Char('/');
    if (sameFolder(target, projectDir)) {
        m_form->Beep();
        error(QStringLiteral("Select a different directory!"), QMessageBox::Cancel);
        return;
    }
    if (!QDir().mkpath(target)) {
        error(QStringLiteral("can not create\r\n") + target, QMessageBox::Cancel);
        return;
    }
    const QString file = ui::chooseSaveFile(m_host, m_form, QStringLiteral("Save project as"), target,
                                            projects::bareFileName(project.projectFile));
    if (file.isEmpty())
        return;
    m_host.saveEditorFiles();
    const TIniEditor projectIni(project.projectFile, TFileLocation::PathInFileName);
    const auto saved = archive::saveProjectAs(projectIni, project.mainFile, target, file);
    if (!saved) {
        error(saved.message, QMessageBox::Cancel);
        return;
    }
    if (!saved->report.ok())
        kit::messageBox(m_form, QMessageBox::Warning, saved->report.message(), QMessageBox::Ok);
    if (kit::messageBox(m_form, QMessageBox::Question, QStringLiteral("Add new project to project list?"),
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    projects::ProjectRegistry registry(m_form->MainIni());
    const QString key = projects::makeKey(m_host.activeGroup(), projects::baseNameOf(saved->projectFile));
    // Another project of that name keeps its entry.
    if (registry.contains(key) && registry.projectFile(key) != saved->projectFile) {
        error(QStringLiteral("Project already exists!"), QMessageBox::Ok);
        return;
    }
    registry.registerProject(key, saved->projectFile);
    m_host.registryChanged();
}

namespace archive::ui {

bool offerAutoVersion(QObject* mainWindow)
{
    TVersionArchive* archive = TVersionArchive::of(mainWindow);
    if (!archive || !archive->Host().autoVersion || !archive->Host().autoVersion())
        return false;
    archive->Host().saveEditorFiles();
    archive->StoreVersion(true);
    return true;
}

} // namespace archive::ui
