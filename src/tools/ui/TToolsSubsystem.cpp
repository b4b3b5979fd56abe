/*
 * Wires the tools commands into the IDE. Each utility command, and its button when there is one,
 * starts the utility. The file-locations command opens TToolLocs, the network item and button open
 * TNetToolsDlg, and the UserTools startup step builds the user tools menu. Every launch goes
 * through Start, a std::function that runs TExecExe without waiting. m_userToolTitles holds the
 * titles the menu was last built from and is handed to the setup dialog.
 */
#include "tools/ui/TToolsSubsystem.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeServices.h"
#include "kit/Paths.h"
#include "kit/TExecExe.h"
#include "kit/ui/MessageBox.h"
#include "tools/UserTools.h"
#include "tools/ui/TDlgUserTools.h"
#include "tools/ui/TNetToolsDlg.h"
#include "tools/ui/TToolLocs.h"

#include <QAction>
#include <QMenu>
#include <QProcess>

namespace utilities {

// Parented to the main window, so it lives as long as that window.
TToolsSubsystem::TToolsSubsystem(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide)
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
        // A pointer into kUtilities is captured, not a copy of the entry.
        const UtilityDef* def = &kUtilities[i];
        ide.onCommand(QLatin1String(def->command), [this, def] { StartUtility(*def); });
        if (*def->button)
            ide.onCommand(QLatin1String(def->button), [this, def] { StartUtility(*def); });
    }

    ide.onCommand(QLatin1String(commands::ToolFilelocItem), [this] {
        TToolLocs dlg(m_ide.MainIni(), kit::programDir(), m_ide.window());
        dlg.exec();
    });
    // The network button and entry open the launcher of the network utilities.
    if (QAction* net = ide.action(QLatin1String(commands::NetCheckItem)))
        net->setText(QStringLiteral("TCP/IP - UDP Tools"));
    auto openNetTools = [this] {
        TNetToolsDlg dlg(m_ide.MainIni(), kit::programDir(), m_ide.window());
        // The launcher shares this Start, so network tools start the same way as the utilities.
        dlg.Start = Start;
        dlg.exec();
    };
    ide.onCommand(QLatin1String(commands::NetCheckItem), openNetTools);
    ide.onCommand(QLatin1String(commands::NetCheckBtn), openNetTools);

    ide.onStartup(host::IdeServices::StartupStep::UserTools, [this] { BuildUserToolMenu(); });
}

void TToolsSubsystem::StartUtility(const UtilityDef& def)
{
    const host::ProjectContext p = m_ide.CurrentProject();
    const QStringList args = utilityArguments(def.arg, p);
    // The configured path below comes into play only when that start fails.
    if (def.arg == UtilityArg::FormatReset && Start(QLatin1String(def.defaultFile), args, p.projectDir))
        return; // a formatter installed on the search path comes first
    const QString path = resolveForLaunch(m_ide.MainIni(), kit::programDir(), QLatin1String(def.key),
                                          QLatin1String(def.defaultFile));
    // qstrcmp gives 0 for equal strings. If the monitor command is not run, the error message
    // below follows.
    if (path.isEmpty() && !qstrcmp(def.command, commands::QalinkItem)
        && m_ide.runCommand(QLatin1String(commands::SerialMonitorItem)))
        return; // no outside serial terminal: the built-in monitor
    if (path.isEmpty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Critical,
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
    QMenu* menu = m_ide.menu(QStringLiteral("UserToolItem"));
    if (!menu)
        return;
    // Called again after every setup dialog, so the old entries are removed first.
    menu->clear();
    QAction* setup = menu->addAction(QStringLiteral("Configure Tools..."));
    setup->setObjectName(QStringLiteral("UserToolSetupItem"));
    connect(setup, &QAction::triggered, this, &TToolsSubsystem::UserToolSetupItemClick);
    menu->addSeparator();
    m_userToolTitles = ReadUserToolTitles(m_ide.MainIni());
    for (int i = 0; i < m_userToolTitles.size(); ++i) {
        const QString title = m_userToolTitles[i];
        // "&&" shows a "&" of the title instead of making it an accelerator mark.
        QAction* a = menu->addAction(QString(title).replace(u'&', QStringLiteral("&&")));
        a->setData(i);
        // The title is captured by value, and the entry is read from the settings only when the
        // action fires.
        connect(a, &QAction::triggered, this, [this, title] { StartUserTool(title); });
    }
}

void TToolsSubsystem::UserToolSetupItemClick()
{
    TDlgUserTools dlg(m_ide.MainIni(), m_userToolTitles, m_ide.CurrentProj().ProjectDir, m_ide.window());
    // Both dialogs beep through the IDE rather than through QApplication.
    dlg.Beep = [this] { m_ide.Beep(); };
    dlg.Prop->Beep = dlg.Beep;
    dlg.exec();
    // Rebuilt because the dialog may have added, renamed or deleted entries.
    BuildUserToolMenu();
}

void TToolsSubsystem::StartUserTool(const QString& title)
{
    const UserToolLaunch l = PrepareUserToolLaunch(ReadUserTool(m_ide.MainIni(), title), m_ide.CurrentProj().ProjectDir);
    // A missing program is reported by title, and nothing is started.
    if (!l.programExists) {
        kit::messageBox(m_ide.window(), QMessageBox::Critical,
                        QStringLiteral("File for Tool\r") + title + QStringLiteral("\rnot found!"), QMessageBox::Abort);
        return;
    }
    Start(l.program, l.args, l.workDir);
}

} // namespace utilities
