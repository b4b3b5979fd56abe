#include "update/ui/TUpdateSubsystem.h"

#include "kit/Paths.h"
#include "kit/ui/MessageBox.h"
#include "print/ui/PrintController.h"
#include "print/ui/TPrintSubsystem.h"
#include "shell/ui/TIdeMainForm.h"
#include "update/UpdateLogic.h"
#include "update/ui/TWEBdialog.h"

#include <QDesktopServices>
#include <QUrl>

namespace update {

TUpdateSubsystem::TUpdateSubsystem(TIdeMainForm* form)
    : QObject(form), m_form(form), m_dialog(new TWEBdialog(form->MainIni(), kit::programDir(), form))
{
    setObjectName(QStringLiteral("UpdateSubsystem"));
    m_dialog->Beep = [form] { form->Beep(); };
    m_dialog->GetDownloadFolder = [form] { return form->Options().Diverse.UpdatePath; };
    m_dialog->SetDownloadFolder = [form](const QString& folder) { form->Options().Diverse.UpdatePath = folder; };
    m_dialog->CloseMainWindow = [form] { return form->close(); };

    form->onCommand(QStringLiteral("InternetUpdateItem"), [this] { m_dialog->exec(); });
    form->onCommand(QStringLiteral("InternetForumItem"), [this] { OpenForum(); });
    form->onStartup(TIdeMainForm::StartupStep::UpdateCheck, [this] {
        if (m_dialog->CheckForUpdate(true))
            m_dialog->ExecAfterCheck();
    });
    if (TPrintSubsystem* print = TPrintSubsystem::of(form))
        print->controller().host().compilerRevision = [form] {
            return ReadInstalledRevision(ReadUpdateSettings(form->MainIni(), kit::programDir()).revisionFile);
        };
}

TUpdateSubsystem* TUpdateSubsystem::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TUpdateSubsystem*>(QStringLiteral("UpdateSubsystem"),
                                                                 Qt::FindDirectChildrenOnly)
                      : nullptr;
}

void TUpdateSubsystem::OpenForum()
{
    const QString forum = ReadUpdateSettings(m_form->MainIni(), kit::programDir()).forumPage;
    const QUrl url(forum);
    if (forum.isEmpty() || !url.isValid()) {
        kit::messageBox(m_form, QMessageBox::Information,
                        QStringLiteral("No forum address is set.\rName it in the settings file, section \"Update\", key \"ForumPage\"."));
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace update
