#include "tools/ui/TToolsSubsystem.h"

#include "kit/Paths.h"
#include "kit/TExecExe.h"
#include "kit/ui/MessageBox.h"
#include "shell/ui/TIdeMainForm.h"
#include "tools/UserTools.h"
#include "tools/ui/TDlgUserTools.h"
#include "tools/ui/TNetToolsDlg.h"
#include "tools/ui/TToolLocs.h"

#include <QAction>
#include <QMenu>
#include <QProcess>

namespace utilities {

TToolsSubsystem::TToolsSubsystem(TIdeMainForm* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("ToolsSubsystem"));
    Start = [](const QString& program, const QStringList& args, const QString& workDir) {
        TExecExe exec;
        exec.Program = program;
        exec.Arguments = args;
        exec.WorkDir = workDir;
        exec.WaitExe = false;
        return exec.Execute();
    };

    for (int i = 0; i < kUtilityCount; ++i) {
        const UtilityDef* def = &kUtilities[i];
        form->onCommand(QLatin1String(def->command), [this, def] { StartUtility(*def); });
        if (*def->button)
            form->onCommand(QLatin1String(def->button), [this, def] { StartUtility(*def); });
    }

    form->onCommand(QStringLiteral("ToolFilelocItem"), [this] {
        TToolLocs dlg(m_form->MainIni(), kit::programDir(), m_form);
        dlg.exec();
    });
    // The network button and entry open the launcher of the network utilities.
    if (QAction* net = form->action(QStringLiteral("NetCheckItem")))
        net->setText(QStringLiteral("TCP/IP - UDP Tools"));
    auto openNetTools = [this] {
        TNetToolsDlg dlg(m_form->MainIni(), kit::programDir(), m_form);
        dlg.Start = Start;
        dlg.exec();
    };
    form->onCommand(QStringLiteral("NetCheckItem"), openNetTools);
    form->onCommand(QStringLiteral("NetCheckBtn"), openNetTools);

    form->onStartup(TIdeMainForm::StartupStep::UserTools, [this] { BuildUserToolMenu(); });
}

TToolsSubsystem* TToolsSubsystem::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TToolsSubsystem*>(QStringLiteral("ToolsSubsystem"),
                                                                Qt::FindDirectChildrenOnly)
                      : nullptr;
}

ProjectContext TToolsSubsystem::project() const
{
    const tProjRec& p = m_form->CurrentProj();
    return ProjectContext{p.ProjectDir, p.ProjectFile, p.ProjectName, p.MainFile};
}

void TToolsSubsystem::StartUtility(const UtilityDef& def)
{
    const ProjectContext p = project();
    const QStringList args = utilityArguments(def.arg, p);
    if (def.arg == UtilityArg::FormatReset && Start(QLatin1String(def.defaultFile), args, p.projectDir))
        return; // a formatter installed on the search path comes first
    const QString path = resolveForLaunch(m_form->MainIni(), kit::programDir(), QLatin1String(def.key),
                                          QLatin1String(def.defaultFile));
    if (path.isEmpty()) {
        kit::messageBox(m_form, QMessageBox::Critical,
                        QStringLiteral("File\r") + defaultLocation(kit::programDir(), QLatin1String(def.defaultFile))
                            + QStringLiteral("\rnot found!"),
                        QMessageBox::Abort);
        return;
    }
    Start(path, args, p.projectDir);
}

// ---- user tools ----

void TToolsSubsystem::BuildUserToolMenu()
{
    QMenu* menu = m_form->menu(QStringLiteral("UserToolItem"));
    if (!menu)
        return;
    menu->clear();
    QAction* setup = menu->addAction(QStringLiteral("Configure Tools..."));
    setup->setObjectName(QStringLiteral("UserToolSetupItem"));
    connect(setup, &QAction::triggered, this, &TToolsSubsystem::UserToolSetupItemClick);
    menu->addSeparator();
    m_userToolTitles = ReadUserToolTitles(m_form->MainIni());
    for (int i = 0; i < m_userToolTitles.size(); ++i) {
        const QString title = m_userToolTitles[i];
        // "&&" shows a "&" of the title instead of making it an accelerator mark.
        QAction* a = menu->addAction(QString(title).replace(u'&', QStringLiteral("&&")));
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, title] { StartUserTool(title); });
    }
}

void TToolsSubsystem::UserToolSetupItemClick()
{
    TDlgUserTools dlg(m_form->MainIni(), m_userToolTitles, m_form->CurrentProj().ProjectDir, m_form);
    dlg.Beep = [this] { m_form->Beep(); };
    dlg.Prop->Beep = dlg.Beep;
    dlg.exec();
    BuildUserToolMenu();
}

void TToolsSubsystem::StartUserTool(const QString& title)
{
    const UserToolLaunch l = PrepareUserToolLaunch(ReadUserTool(m_form->MainIni(), title), m_form->CurrentProj().ProjectDir);
    if (!l.programExists) {
        kit::messageBox(m_form, QMessageBox::Critical,
                        QStringLiteral("File for Tool\r") + title + QStringLiteral("\rnot found!"), QMessageBox::Abort);
        return;
    }
    Start(l.program, l.args, l.workDir);
}

} // namespace utilities
