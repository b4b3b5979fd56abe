/*
 * Connects the update dialog to the main window. It creates one TWEBdialog and routes its beep,
 * download folder and main-window close through IdeServices. It also registers the "Internet
 * update" and forum commands and the start-up check. At start-up the silent check opens the dialog
 * only when CheckForUpdate reports a newer server revision.
 */
#include "update/ui/TUpdateSubsystem.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeServices.h"
#include "kit/Paths.h"
#include "kit/ui/MessageBox.h"
#include "print/ui/PrintController.h"
#include "print/ui/TPrintSubsystem.h"
#include "update/UpdateLogic.h"
#include "update/ui/TWEBdialog.h"

#include <QDesktopServices>
#include <QUrl>

namespace update {

TUpdateSubsystem::TUpdateSubsystem(host::IdeServices& ide, TPrintSubsystem& print)
    : QObject(ide.window()), m_ide(ide), m_dialog(new TWEBdialog(ide.MainIni(), kit::programDir(), ide.window()))
{
    setObjectName(QStringLiteral("UpdateSubsystem"));
    // The hooks hold a reference to ide, so the IdeServices object has to outlive the dialog.
    m_dialog->Beep = [&ide = ide] { ide.Beep(); };
    m_dialog->GetDownloadFolder = [&ide = ide] { return ide.Options().Diverse.UpdatePath; };
    m_dialog->SetDownloadFolder = [&ide = ide](const QString& folder) { ide.Options().Diverse.UpdatePath = folder; };
    m_dialog->CloseMainWindow = [&ide = ide] { return ide.window()->close(); };

    ide.onCommand(QLatin1String(commands::InternetUpdateItem), [this] { m_dialog->exec(); });
    ide.onCommand(QLatin1String(commands::InternetForumItem), [this] { OpenForum(); });
    ide.onStartup(host::IdeServices::StartupStep::UpdateCheck, [this] {
        // ExecAfterCheck keeps showEvent from running PrepareOpen again, so the revisions just
        // fetched stay on screen.
        if (m_dialog->CheckForUpdate(true))
            m_dialog->ExecAfterCheck();
    });
    print.controller().host().compilerRevision = [&ide = ide] {
        // Settings and the revision file are read again on every call, so a changed setting or a
        // newly installed compiler shows up in the next print.
        return ReadInstalledRevision(ReadUpdateSettings(ide.MainIni(), kit::programDir()).revisionFile);
    };
}

void TUpdateSubsystem::OpenForum()
{
    const QString forum = ReadUpdateSettings(m_ide.MainIni(), kit::programDir()).forumPage;
    const QUrl url(forum);
    // An empty or unparsable address gives an explanation in place of a browser call.
    if (forum.isEmpty() || !url.isValid()) {
        kit::messageBox(m_ide.window(), QMessageBox::Information,
                        QStringLiteral("No forum address is set.\rName it in the settings file, section \"Update\", key \"ForumPage\"."));
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace update
