/*
 * Connects the completion popup, the record items dialog and the function list dialog of the main
 * window to the symbol database of the current slot and to the build's control data. Editor
 * creation events attach the popup to Pascal pages and send a typed "." to the record dialog.
 * Symbol controller signals refill the completion entries and add routine headers. Menu commands
 * open the function list dialog in one of three modes, and help requests become a program that
 * StartProgram launches. Reserved words are read once at construction.
 */
#include "symbols/ui/TCompletionController.h"

#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "commands/CommandIds.h"
#include "editor/Keystrokes.h"
#include "editor/ui/TSourceEditor.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/Paths.h"
#include "kit/TextCodec.h"
#include "kit/ui/MessageBox.h"
#include "symbols/FunctionList.h"
#include "symbols/HelpCommands.h"
#include "symbols/ui/TCompletionPopup.h"
#include "symbols/ui/TFuncDialog.h"
#include "symbols/ui/TRecordDlg.h"
#include "symbols/ui/TSymbolController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>

TCompletionController::TCompletionController(host::IdeServices& ide, TSymbolController& symbols,
                                             const build::TBuildSubsystem& build)
    : QObject(ide.window()), m_ide(ide), m_symbols(symbols), m_build(build), m_completion(new TCompletionPopup(this)), m_recordDlg(new TRecordDlg(ide.window())),
      m_funcDialog(new TFuncDialog(ide.window()))
{
    setObjectName(QStringLiteral("CompletionController"));
    // The default launches detached through QProcess; startHelp treats an unset launcher like a
    // failed start.
    StartProgram = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    m_completion->OnExecute = [this](CompletionRequest::Kind kind, const QString& text) {
        return CompletionExecute(kind, text);
    };
    m_completion->OnHelp = [this](const QString& keyword) { CompletionHelp(keyword); };

    connect(&ide.events(), &host::IdeEvents::editorCreated, this, &TCompletionController::attach);
    connect(&symbols, &TSymbolController::systemCompletionReset, this, &TCompletionController::RebuildSystemCompletion);
    connect(&symbols, &TSymbolController::routineCompletionRead, this, &TCompletionController::AddRoutineCompletion);
    connect(&ide.events(), &host::IdeEvents::functionListToReload, this, &TCompletionController::LoadFunctionList);

    ide.onCommand(QLatin1String(commands::SystemFunctions1), [this] { FuncListItemClick(1); });
    ide.onCommand(QLatin1String(commands::FuncListItem), [this] { FuncListItemClick(1); });
    ide.onCommand(QLatin1String(commands::UserFunctions1), [this] { FuncListItemClick(2); });
    ide.onCommand(QLatin1String(commands::SystemreservedWords1), [this] { FuncListItemClick(3); });
    ide.onCommand(QLatin1String(commands::HelpSyntax), [this] { HelpSyntaxClick(); });
    // The function list item is enabled only while a system function list is loaded.
    ide.onUpdateButtons([this](ButtonInput&) {
        if (QAction* item = m_ide.action(QLatin1String(commands::FuncListItem)))
            item->setEnabled(!m_systemFunctions.isEmpty());
    });
    if (QAction* help = ide.action(QLatin1String(commands::HelpSyntax)))
        help->setStatusTip(QStringLiteral("Compiler context help -> also middle mousebutton doubleclick"));
    loadReservedWords();
}

SymbolDatabase& TCompletionController::database() const
{
    return m_symbols.CurrentSlotSymbols().database();
}

const build::ControlData* TCompletionController::controlData() const
{
    return m_build.Controller() ? &m_build.Controller()->control() : nullptr;
}

bool TCompletionController::xmega() const
{
    return database().xmega;
}

void TCompletionController::loadReservedWords()
{
    QString path;
    // Looks for the reserved words file in the program directory whatever its letter case; if it
    // is missing or cannot be opened, the list stays empty.
    if (!kit::existsIgnoringCase(QDir(m_ide.ProgramDir()).filePath(QStringLiteral("PASCAL.PAS.LNG")), &path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Lines are split on LF with a trailing CR removed, and the empty piece after a final line
    // break is dropped, so "a\r\nb\r\n" gives two lines.
    QStringList lines = kit::decodeText(f.readAll()).text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_reservedWords = ReservedWordLines(lines);
}

void TCompletionController::attach(TSourceEditor* editor, bool pascal)
{
    // Only Pascal pages get completion and the "." handling.
    if (!editor || !pascal)
        return;
    m_completion->Attach(editor);
    connect(editor, &TSourceEditor::OnProcessCommand, this,
            [this](TSourceEditor* sender, int command, QChar ch, bool* handled) {
                if (command == editor::ecChar && ch == QLatin1Char('.') && dotTyped(sender))
                    *handled = true;
            });
}

// ---------------------------------------------------------------- function list

void TCompletionController::LoadFunctionList()
{
    const build::ControlData* control = controlData();
    // The compiler command names the function list file, and the project's interrupt names are
    // passed to the loader along with it.
    const QString command = control ? control->tools[build::ToolCompiler].Command : QString();
    if (command.isEmpty()) {
        m_systemFunctions.clear();
        return;
    }
    const QStringList interrupts = InterruptNames(m_ide.ProjectIni());
    if (std::optional<QStringList> lines = ::LoadFunctionList(FunctionListFile(command), interrupts))
        m_systemFunctions = *lines;
}

void TCompletionController::RebuildSystemCompletion()
{
    // The popup's entries are replaced, not merged, so routine entries added earlier are gone
    // until AddRoutineCompletion adds them again.
    m_completion->SetEntries(SystemCompletionEntries(m_systemFunctions, xmega()));
}

void TCompletionController::AddRoutineCompletion(const QString& name, const QString& header)
{
    // Headers beginning with INTERRUPT, in any letter case, are not offered; every other routine
    // is added with its header made into display text and its name as the text to insert.
    if (!header.toUpper().startsWith(QLatin1String("INTERRUPT")))
        m_completion->Add(MakeCompletionText(header), name);
}

void TCompletionController::FuncListItemClick(int mode)
{
    // A mode that matches none of the cases leaves the previous listing in the dialog and still
    // shows it.
    switch (FunctionListMode(mode)) {
    case FunctionListMode::System:
        m_funcDialog->SetListing(SystemFunctionListing(m_systemFunctions, xmega()));
        break;
    case FunctionListMode::Project:
        m_funcDialog->SetListing(ProjectFunctionListing(m_ide.CurrentProj().ProjectFunctions));
        break;
    case FunctionListMode::ReservedWords:
        m_funcDialog->SetListing(ReservedWordListing(m_reservedWords));
        break;
    }
    m_funcDialog->move(m_ide.window()->geometry().center() - m_funcDialog->rect().center());
    m_funcDialog->exec();
}

// ---------------------------------------------------------------- completion and record items

bool TCompletionController::showRecordItems(TSourceEditor* editor, const QString& word, bool dotMode)
{
    m_recordDlg->SetDotMode(dotMode);
    // If FillRecordItems fails, the dialog is not shown and the caller gets false.
    if (!m_recordDlg->FillRecordItems(word, database(), editor))
        return false;
    // The flag covers the modal run and is what dotTyped checks.
    m_recordOpen = true;
    m_recordDlg->exec();
    m_recordOpen = false;
    return true;
}

bool TCompletionController::dotTyped(TSourceEditor* editor)
{
    // The dialog types its "." itself; that one goes through.
    if (m_recordOpen || !m_ide.Options().Editor.AutoComplete || !editor || editor->isReadOnly())
        return false;
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    const QString text = editor->lineAt(line + 1);
    // The caret index counts UTF-8 bytes and is turned into characters: in "café." a caret index
    // of 5, after the two-byte é, becomes 4.
    const int chars = int(QString::fromUtf8(text.toUtf8().left(index)).size());
    const QString word = RecordPathBefore(text, chars);
    // True only when a path stands before the caret, the dialog could be filled and shown, and a
    // field was picked in it.
    return !word.isEmpty() && showRecordItems(editor, word, true) && m_recordDlg->Picked();
}

bool TCompletionController::CompletionExecute(CompletionRequest::Kind kind, const QString& text)
{
    // A plain list request lets the popup open; any other kind goes to the record items dialog,
    // and returning false keeps the popup closed whatever the dialog did.
    if (kind == CompletionRequest::Kind::List)
        return true;
    TSourceEditor* editor = m_ide.editors().ActiveEditor();
    // Beeps when there is no writable active editor or when no record items could be shown.
    if (!editor || editor->isReadOnly() || !showRecordItems(editor, text, false))
        m_ide.Beep();
    return false;
}

// ---------------------------------------------------------------- help

void TCompletionController::startHelp(const HelpRequest& request)
{
    const TIniEditor& ini = m_ide.MainIni();
    QString path;
    QString key;
    // Viewer and Keyword requests look up their program from a key in the "Tools" section of the
    // main ini, with fallback names given to FindHelpProgram; any other kind only tells the user
    // that no compiled help exists.
    if (request.program == HelpRequest::Program::Viewer) {
        key = QStringLiteral("HelpViewer");
        path = FindHelpProgram(ini.ReadStr(QStringLiteral("Tools"), key, QString()),
                               {QStringLiteral("xchm"), QStringLiteral("kchmviewer")});
    } else if (request.program == HelpRequest::Program::Keyword) {
        key = QStringLiteral("KeywordHelp");
        path = FindHelpProgram(ini.ReadStr(QStringLiteral("Tools"), key, QString()),
                               {QDir(m_ide.ProgramDir()).filePath(QStringLiteral("KeyHH")), QStringLiteral("KeyHH")});
    } else {
        kit::messageBox(m_ide.window(), QMessageBox::Information,
                        QStringLiteral("No compiled help for \"") + request.keyword
                            + QStringLiteral("\".\rName the compiler's help file in the control file (\"HelpFile\")."));
        return;
    }
    if (path.isEmpty()) {
        kit::messageBox(m_ide.window(), QMessageBox::Warning,
                        QStringLiteral("No help program found.\rName one in the settings file, section \"Tools\", key \"")
                            + key + QStringLiteral("\"."));
        return;
    }
    // An unset launcher is reported the same way as one that fails to start.
    if (!StartProgram || !StartProgram(path, request.args))
        kit::messageBox(m_ide.window(), QMessageBox::Warning, QStringLiteral("Cannot start the help program\r") + path);
}

void TCompletionController::CompletionHelp(const QString& keyword)
{
    const build::ControlData* control = controlData();
    // The help file counts only when the control data says it exists, and a request with an empty
    // keyword starts nothing.
    const HelpRequest r = CompletionHelpRequest(keyword, control ? control->compilerHelpFile : QString(),
                                                control && control->compilerHelpExists);
    if (!r.keyword.isEmpty())
        startHelp(r);
}

void TCompletionController::HelpSyntaxClick()
{
    // Works only on the current editor while it has focus; otherwise the call beeps.
    TSourceEditor* editor = m_ide.editors().HaveEditor() ? m_ide.editors().CurrentEditor() : nullptr;
    if (!editor || !editor->hasFocus()) {
        m_ide.Beep();
        return;
    }
    const build::ControlData* control = controlData();
    const HelpRequest r = SyntaxHelpRequest(editor->wordAtCaret(), control ? control->compilerHelpFile : QString(),
                                            control && control->compilerHelpExists);
    startHelp(r);
    QCoreApplication::processEvents();
}
