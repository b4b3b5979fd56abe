/*
 * Connects printing to the IDE: it builds a PrintHost of callbacks that look up the current
 * editor, file, project, options and actions at the moment they are called, and hands it to a
 * PrintController owned by this object. The print, preview and page setup commands, and the
 * reading and writing of print settings, are routed to that controller. The callbacks hold the IDE
 * services by reference, so those services must outlive the controller.
 */
#include "print/ui/TPrintSubsystem.h"

#include "commands/CommandIds.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "print/ui/PrintController.h"
#include "print/ui/PrintDevice.h"

#include <QAction>

TPrintSubsystem::TPrintSubsystem(host::IdeServices& ide, TSynPasSyn* highlighter) : QObject(ide.window())
{
    PrintHost host;
    // Gives null while no editor is open.
    host.currentEditor = [&ide = ide]() -> QsciScintilla* { return ide.editors().HaveEditor() ? ide.editors().CurrentEditor() : nullptr; };
    host.currentFileName = [&ide = ide] { return host::EditorHost::EditorFileName(ide.editors().CurrentEditor()); };
    host.projectName = [&ide = ide] { return ide.CurrentProj().ProjectName; };
    host.compilerRevision = [] { return QStringLiteral("0.00.00"); };
    host.highlighter = [highlighter] { return highlighter; };
    // The colours come from the current editor options on each call, converted with colorFromWin;
    // the callback always reports success.
    host.readOnlyColors = [&ide = ide](QColor* text, QColor* paper) {
        *text = print::colorFromWin(ide.Options().Editor.WrProtColor);
        *paper = print::colorFromWin(ide.Options().Editor.ReadOnlyColor);
        return true;
    };
    // The action is looked up by name on each call; if there is none, nothing happens.
    host.setReadOnlyChecked = [&ide = ide](bool on) {
        if (QAction* item = ide.action(QStringLiteral("ReadOnlyItem")))
            item->setChecked(on);
    };
    m_controller = new PrintController(ide.window(), std::move(host));
    // Reparenting to this subsystem ties the controller's lifetime to it rather than to the
    // window.
    m_controller->setParent(this);

    PrintController* c = m_controller;
    // The print menu item and the print button run the same command.
    ide.onCommand(QLatin1String(commands::PrintItem), [c] { c->PrintItemClick(); });
    ide.onCommand(QLatin1String(commands::PrintBtn), [c] { c->PrintItemClick(); });
    ide.onCommand(QLatin1String(commands::PreviewBtn), [c] { c->PreviewBtnClick(); });
    ide.onCommand(QLatin1String(commands::PageSetupBtn), [c] { c->PageSetupBtnClick(); });
    // Settings are loaded at the startup step that reads the settings file, from the main settings
    // file.
    ide.onStartup(host::IdeServices::StartupStep::ReadSettings, [c, &ide = ide] { c->LoadSettings(ide.MainIni()); });
    ide.onWriteSettings(host::IdeServices::SettingsStage::AfterEditor, [c](TIniEditor& ini) {
        // Only a write of the settings file can fail here; the main window reports the file's
        // first write error once every part has written its settings.
        if (const Result saved = c->SaveSettings(ini); !saved)
            Q_ASSERT(!ini.LastError().isEmpty());
    });
}
