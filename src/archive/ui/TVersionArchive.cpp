/*
 * Ties the archive dialog to the main window: fillHost wires an ArchiveHost to the IDE services
 * and the projects controller, and one TSCCSdialog built on that host serves every opening. Two
 * commands and the projects dialog's request open that dialog, and a third command runs
 * SaveProjectAs, which copies the open project elsewhere and may register the copy.
 * OfferAutoVersion lets project closing take a snapshot.
 */
#include "archive/ui/TVersionArchive.h"

#include "archive/Restore.h"
#include "archive/ui/TSCCSdialog.h"
#include "commands/CommandIds.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "kit/ui/MessageBox.h"
#include "projects/ProjectPaths.h"
#include "projects/ProjectRegistry.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TProjectsController.h"

#include <QDir>

using namespace archive;

TVersionArchive::TVersionArchive(host::IdeServices& ide, TProjectsController& projects)
    : QObject(ide.window()), m_ide(ide), m_projects(projects), m_dialog(nullptr)
{
    // The host is filled first, so the reference the dialog receives already carries every
    // callback.
    fillHost();
    m_dialog = new TSCCSdialog(m_host, ide.window());
    // The menu item needs an editor and beeps without one; the tool button below opens the archive
    // without that check.
    ide.onCommand(QLatin1String(commands::SCCSItem), [this] {
        if (m_ide.editors().HaveEditor())
            ShowArchive();
        else
            m_ide.Beep();
    });
    ide.onCommand(QLatin1String(commands::SCCSbtn), [this] { ShowArchive(); });
    ide.onCommand(QLatin1String(commands::SaveProjectAsItem), [this] { SaveProjectAs(); });
    projects.Host().openVersionArchive = [this] { ShowArchive(); };
}

void TVersionArchive::fillHost()
{
    m_host.currentProject = [this] { return m_ide.CurrentProject(); };
    m_host.saveEditorFiles = [this] { m_ide.editors().SaveModified(); };
    m_host.closeProject = [this] { return m_ide.CloseCurrentSlot(); };
    // Restored projects reopen through the admin: the key's group sets sample mode, a letter group
    // is selected, and then the project is chosen by name and opened.
    m_host.reopenProject = [this](const host::ProjectContext& project) {
        const projects::RegistryKey key = projects::splitKey(project.key);
        TProjectAdmin* admin = m_projects.ProjectAdmin();
        const bool sample = key.group == projects::SampleGroup;
        admin->setSampleMode(sample);
        if (!sample && projects::isGroupLetter(key.group))
            admin->SelectGroup(key.group);
        admin->setSelectedProject(project.name);
        m_projects.OpenChosenProject();
        // Pages still open on restored files show what is on disk now.
        m_ide.editors().CheckFilesChanged(true);
    };
    m_host.autoVersion = [this] { return m_ide.Options().Editor.AutoVersion; };
    m_host.setAutoVersion = [this](bool on) {
        m_ide.Options().Editor.AutoVersion = on;
        // Written to the main settings file as well, so the choice outlasts the session.
        m_ide.MainIni().WriteBool(QStringLiteral("Editor"), QStringLiteral("AutoVersion"), on);
    };
    m_host.activeGroup = [this] { return m_projects.ProjectAdmin()->ActiveGroup(); };
    m_host.settings = &m_ide.MainIni();
    m_host.registryChanged = [this] { m_projects.ProjectAdmin()->RefreshLists(QString()); };
    m_host.beep = [this] { m_ide.Beep(); };
}

void TVersionArchive::ShowArchive() { m_dialog->showFor(); }

bool TVersionArchive::StoreVersion(bool automatic) { return m_dialog->StoreVersion(automatic); }

void TVersionArchive::SaveProjectAs()
{
    const host::ProjectContext project = m_host.currentProject();
    if (!project.isOpen()) {
        m_ide.Beep();
        return;
    }
    const auto error = [this](const QString& text, QMessageBox::StandardButton button) {
        kit::messageBox(m_ide.window(), QMessageBox::Critical, text, button);
    };
    const QString projectDir = projects::folderOf(project.projectFile);
    const QString chosen = ui::chooseFolder(m_host, m_ide.window(),
                                            QStringLiteral("Save project [") + project.name + QStringLiteral("] as"),
                                            projectDir);
    if (chosen.isEmpty())
        return;
    // The picked folder is cleaned and gets a trailing slash before it is compared with the
    // project's folder and created.
    const QString target = QDir::cleanPath(chosen) + QLatin1Char('/');
    if (sameFolder(target, projectDir)) {
        m_ide.Beep();
        error(QStringLiteral("Select a different directory!"), QMessageBox::Cancel);
        return;
    }
    if (!QDir().mkpath(target)) {
        error(QStringLiteral("can not create\r\n") + target, QMessageBox::Cancel);
        return;
    }
    const QString file = ui::chooseSaveFile(m_host, m_ide.window(), QStringLiteral("Save project as"), target,
                                            projects::bareFileName(project.projectFile));
    if (file.isEmpty())
        return;
    // Modified pages are saved first so the copy holds what the editors show.
    m_host.saveEditorFiles();
    const TIniEditor projectIni(project.projectFile, TFileLocation::PathInFileName);
    const auto saved = archive::saveProjectAs(projectIni, project.mainFile, target, file);
    if (!saved) {
        error(saved.message, QMessageBox::Cancel);
        return;
    }
    // A report with problems only warns; the copy stands and registration is still offered.
    if (!saved->report.ok())
        kit::messageBox(m_ide.window(), QMessageBox::Warning, saved->report.message(), QMessageBox::Ok);
    if (kit::messageBox(m_ide.window(), QMessageBox::Question, QStringLiteral("Add new project to project list?"),
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    projects::ProjectRegistry registry(m_ide.MainIni());
    // The key joins the active group and the copy's base name; a key that already names this same
    // file is simply registered again.
    const QString key = projects::makeKey(m_host.activeGroup(), projects::baseNameOf(saved->projectFile));
    // Another project of that name keeps its entry.
    if (registry.contains(key) && registry.projectFile(key) != saved->projectFile) {
        error(QStringLiteral("Project already exists!"), QMessageBox::Ok);
        return;
    }
    registry.registerProject(key, saved->projectFile);
    m_host.registryChanged();
}

bool TVersionArchive::OfferAutoVersion()
{
    // True is answered even when the snapshot is declined or fails, since the editor files were
    // already saved here.
    if (!m_host.autoVersion || !m_host.autoVersion())
        return false;
    m_host.saveEditorFiles();
    StoreVersion(true);
    return true;
}
