#include "print/ui/TPrintSubsystem.h"

#include "language/ui/TLanguageController.h"
#include "print/ui/PrintController.h"
#include "print/ui/PrintDevice.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAction>

TPrintSubsystem::TPrintSubsystem(TIdeMainForm* form) : QObject(form)
{
    PrintHost host;
    host.currentEditor = [form]() -> QsciScintilla* { return form->HaveEditor() ? form->CurrentEditor() : nullptr; };
    host.currentFileName = [form] { return TIdeMainForm::EditorFileName(form->CurrentEditor()); };
    host.projectName = [form] { return form->CurrentProj().ProjectName; };
    host.compilerRevision = [] { return QStringLiteral("0.00.00"); };
    host.highlighter = [form]() -> TSynPasSyn* {
        TLanguageController* language = TLanguageController::of(form);
        return language ? &language->SynPasSyn() : nullptr;
    };
    host.readOnlyColors = [form](QColor* text, QColor* paper) {
        *text = print::colorFromWin(form->Options().Editor.WrProtColor);
        *paper = print::colorFromWin(form->Options().Editor.ReadOnlyColor);
        return true;
    };
    host.setReadOnlyChecked = [form](bool on) {
        if (QAction* item = form->action(QStringLiteral("ReadOnlyItem")))
            item->setChecked(on);
    };
    m_controller = new PrintController(form, std::move(host));
    m_controller->setParent(this);

    PrintController* c = m_controller;
    form->onCommand(QStringLiteral("PrintItem"), [c] { c->PrintItemClick(); });
    form->onCommand(QStringLiteral("PrintBtn"), [c] { c->PrintItemClick(); });
    form->onCommand(QStringLiteral("PreviewBtn"), [c] { c->PreviewBtnClick(); });
    form->onCommand(QStringLiteral("PageSetupBtn"), [c] { c->PageSetupBtnClick(); });
    form->onStartup(TIdeMainForm::StartupStep::ReadSettings, [c, form] { c->LoadSettings(form->MainIni()); });
    form->onWriteSettings(TIdeMainForm::SettingsStage::AfterEditor, [c](TIniEditor& ini) {
        // Only a write of the settings file can fail here; the main window reports the file's
        // first write error once every part has written its settings.
        if (const Result saved = c->SaveSettings(ini); !saved)
            Q_ASSERT(!ini.LastError().isEmpty());
    });
}

TPrintSubsystem* TPrintSubsystem::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TPrintSubsystem*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
