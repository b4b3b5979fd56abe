// Commands the shell itself carries out: options dialogs, accessories, exit, context help.
#include "shell/ui/TIdeMainForm.h"

#include "kit/ProgramFolder.h"
#include "shell/AboutText.h"

#include "docs/ui/TDocsSubsystem.h"
#include "kit/ui/MessageBox.h"
#include "shell/Calculator.h"
#include "shell/ui/TCharTableDlg.h"
#include "shell/ui/TOptionDlg.h"
#include "shell/ui/TPopupDelayDlg.h"
#include "shell/ui/TSysOptDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

// Builds the two option dialogs once, as children of the window, so every later command reuses the
// same dialog objects. The system options dialog gets getter lambdas rather than pointers, so it
// reaches the project settings of whichever slot is current when it is shown, not the one current
// now.
void TIdeMainForm::createShellCommands()
{
    m_optionDlg = new TOptionDlg(m_options, this);
    m_sysOptDlg = new TSysOptDlg(m_options.Diverse, this);
    m_sysOptDlg->SetFiles([this] { return &m_controlIni; }, [this] { return &CurrentProj().ProjectIni; });
    // A change of the auto-save setting in the option dialog restarts the auto-save timer through
    // restartAutoSave with the new on/off flag and minute count.
    connect(m_optionDlg, &TOptionDlg::autoSaveChanged, this, &TIdeMainForm::restartAutoSave);

    // The menu entry and the tool button share one handler, so both beep alike when no editor is
    // open.
    onCommand(QStringLiteral("GeneralOptsItem"), [this] { openGeneralOptions(); });
    onCommand(QStringLiteral("EditSetupBtn"), [this] { openGeneralOptions(); });
    onCommand(QStringLiteral("Systemoptions1"), [this] { m_sysOptDlg->exec(); });
    // The delay dialog is built anew on each call; PopupDelay is written back only on Accept, so
    // Cancel leaves it unchanged.
    onCommand(QStringLiteral("FuncTimer"), [this] {
        TPopupDelayDlg dlg(this);
        dlg.SetDelay(m_options.Diverse.PopupDelay);
        if (dlg.exec() == QDialog::Accepted)
            m_options.Diverse.PopupDelay = dlg.Delay();
    });
    onCommand(QStringLiteral("CalcBtn"), [this] { startCalculator(); });
    onCommand(QStringLiteral("CharTabBtn"), [this] {
        TCharTableDlg dlg(this);
        // The inserter asks for an editor again at each insertion, because the active page or its
        // read-only state can change while the table stays open; without an editor, or with a
        // read-only one, the text is dropped without a message.
        dlg.SetInserter([this](const QString& text) {
            if (HaveEditor() && !m_currentEditor->isReadOnly())
                m_currentEditor->insert(text);
        });
        dlg.exec();
    });
    // Closing the window goes through closeEvent, so Exit takes the same path as the window's own
    // close button.
    onCommand(QStringLiteral("ExitItem"), [this] { close(); });
    onCommand(QStringLiteral("AboutItem"), [this] {
        kit::messageBox(this, QMessageBox::Information, AboutText(kit::programFolderInUse()));
    });

    // IDE help, the "?" button's context mode and the document browsers of the Info menu.
    m_subsystems.docs = new docs::TDocsSubsystem(services());
    // With the application context, F1 fires while any window of the program is active, not only
    // while the main window has focus.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &TIdeMainForm::showHelp);
}

void TIdeMainForm::showHelp()
{
    // On an editor the word at the caret is looked up by the compiler help; elsewhere the IDE
    // help opens.
    QWidget* focus = QApplication::focusWidget();
    // The compiler help is tried only when the focused widget is an editor and HaveEditor finds a
    // current one; when runCommand returns false the call falls through to the IDE help, and a
    // beep follows when that returns false too.
    if (focus && qobject_cast<QsciScintilla*>(focus) && HaveEditor() && runCommand(QStringLiteral("HelpSyntax")))
        return;
    if (runCommand(QStringLiteral("HelpIdeItem")))
        return;
    Beep();
}

// Without an open editor the command only beeps. PushForOpen hands the dialog the current editor
// options before it is shown; Cancel leaves Options() as it was. HaveEditor is asked again before
// focusing, since the current editor is looked up anew after the dialog.
void TIdeMainForm::openGeneralOptions()
{
    if (!HaveEditor()) {
        Beep();
        return;
    }
    m_optionDlg->PushForOpen(m_options.Editor);
    if (m_optionDlg->exec() == QDialog::Accepted)
        ApplyEditorOptions();
    if (HaveEditor())
        m_currentEditor->setFocus();
}

void TIdeMainForm::startCalculator()
{
    // The "Calculator" key of section "Tools" in the main settings goes to FindCalculator; an
    // empty result means no program was found and only the warning is shown.
    const QString setting = m_mainIni.ReadStr(QStringLiteral("Tools"), QStringLiteral("Calculator"), QString());
    const QString program = FindCalculator(setting);
    if (program.isEmpty()) {
        kit::messageBox(this, QMessageBox::Warning,
                        QStringLiteral("No calculator program found.\rName one in the settings file, section "
                                       "\"Tools\", key \"Calculator\"."));
        return;
    }
    const QString dir = CurrentProj().ProjectDir;
    // The calculator starts detached in the current project's folder when that exists; otherwise
    // the empty working directory makes QProcess keep the IDE's own current directory.
    if (!QProcess::startDetached(program, {}, QDir(dir).exists() ? dir : QString()))
        kit::messageBox(this, QMessageBox::Warning, QStringLiteral("Cannot start the calculator\r") + program);
}

// Refills the menu from the "*.const" files in the program folder's "const" subfolder, sorted by
// name ignoring case. Each entry keeps only the base name and rebuilds the path when chosen, so a
// file gone since then opens nothing. Example: "motor.const" gives the entry "motor" and the title
// "Constant List [motor.const]".
void TIdeMainForm::buildConstantsMenu()
{
    QMenu* menu = m_menus.value(QStringLiteral("SystemConstantsMenu"));
    menu->clear();
    // ProgramDir is joined without a separator here and below, so it has to end with one.
    const QDir dir(ProgramDir() + QStringLiteral("const"));
    const QStringList files = dir.entryList({QStringLiteral("*.const")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        QAction* a = menu->addAction(name);
        connect(a, &QAction::triggered, this, [this, name] {
            const QString path = ProgramDir() + QStringLiteral("const/") + name + QStringLiteral(".const");
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return;
            QDialog dlg(this);
            dlg.setWindowTitle(QStringLiteral("Constant List [") + name + QStringLiteral(".const]"));
            auto* lay = new QVBoxLayout(&dlg);
            auto* text = new QPlainTextEdit(&dlg);
            text->setReadOnly(true);
            // The file is read as Latin-1, so every byte maps to one character and nothing fails
            // to decode.
            text->setPlainText(QString::fromLatin1(f.readAll()));
            text->setFont(QFont(QStringLiteral("Monospace")));
            lay->addWidget(text);
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
            connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
            lay->addWidget(buttons);
            dlg.resize(600, 500);
            dlg.exec();
        });
    }
    // With no ".const" files the submenu is disabled instead of opening empty.
    menu->setEnabled(!files.isEmpty());
}
