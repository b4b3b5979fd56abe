/*
 * Drives the build commands of the IDE. Each command checks that no run is going on and that an
 * editor is open, then runs a tool table entry through build::SetupTool with this object as its
 * ToolRunHost; after a completed Make or compile with an empty error list, an epilogue reloads
 * symbols, functions or the build number. ExecTool starts one step: it deals with a simulator or
 * programmer already running, saves files, adds switches and starts the process through
 * TToolProcesses. During a waited step an application-wide event filter swallows input, offers to
 * cancel on Escape and holds keys for later. m_busy, m_waiting and m_cancel are the state these
 * paths share.
 */
#include "build/ui/TBuildController.h"

#include "build/ToolProcesses.h"
#include "build/ui/TBuildOutputPane.h"
#include "build/ui/TErrorPanel.h"
#include "commands/CommandIds.h"
#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "kit/TExecExe.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TAppMessenger.h"
#include "kit/ui/TPickBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

namespace build {
namespace {

// These are the events the wait swallows: keys, mouse buttons, wheel, shortcuts, context menu,
// touch start and drop. Mouse moves and paints are not in the list, so they pass.
bool isInputEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: case QEvent::Wheel:
    case QEvent::ShortcutOverride: case QEvent::Shortcut: case QEvent::ContextMenu:
    case QEvent::TouchBegin: case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

// Tool names come from kToolDefs before any control file is read. ConfirmCancel is a member, so
// the question can be replaced; the default returns true only for Yes.
TBuildController::TBuildController(TBuildSite* site, QObject* parent)
    : QObject(parent), m_site(site), m_errors(new TErrorPanel(site, this)),
      m_processes(new TToolProcesses(this)), m_messenger(new TAppMessenger(this))
{
    m_messenger->SetWinMsgTimeout(100);
    for (int i = 0; i < ToolCount; ++i)
        m_control.tools[i].Name = kToolDefs[i].name;
    ConfirmCancel = [this](const QString& tool) {
        return ShowBuildMessage(m_site->mainWindow(), QMessageBox::Question,
                                tool + QStringLiteral("\nis still running.\nCancel it?"),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

TBuildController::~TBuildController()
{
    // attach installs this filter on the whole application. Removing it here means no event
    // reaches a destroyed controller.
    qApp->removeEventFilter(this);
}

void TBuildController::setOutputPane(TBuildOutputPane* pane)
{
    m_output = pane;
    pane->ResolveFile = [this](const QString& file) { return ResolveEntryFile(file, m_site->projectDir()); };
    connect(m_processes, &TToolProcesses::output, pane,
            [pane](int, const QByteArray& bytes, bool isStdErr) { pane->appendOutput(bytes, isStdErr); });
    // A link is followed only when no run is going on and an editor is open to show it.
    connect(pane, &TBuildOutputPane::linkActivated, this, [this](const QString& file, int line, int column) {
        if (m_busy || !m_site->haveEditor())
            return;
        m_site->openFile(file);
        m_site->showPosition(line, column);
    });
}

QAbstractButton* TBuildController::button(const char* name) const
{
    // Returns null until attach has set a root.
    return m_root ? m_root->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
}

void TBuildController::attach(QWidget* root, bool ownCommands)
{
    m_root = root;
    m_ownKeys = ownCommands;
    // With ownCommands false nothing is connected and F9 is not handled. A button with the given
    // object name wins over an action with the same name.
    auto bind = [&](const char* name, void (TBuildController::*handler)()) {
        if (!ownCommands)
            return;
        if (QAbstractButton* b = button(name))
            connect(b, &QAbstractButton::clicked, this, handler);
        else if (QAction* a = root->findChild<QAction*>(QLatin1String(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    bind(commands::MakeBtn, &TBuildController::MakeBtnClick);
    bind(commands::OptimizeBtn, &TBuildController::OptimizeBtnClick);
    bind(commands::GoBtn, &TBuildController::GoBtnClick);
    bind(commands::CompBtn, &TBuildController::CompBtnClick);
    bind(commands::SyntaxBtn, &TBuildController::SyntaxBtnClick);
    bind(commands::AsmBtn, &TBuildController::AsmBtnClick);
    bind(commands::OptBtn, &TBuildController::OptBtnClick);
    bind(commands::OptFBtn, &TBuildController::OptFBtnClick);
    bind(commands::SimBtn, &TBuildController::SimBtnClick);
    bind(commands::DebugBtn, &TBuildController::DebugBtnClick);
    bind(commands::RomSimBtn, &TBuildController::RomSimBtnClick);
    if (QAbstractButton* b = button(commands::WizzBtn); b && ownCommands)
        connect(b, &QAbstractButton::clicked, this, [this] { RunAppWizard(); });

    // An existing "ErrorPanel" is used together with its "ErrorBox" pick box. Otherwise an empty
    // panel is created under the root.
    if (QWidget* panel = root->findChild<QWidget*>(QStringLiteral("ErrorPanel"))) {
        m_errors->attach(panel, root->findChild<TPickBox*>(QStringLiteral("ErrorBox")));
    } else {
        auto* own = new QWidget(root);
        own->setObjectName(QStringLiteral("ErrorPanel"));
        m_errors->attach(own);
    }
    qApp->installEventFilter(this);
}

void TBuildController::ReadControlFile()
{
    TIniEditor* ini = m_site->projectIni();
    // The control file is read from the program folder together with the project's settings. The
    // error pattern, delimiters, wizard button, language and function list all follow from it, and
    // the buttons are updated last.
    m_control = build::ReadControlFile(kit::programDir(), ini);
    m_errors->setErrorFilePattern(m_site->currentSlot(), m_control.errorFilePattern);
    m_errors->setDelimiters(m_control.delimiters);
    if (QAbstractButton* b = button(commands::WizzBtn))
        b->setEnabled(!m_control.appWiz.isEmpty());
    if (!m_control.language.isEmpty())
        m_site->loadLanguage(kit::programDir() + m_control.language + QLatin1String(".lng"));
    m_site->reloadFunctionList();
    UpdateToolButtons();
}

void TBuildController::UpdateToolButtons()
{
    // No editor or no compiler entry disables every tool button. Otherwise a button is on when its
    // own entry has a command, and Syntax follows the compiler entry.
    const bool any = m_site->haveEditor() && !m_control.tools[ToolCompiler].Command.isEmpty();
    auto set = [&](const char* name, int index) {
        const bool on = any && !m_control.tools[index].Command.isEmpty();
        if (QAbstractButton* b = button(name))
            b->setEnabled(on);
        else if (QAction* a = m_root ? m_root->findChild<QAction*>(QLatin1String(name)) : nullptr)
            a->setEnabled(on);
    };
    for (int i = 0; i < ToolCount; ++i)
        set(kToolDefs[i].button, i);
    set(commands::SyntaxBtn, ToolCompiler);
}

// ---- running tools ----

bool TBuildController::checkForTools(const QString& displayName, const QString& program)
{
    // An empty message means the program was found. Otherwise the user hears a beep and sees "not
    // specified" or "not found".
    const QString msg = MissingToolMessage(displayName, program);
    if (msg.isEmpty())
        return true;
    beep();
    ShowBuildMessage(m_site->mainWindow(), QMessageBox::Critical, msg, QMessageBox::Cancel);
    return false;
}

bool TBuildController::checkForErrors(const QString& displayName, const StepResult& step)
{
    // The third argument passes whether the error file still stands as it did before the step.
    return m_errors->CheckForErrors(displayName, true, !step.errorFileFresh);
}

void TBuildController::message(const QString& text)
{
    ShowBuildMessage(m_site->mainWindow(), QMessageBox::NoIcon, text, QMessageBox::Ok);
}

bool TBuildController::SetupTool(int index, const QString& displayName, bool checkErrors)
{
    // m_busy refuses a run while another is going on. It is cleared on every path that reaches the
    // end of this method.
    if (m_busy)
        return false;
    m_busy = true;
    m_site->setBusy(true);
    if (m_output) {
        m_output->setDelimiters(m_errors->delimiters());
        m_output->beginRun();
    }
    if (checkErrors)
        m_errors->BeginBuildRun();
    PlaceholderValues v;
    v.projectFile = m_site->projectFile();
    v.projectDir = m_site->projectDir();
    v.mainFile = m_site->mainFile();
    v.workFile = m_site->haveEditor() ? m_site->currentEditorFile() : QString();
    const SetupOutcome out = build::SetupTool(m_control.tools, index, displayName, checkErrors, v, *this);
    if (out.stoppedByErrors || out.stepFailed)
        m_errors->current().failingTool = quint8(out.failingTool);
    // Steps whose error check ran; a failed step had none.
    const int checkedSteps = out.stepsRun - (out.stepFailed ? 1 : 0);
    if (checkErrors) {
        m_errors->EndBuildRun(checkedSteps > 0);
        if (m_output && checkedSteps > 0 && !m_errors->DiffSummaryText().isEmpty())
            m_output->appendNote(m_errors->DiffSummaryText());
    }
    if (out.stepFailed)
        reportFailedStep(displayName, out.failingTool, out.lastStep);
    m_busy = false;
    m_site->setBusy(false);
    // A run that stopped before any step started returns without reloading files or moving focus.
    if (out.aborted && out.stepsRun == 0)
        return false;
    m_site->reloadChangedFiles();
    m_site->focusCurrentEditor();
    return out.completed();
}

void TBuildController::reportFailedStep(const QString& displayName, int index, const StepResult& step)
{
    // Only a main window has a status bar to show the message in. NotWaited is not a failure, so
    // it shows nothing.
    auto* mw = qobject_cast<QMainWindow*>(m_site->mainWindow());
    if (!mw || index < 0 || index >= ToolCount)
        return;
    const QString tool = m_control.tools[index].Name;
    QString what;
    switch (step.end) {
    case StepResult::End::Crashed: what = tool + QStringLiteral(" crashed"); break;
    case StepResult::End::Cancelled: what = tool + QStringLiteral(" was cancelled"); break;
    case StepResult::End::FailedToStart: what = tool + QStringLiteral(" could not be started"); break;
    case StepResult::End::NotRun: what = tool + QStringLiteral(" was not started"); break;
    case StepResult::End::Exited:
        what = tool + QStringLiteral(" ended with exit code %1 and left no error file").arg(step.exitCode);
        break;
    case StepResult::End::NotWaited: return;
    }
    mw->statusBar()->showMessage(displayName + QStringLiteral(" stopped: ") + what);
}

void TBuildController::deleteOptFile()
{
    const QFileInfo main(m_site->mainFile());
    if (main.fileName().isEmpty())
        return;
    // Example: main file "/p/Main.c" removes "/p/Main.opt", matched without regard to case.
    const QString opt = main.path() + u'/' + main.completeBaseName() + QLatin1String(".opt");
    QString found;
    if (kit::existsIgnoringCase(opt, &found))
        QFile::remove(found);
}

StepResult TBuildController::ExecTool(int index, ToolCommand cmd, bool wait)
{
    // Compiler and optimiser steps start with the main file's ".opt" file already removed.
    if (index == ToolCompiler || index == ToolOptimiserF || index == ToolOptimiser)
        deleteOptFile();

    // A running simulator or ROM simulator with the same arguments is not restarted: the step
    // reports NotWaited, and the ROM simulator is sent an activate message. Any other tool asks
    // before a second start.
    if (m_processes->isRunning(index)) {
        if (index == ToolSimulator || index == ToolRomSim) {
            // With new arguments the ROM simulator receives them by message and keeps running. The
            // simulator is closed instead, so a new one is started further down.
            if (!m_processes->sameArgs(index, cmd.args)) {
                if (index == ToolRomSim) {
                    const QByteArray payload = TAppMessenger::EncodeArguments(cmd.argList);
                    m_messenger->SendToClass(ProgrammerClass, payload, TAppMessenger::KeyArguments, int(payload.size()));
                    m_processes->setArgs(index, cmd.args);
                } else {
                    m_processes->close(index);
                }
            }
            if (m_processes->isRunning(index)) {
                if (index == ToolRomSim)
                    m_messenger->SendToClass(ProgrammerClass, QByteArray(), TAppMessenger::KeyActivate, 0);
                return {StepResult::End::NotWaited};
            }
        } else {
            const auto answer = ShowBuildMessage(
                m_site->mainWindow(), QMessageBox::Warning,
                m_control.tools[index].Name + QStringLiteral("\nProcess is still running!\nStart a new on?"),
                QMessageBox::Yes | QMessageBox::Cancel);
            // Yes goes on to the start, where the table lets the old process run on.
            if (answer != QMessageBox::Yes)
                return {StepResult::End::NotRun};
        }
    } else if (index == ToolRomSim && m_messenger->ClassExists(ProgrammerClass)) {
        // A programmer started outside the workspace takes the job.
        const QByteArray payload = TAppMessenger::EncodeArguments(cmd.argList);
        m_messenger->SendToClass(ProgrammerClass, payload, TAppMessenger::KeyArguments, int(payload.size()));
        // The step reports NotWaited, so it counts as run even though no process is in the table.
        return {StepResult::End::NotWaited};
    } else if (index == ToolSimulator && m_messenger->ClassExists(ProgrammerClass)) {
        // A simulator start first asks any programmer window to close.
        m_messenger->SendToClass(ProgrammerClass, QByteArray(), TAppMessenger::KeyClose, 0);
    }

    m_errors->HideErrorPanel();
    if (m_site->options().saveBefore) {
        // The tool would read the old file while the editor shows the new text.
        if (const Result saved = m_site->saveModifiedFiles(); !saved) {
            beep();
            ShowBuildMessage(m_site->mainWindow(), QMessageBox::Critical,
                             saved.message + QStringLiteral("\n\n") + m_control.tools[index].Name
                                 + QStringLiteral(" was not started."),
                             QMessageBox::Ok);
            // An unsaved file ends the step as NotRun, which fails the whole run.
            return {StepResult::End::NotRun};
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Switches go after the entry's own arguments: -R when showCompile (compiler) or showAssemble
    // (assembler) is off, and -S during a syntax check.
    const BuildOptions o = m_site->options();
    if (index == ToolCompiler) {
        if (!o.showCompile)
            cmd.appendArgs(QStringLiteral(" -R"));
        if (m_syntaxCheck)
            cmd.appendArgs(QStringLiteral(" -S"));
    } else if (index == ToolAssembler && !o.showAssemble) {
        cmd.appendArgs(QStringLiteral(" -R"));
    }
    // Starting the simulator ends a running ROM simulator, first by message and then through the
    // table.
    if (index == ToolSimulator && m_processes->isRunning(ToolRomSim)) {
        m_messenger->SendToClass(ProgrammerClass, QByteArray(), TAppMessenger::KeyClose, 0);
        m_processes->close(ToolRomSim);
    }
    QApplication::processEvents();

    QString why;
    // The same resolved path is shown in the output pane and started.
    const QString program = kit::findExistingPath(kit::normalizeSeparators(cmd.program));
    const QString toolName = m_control.tools[index].Name;
    if (m_output)
        m_output->beginStep(toolName, program, cmd.args);
    // Only waited steps are captured: a tool left running may outlive the IDE, and a pipe whose
    // reader is gone would end it at its next line of output.
    const bool capture = m_output && wait;
    // The stamp is taken before the start, so only a change made while the step runs makes the
    // error file fresh.
    const ErrorFileWatch errorFile(m_errors->errorFileName());
    // The project folder is the working directory. On failure the step ends FailedToStart, with
    // the output pane and the cursor restored.
    if (!m_processes->start(index, program, cmd.argList, cmd.args, m_site->projectDir(), &why, capture)) {
        if (m_output)
            m_output->endStep(StepEnd::FailedToStart, 0);
        QApplication::restoreOverrideCursor();
        ShowBuildMessage(m_site->mainWindow(), QMessageBox::Critical,
                         QStringLiteral("Execution of\n%1\nfailed").arg(QFileInfo(program).fileName()),
                         QMessageBox::Ok);
        return {StepResult::End::FailedToStart};
    }
    emit toolStarted(index, m_control.tools[index].Name);
    StepEnd end = StepEnd::NotWaited;
    int exitCode = 0;
    if (wait) {
        setWaiting(true, toolName);
        // The cancel callback reads m_cancel, which the event filter sets when the Escape question
        // is answered Yes.
        const bool finished = m_processes->wait(index, [this] { return m_cancel; });
        setWaiting(false, QString());
        end = finished ? StepEnd::Exited : StepEnd::Cancelled;
        // After a cancelled wait the slot is freed, so the exit code and status are read only for
        // a finished process. A crash overrides Exited.
        if (const QProcess* p = m_processes->entry(index).process; p && finished) {
            exitCode = p->exitCode();
            if (p->exitStatus() == QProcess::CrashExit)
                end = StepEnd::Crashed;
        }
    }
    if (m_output)
        m_output->endStep(end, exitCode);
    m_processes->isRunning(index); // frees the entry of a tool that has ended
    QApplication::restoreOverrideCursor();
    if (QWidget* w = m_site->mainWindow())
        w->activateWindow();
    QApplication::processEvents();
    emit toolFinished(index);
    // Example: a waited step that exits with 2 and leaves the error file untouched gets
    // errorFileFresh false. failed() is then true, and the run stops without an error check.
    StepResult result;
    result.exitCode = exitCode;
    switch (end) {
    case StepEnd::Exited: result.end = StepResult::End::Exited; break;
    case StepEnd::Crashed: result.end = StepResult::End::Crashed; break;
    case StepEnd::Cancelled: result.end = StepResult::End::Cancelled; break;
    case StepEnd::NotWaited: result.end = StepResult::End::NotWaited; break;
    case StepEnd::FailedToStart: result.end = StepResult::End::FailedToStart; break;
    }
    // A tool left running has not written its error file yet; whatever stands there is read.
    result.errorFileFresh = !wait || errorFile.rewritten();
    return result;
}

void TBuildController::setWaiting(bool waiting, const QString& toolName)
{
    m_waiting = waiting;
    // m_cancel is reset at both the start and the end of a wait, so an answer given during one
    // wait never cancels the next.
    m_cancel = false;
    m_waitingTool = toolName;
    // Held keys go out when the wait ends, before the status widgets are updated.
    if (!waiting)
        deliverHeldKeys();
    auto* mw = qobject_cast<QMainWindow*>(m_site->mainWindow());
    if (!mw)
        return;
    // The label and busy bar are created once, on the first wait, and afterwards only shown or
    // hidden. A range of 0 to 0 makes the bar a moving busy indicator.
    if (!m_busyLabel) {
        m_busyLabel = new QLabel(mw);
        m_busyLabel->setObjectName(QStringLiteral("ToolBusyLabel"));
        m_busyBar = new QProgressBar(mw);
        m_busyBar->setObjectName(QStringLiteral("ToolBusyBar"));
        m_busyBar->setRange(0, 0);
        m_busyBar->setMaximumWidth(120);
        mw->statusBar()->addPermanentWidget(m_busyLabel);
        mw->statusBar()->addPermanentWidget(m_busyBar);
    }
    m_busyLabel->setText(waiting ? toolName + QStringLiteral(" running (Esc cancels)") : QString());
    m_busyLabel->setVisible(waiting);
    m_busyBar->setVisible(waiting);
}

void TBuildController::deliverHeldKeys()
{
    // Posted, so they arrive after what the end of the step does to the pages.
    for (auto& [target, key] : m_heldKeys) {
        // A held key whose target is null goes to whichever widget has focus at delivery time.
        QObject* to = target ? target.data() : QApplication::focusWidget();
        if (to)
            QCoreApplication::postEvent(to, key.release());
    }
    m_heldKeys.clear();
}

bool TBuildController::eventFilter(QObject* watched, QEvent* event)
{
    // m_asking lets input reach the Escape question box; without it the box could not be answered.
    if (m_waiting && !m_asking && isInputEvent(event->type())) {
        // While a tool is waited for, the mouse is held off; Escape offers to cancel the tool and
        // other keys are kept for when the wait is over, so nothing typed meanwhile is lost.
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        auto* k = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape) {
            m_asking = true;
            const bool yes = ConfirmCancel && ConfirmCancel(m_waitingTool);
            m_asking = false;
            if (yes)
                m_cancel = true;
        } else if (key && k->key() != Qt::Key_Escape && watched->isWidgetType()) {
            // Presses and releases of keys other than Escape are cloned and held. Mouse, wheel and
            // the other input events are dropped.
            m_heldKeys.emplace_back(watched, static_cast<QKeyEvent*>(k->clone()));
        }
        return true;
    }
    if (m_waiting)
        return QObject::eventFilter(watched, event);

    // F9 acts on release, ignores auto-repeat, and works only in the main window: Ctrl+Shift
    // optimises, Ctrl makes, Shift compiles, and F9 alone is Go.
    if (event->type() == QEvent::KeyRelease && m_ownKeys) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F9 && !k->isAutoRepeat() && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_site->mainWindow()) {
            const Qt::KeyboardModifiers m = k->modifiers();
            const bool ctrl = m & Qt::ControlModifier, shift = m & Qt::ShiftModifier;
            // A key runs the command even when its button is disabled; the command's own checks apply.
            if (ctrl && shift) OptimizeBtnClick();
            else if (ctrl) MakeBtnClick();
            else if (shift) CompBtnClick();
            else GoBtnClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The editor's two-key commands come first: Ctrl+P after Ctrl+Q is "jump back".
        auto* editor = qobject_cast<TSourceEditor*>(watched);
        // The error panel's keys are tried only while the editor has no chord started. A key the
        // panel handles goes no further.
        if (editor && !editor->chordPending() && m_errors->HandleEditorKey(k->key(), k->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- commands ----

void TBuildController::beep() const
{
    m_site->beep();
}

bool TBuildController::commonStart()
{
    // A run in progress refuses silently; no editor gives a beep.
    if (m_busy)
        return false;
    if (!m_site->haveEditor()) {
        beep();
        return false;
    }
    return true;
}

bool TBuildController::errorListEmpty()
{
    // A current index below zero means the error list has no entry.
    return m_errors->current().current < 0;
}

void TBuildController::fullEpilogue()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_site->reloadSymbols();
    m_site->pageControlChange();
    QApplication::restoreOverrideCursor();
    beep();
    // The build number is -1 without a project ini or when the write failed. projectBuilt is
    // emitted either way.
    int build = -1;
    if (TIniEditor* ini = m_site->projectIni())
        build = RaiseProjectBuild(*ini);
    m_site->reloadFunctionList();
    // The unused report runs only when some switch asks for it.
    if (m_errors->Switches().any())
        m_errors->CheckForUnused(true);
    emit projectBuilt(build);
}

void TBuildController::shortEpilogue()
{
    // Unlike fullEpilogue, there is no symbol reload and no build number.
    m_site->reloadFunctionList();
    beep();
    if (m_errors->Switches().any())
        m_errors->CheckForUnused(true);
}

void TBuildController::MakeBtnClick()
{
    if (!commonStart())
        return;
    // Without a first line, plain Make runs.
    const std::optional<QString> first = m_site->mainEditorFirstLine();
    if (first && WantsOptimise(*first)) {
        OptimizeBtnClick();
        return;
    }
    // The epilogue needs both a completed run and an empty error list.
    if (SetupTool(ToolMake, QStringLiteral("Make"), true) && errorListEmpty())
        fullEpilogue();
}

void TBuildController::OptimizeBtnClick()
{
    if (!commonStart())
        return;
    if (SetupTool(ToolMakeOpt, QStringLiteral("MakeOpt"), true) && errorListEmpty())
        fullEpilogue();
}

void TBuildController::GoBtnClick()
{
    if (!commonStart())
        return;
    // The default post-processor chain is treated as a build: it runs under "MakeOpt" with error
    // checks and the full epilogue. Any other entry runs without error checks.
    if (m_control.tools[ToolPostProc].Command == QLatin1String(kDefaultPostProcChain)) {
        if (SetupTool(ToolPostProc, QStringLiteral("MakeOpt"), true) && errorListEmpty())
            fullEpilogue();
    } else {
        SetupTool(ToolPostProc, QStringLiteral("PostProcessor"), false);
    }
}

void TBuildController::CompBtnClick()
{
    if (!commonStart())
        return;
    if (SetupTool(ToolCompiler, QStringLiteral("Compiler"), true) && errorListEmpty())
        shortEpilogue();
}

void TBuildController::SyntaxBtnClick()
{
    // The flag holds only during CompBtnClick, so ExecTool adds -S only to this run's compiler
    // steps.
    m_syntaxCheck = true;
    CompBtnClick();
    m_syntaxCheck = false;
}

void TBuildController::AsmBtnClick()
{
    if (!commonStart())
        return;
    if (!SetupTool(ToolAssembler, QStringLiteral("Assembler"), true) || !errorListEmpty())
        return;
    // Symbols are reloaded, but the build number and the unused report are left as they are.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_site->reloadSymbols();
    m_site->pageControlChange();
    QApplication::restoreOverrideCursor();
    beep();
}

// Of the remaining tools only the optimiser has its errors checked, and none of them has an
// epilogue.
void TBuildController::OptBtnClick()
{
    if (commonStart())
        SetupTool(ToolOptimiser, QStringLiteral("Optimiser"), true);
}

void TBuildController::OptFBtnClick()
{
    if (commonStart())
        SetupTool(ToolOptimiserF, QStringLiteral("OptimiserF"), false);
}

void TBuildController::SimBtnClick()
{
    if (commonStart())
        SetupTool(ToolSimulator, QStringLiteral("Simulator"), false);
}

void TBuildController::DebugBtnClick()
{
    if (commonStart())
        SetupTool(ToolDebugger, QStringLiteral("Debugger"), false);
}

void TBuildController::RomSimBtnClick()
{
    if (commonStart())
        SetupTool(ToolRomSim, QStringLiteral("Rom Simulator"), false);
}

bool TBuildController::RunAppWizard(const QString& file1, const QString& file2)
{
    if (m_control.appWiz.isEmpty())
        return false;
    QStringList args;
    // The second file is passed only together with a first one.
    if (!file1.isEmpty())
        args << file1;
    if (!file1.isEmpty() && !file2.isEmpty())
        args << file2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TExecExe exec;
    exec.Program = kit::findExistingPath(m_control.appWiz);
    exec.Arguments = args;
    exec.WorkDir = m_site->projectDir();
    exec.WaitExe = true;
    // The wizard is waited for like a tool: input is held, and Escape can set m_cancel, which
    // CancelRequested reports.
    exec.CancelRequested = [this] { return m_cancel; };
    setWaiting(true, QStringLiteral("Application Wizzard"));
    const bool ok = exec.Execute();
    setWaiting(false, QString());
    QApplication::restoreOverrideCursor();
    if (!ok)
        ShowBuildMessage(m_site->mainWindow(), QMessageBox::Critical,
                         QStringLiteral("Execution of\nApplication Wizzard\nfailed"), QMessageBox::Ok);
    if (QWidget* w = m_site->mainWindow())
        w->activateWindow();
    // Returns false both when no wizard is configured and when it failed to run. Only the second
    // case shows a message.
    return ok;
}

} // namespace build
