// Start-up (LoadSettings), shutdown (CloseAllProjects) and the IDE options in force.
#include "shell/ui/TIdeMainForm.h"

#include "host/ui/IdeEvents.h"

#include "editor/ui/TSourceEditor.h"
#include "kit/Paths.h"
#include "kit/Result.h"
#include "kit/ui/MessageBox.h"
#include "shell/EditorLook.h"
#include "shell/HandOver.h"
#include "shell/WorkspaceHistory.h"
#include "shell/ui/ColorRef.h"
#include "shell/ui/LineNumberGutter.h"
#include "shell/ui/TOptionDlg.h"
#include "shell/ui/TSysOptDlg.h"
#include "shell/ui/WindowScheme.h"

#include <QAbstractButton>
#include <algorithm>
#include <utility>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace {
// Settings group that holds the slot to open at start, read with key "OpenProj".
const QString kProjectLoad = QStringLiteral("ProjectLoad");
}

// m_loading stays true until the workspace and files are open; openHandedFilesWhenFree waits on
// it, and on m_starting, before opening files handed over meanwhile.
void TIdeMainForm::LoadSettings(const QStringList& arguments)
{
    m_loading = true;
    m_projPageControl->setCurrentIndex(0);

    // Slot 0 starts without pages.
    QTabWidget* pages = PageControl(0);
    // Pages are removed from the last one back, so the index count()-1 always names the page being
    // removed; each editor is cleared and unregistered before its page is deleted.
    while (pages->count() > 0) {
        QWidget* page = pages->widget(pages->count() - 1);
        if (QsciScintilla* ed = EditorOfPage(pages->count() - 1)) {
            ed->clear();
            RemoveEditor(ed);
        }
        pages->removeTab(pages->count() - 1);
        delete page;
    }

    // The settings file path is resolved from the program directory; a non-empty m_settingsFile
    // later tells CloseAllProjects that start-up happened.
    m_settingsFile = ResolveSettingsFile(ProgramDir());
    m_mainIni.SetFileName(m_settingsFile);
    m_mainIni.SetFileLocation(TFileLocation::PathInFileName);
    // The control file gets its default path in the program directory only when none was set
    // before.
    if (m_controlIni.FileName().isEmpty())
        m_controlIni.SetFileName(ProgramDir() + QStringLiteral("Pelmor.Ctrl"));
    // A file that is there but cannot be read is never written in this run; say so once.
    for (const TIniEditor* ini : {&m_mainIni, &m_controlIni})
        if (const Result readable = ini->CheckReadable(); !readable)
            kit::messageBox(this, QMessageBox::Critical,
                            readable.message + QStringLiteral("\r\nQUARN goes on with defaults and does not write this file in this run."));

    // Options are read before the ReadSettings step runs, so the steps registered for it see the
    // values already loaded.
    readSettings();
    runStartup(StartupStep::ReadSettings);
    runStartup(StartupStep::Languages);
    // History is migrated before it is read, and the Reopen submenu is rebuilt from the list just
    // read.
    WorkspaceHistory::Migrate(m_mainIni);
    m_workspace.HistoryList = WorkspaceHistory::Read(m_mainIni);
    RebuildReopenMenu();
    runStartup(StartupStep::History);
    runStartup(StartupStep::ProjectRegistry);
    // Editor options are applied here from the dialog, which readSettings filled through PushAll.
    ApplyEditorOptions();
    buildConstantsMenu();
    runStartup(StartupStep::UserTools);
    m_starting = false;

    // Command line arguments are resolved against the current directory and split into at most one
    // project file and the source files.
    const shell::FilesToOpen named = shell::SortFilesToOpen(shell::FilesToHandOver(arguments, QDir::currentPath()));
    const QStringList& sources = named.sources;
    m_commandLineProjectFile = named.projectFile;
    m_startedWithFilesOnly = false;
    m_restoredAtStart.clear();
    // The sources are captured by reference to named, which lives until this function returns;
    // without m_openFile nothing is opened.
    const auto openSources = [this, &sources] {
        if (m_openFile)
            for (const QString& source : sources)
                m_openFile(source);
    };
    // Only sources and no project: the workspace restore, slot choice, project choice and update
    // check are skipped, and m_startedWithFilesOnly later keeps CloseAllProjects from overwriting
    // the saved workspace.
    if (!sources.isEmpty() && m_commandLineProjectFile.isEmpty()) {
        // Files alone: no workspace comes back, and the one saved stays for the next start.
        m_startedWithFilesOnly = true;
        openSources();
        m_speedPanel->setEnabled(true);
        m_loading = false;
        UpdateButtons();
        // No workspace to restore and no project to choose, but what follows the tool bar
        // (the macro entry, the search results window) is set up as on any start.
        runStartup(StartupStep::Finished);
        emit settingsLoaded();
        return;
    }

    runStartup(StartupStep::GroupCaptions);
    // Repaints of the panel are held back while the workspace is restored and turned on again
    // right after.
    m_speedPanel->setUpdatesEnabled(false);
    m_restoredAtStart = RestoreWorkspace();
    runStartup(StartupStep::RestoreWorkspace);
    m_speedPanel->setUpdatesEnabled(true);
    // The saved slot is clamped into range, so a value of -1 opens slot 0 and one at or above
    // SlotCount opens the last slot.
    const int openSlot = m_mainIni.ReadInt(kProjectLoad, QStringLiteral("OpenProj"), 0);
    SetCurrentSlot(qBound(0, openSlot, Workspace::SlotCount - 1));
    UpdateCaption();
    runStartup(StartupStep::ChooseProject);
    // Command line sources are opened only after the project is chosen, so they land in the slot
    // that is current then.
    openSources();
    UpdateButtons();
    if (m_options.Diverse.AutoUpdate)
        runStartup(StartupStep::UpdateCheck);
    // The current slot is set again from the tab that is shown, as the project step and the opened
    // files come after the first SetCurrentSlot.
    SetCurrentSlot(m_projPageControl->currentIndex());
    QApplication::restoreOverrideCursor();
    m_loading = false;
    m_speedPanel->setEnabled(true);
    runStartup(StartupStep::Finished);
    emit settingsLoaded();
}

void TIdeMainForm::readSettings()
{
    // The option dialogs get the values read here; ApplyEditorOptions later reads the editor
    // options back from m_optionDlg, so this push is what makes them take effect.
    m_options = ReadIdeOptions(m_mainIni);
    DiverseOptions& d = m_options.Diverse;
    m_optionDlg->SetLive(d);
    m_optionDlg->PushAll(m_options.Editor);
    m_sysOptDlg->SetLive(d);
    SetTabPosition(m_options.Editor.TabPosition);

    // Sizes are taken from the window as it is laid out now.
    if (layout())
        layout()->activate();
    // The layout is activated first so the widths used here are the current ones.
    const int width = IdeOptionRanges::SysPageWidth(d.SysPage, this->width());
    // The second pane gets at least 100 pixels: with a splitter 800 wide and a side page of 250
    // the sizes are {250, 550}; with a splitter 300 wide they become {250, 100}.
    const int total = qMax(m_splitter->width(), width + 100);
    m_splitter->setSizes({width, total - width});
    const QList<int> v = m_splitterV->sizes();
    // The error box keeps its saved height and the pane above takes the rest, but at least 50:
    // sizes {500, 100} with ErrorBox 150 give {450, 150}; a missing entry counts as 0.
    m_splitterV->setSizes({qMax(50, v.value(0) + v.value(1) - d.ErrorBox), d.ErrorBox});
    restartAutoSave(m_options.Editor.AutoSave, m_options.Editor.SaveMinutes);
}

void TIdeMainForm::writeSettings()
{
    // Sizes of the panels as they are now.
    m_options.Diverse.SysPage = m_panelLeft->width();
    // The height is taken only while the panel is shown, so a hidden panel leaves the last saved
    // height in place.
    if (m_errorPanel->isVisible())
        m_options.Diverse.ErrorBox = m_errorPanel->height();
    m_options.Diverse.ShowFuncs = ShowFuncsChar(m_optionDlg->FuncsAtCaret(), m_optionDlg->FuncsAtMouse());

    // Hooks run after the section of their stage is written, in the order they are stored; an
    // empty hook is skipped.
    auto runHooks = [this](SettingsStage stage) {
        for (const auto& [s, hook] : m_settingsHooks)
            if (s == stage && hook)
                hook(m_mainIni);
    };
    WriteDiverseHead(m_mainIni, m_options.Diverse);
    WriteEditorOptions(m_mainIni, m_options.Editor);
    runHooks(SettingsStage::AfterEditor);
    WriteShowFuncs(m_mainIni, m_options.Diverse);
    runHooks(SettingsStage::AfterShowFuncs);
    WriteDiverseTail(m_mainIni, m_options.Diverse);
    runHooks(SettingsStage::AfterDiverse);
}

bool TIdeMainForm::CloseAllProjects()
{
    // An empty settings path means LoadSettings never ran, so there is neither settings nor
    // workspace to write.
    if (m_settingsFile.isEmpty())
        return true; // never started: nothing to write
    // Autosave is stopped so it cannot fire while slots close, and is restarted only if closing is
    // cancelled and it was running.
    const bool autoSaving = m_autoSaveTimer->isActive();
    m_autoSaveTimer->stop();
    // Earlier write errors are discarded so the report at the end covers only this shutdown.
    m_mainIni.TakeFirstWriteError();
    writeSettings();

    const int active = m_projPageControl->currentIndex();
    // The project key of every slot is taken before any slot is closed, for the last workspace
    // written below.
    QStringList keys;
    for (int slot = 0; slot < Workspace::SlotCount; ++slot)
        keys << m_workspace.Slot(slot).ProjectKey;
    // Slots are closed from the last one to the first; the current slot is set before each close.
    for (int slot = Workspace::SlotCount - 1; slot >= 0; --slot) {
        // A slot without a project may still hold pages (a file named on the command line).
        if (!m_workspace.IsLoaded(slot) && PageControl(slot)->count() == 0)
            continue;
        m_workspace.SetCurrentSlot(slot);
        if (!CloseCurrentSlot()) {
            // The slots closed so far had their files saved; this one and the rest stay open.
            m_projPageControl->setCurrentIndex(slot);
            if (autoSaving)
                m_autoSaveTimer->start();
            // On cancel the write error is dropped unreported and false returned, although the
            // settings were already written.
            m_mainIni.TakeFirstWriteError();
            return false;
        }
    }
    m_workspace.SetCurrentSlot(qBound(0, active, Workspace::SlotCount - 1));
    // With no slot holding a project after a files-only start, the workspace saved earlier is kept
    // for the next start; qMax turns an index of -1 (no tab) into 0.
    const bool noProject = std::all_of(keys.begin(), keys.end(), [](const QString& k) { return k.isEmpty(); });
    if (!(m_startedWithFilesOnly && noProject))
        WorkspaceHistory::WriteLastWorkspace(m_mainIni, keys, qMax(0, active));
    // An unreadable settings file was refused every write; the user heard of it at the start.
    if (const QString error = m_mainIni.TakeFirstWriteError(); !error.isEmpty() && m_mainIni.ReadError().isEmpty())
        kit::messageBox(this, QMessageBox::Warning,
                        QStringLiteral("The settings could not be saved; \"") + m_mainIni.FullPath()
                            + QStringLiteral("\" keeps its previous contents.\r\n") + error);
    return true;
}

void TIdeMainForm::SetTabPosition(int position)
{
    // Document mode is reset first, so moving from position 3 to any other turns it off again.
    m_projPageControl->setDocumentMode(false);
    switch (position) {
    case 0:
        m_projPageControl->setTabPosition(QTabWidget::North);
        break;
    case 1:
        m_projPageControl->setTabPosition(QTabWidget::South);
        break;
    case 2:
        m_projPageControl->setTabPosition(QTabWidget::East);
        break;
    default: // buttons on top
        m_projPageControl->setTabPosition(QTabWidget::North);
        m_projPageControl->setDocumentMode(true);
        break;
    }
}

void TIdeMainForm::restartAutoSave(bool on, int minutes)
{
    m_autoSaveTimer->stop();
    if (on) {
        // The interval goes through IdeOptionRanges::SaveMinutes and is turned into milliseconds,
        // e.g. 5 minutes give 300000; stopping first makes both a new interval and switching off
        // take effect.
        m_autoSaveTimer->setInterval(IdeOptionRanges::SaveMinutes(minutes) * 60000);
        m_autoSaveTimer->start();
    }
}

void TIdeMainForm::onAutoSave()
{
    StatusText(QStringLiteral("Panel8"), QStringLiteral("autosave"));
    // The panel is repainted at once because the save runs before control returns to the event
    // loop, where the text would otherwise be painted.
    m_panels.value(QStringLiteral("Panel8"))->repaint();
    runCommand(QStringLiteral("SaveAllProjectsItem"));
    StatusText(QStringLiteral("Panel8"), QString());
}

// All editor options come from the dialog except the three kept below, which keep the values held
// in m_options.
void TIdeMainForm::ApplyEditorOptions()
{
    const EditorOptions dlg = m_optionDlg->Values();
    EditorOptions& e = m_options.Editor;
    // Everything the dialog edits; "AutoVersion", "IdentLen" and "CaseFormat" are not its business.
    const EditorOptions kept = e;
    e = dlg;
    e.AutoVersion = kept.AutoVersion;
    e.IdentLen = kept.IdentLen;
    e.CaseFormat = kept.CaseFormat;

    SetTabPosition(e.TabPosition);
    shell::applyWindowScheme(*qApp, e.DarkScheme);
    ApplyStyleSheet(e.DarkScheme);
    TSourceEditor::SetNewFileLineEnd(e.NewFilesLf ? editor::LineEnd::Lf : editor::LineEnd::CrLf);
    // The text panes follow the editor font size; menus and tool bar keep the desktop's.
    for (QWidget* w : {static_cast<QWidget*>(m_sysPageControl), m_errorPanel}) {
        QFont f = w->font();
        f.setPointSize(e.Fontsize);
        w->setFont(f);
    }

    // Pages not read yet take the options when they are read.
    QTabWidget* pages = CurrentPageControl();
    for (int i = 0; i < pages->count(); ++i) {
        auto* source = qobject_cast<TSourceEditor*>(pages->widget(i));
        if (source && source->isDeferred())
            continue;
        if (QsciScintilla* ed = EditorOfPage(i))
            ConfigureEditor(ed, false);
    }
    emit m_events->editorOptionsApplied();
}

void TIdeMainForm::ConfigureEditor(QsciScintilla* ed, bool newPage)
{
    // The editor is set up from EditorLook of the stored options, not from the raw values.
    const EditorOptions e = EditorLook(m_options.Editor);
    if (auto* source = qobject_cast<TSourceEditor*>(ed))
        source->setDarkScheme(e.DarkScheme);
    QFont f(e.FontName);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSize(e.Fontsize);
    const bool readOnly = ed->isReadOnly();
    // A read only editor gets the read only background and the write protect text color instead of
    // the normal ones.
    const QColor back = ToQColor(readOnly ? e.ReadOnlyColor : e.TextBack);
    const QColor text = ToQColor(readOnly ? e.WrProtColor : e.TextColor);
    // With a lexer the font and paper go to all its styles (-1); without one they are set on the
    // editor itself.
    if (QsciLexer* lexer = ed->lexer()) {
        lexer->setDefaultFont(f);
        lexer->setFont(f, -1);
        lexer->setDefaultPaper(back);
        lexer->setPaper(back, -1);
        lexer->setDefaultColor(text);
    } else {
        ed->setFont(f);
        ed->setPaper(back);
        ed->setColor(text);
    }
    ed->setMarginsFont(f);
    LineNumberGutter::Show(ed, e.LineNumbers);
    ed->setTabWidth(e.TabSize);
    ed->setSelectionForegroundColor(ToQColor(e.HighLightCol));
    ed->setSelectionBackgroundColor(ToQColor(e.HighLightBack));
    ed->setAutoIndent(e.AutoIndent);
    ed->setTabIndents(e.SmartTabs);
    ed->setBackspaceUnindents(e.SmartTabs);
    // Read by the editor control for error lines and backups.
    ed->setProperty("ErrorColor", ToQColor(e.ErrorColor));
    ed->setProperty("ErrLineColor", ToQColor(e.ErrLineColor));
    ed->setProperty("MakeBackup", e.BackUp);
    ed->setProperty("BackupExt", e.BackUpExt);
    // The right edge is set only for a new page, so applying options again leaves the edge of open
    // pages alone.
    if (newPage) {
        ed->setEdgeMode(QsciScintilla::EdgeLine);
        ed->setEdgeColumn(e.RightEdge);
        ed->setEdgeColor(ToQColor(e.RightEdgeColor));
    }
    ed->update();
}

void TIdeMainForm::OpenHandedFiles(const QStringList& absolutePaths)
{
    // Handed files are queued, so files handed over while the form is busy are collected and
    // opened together later.
    m_handedFiles << absolutePaths;
    openHandedFilesWhenFree();
}

void TIdeMainForm::openHandedFilesWhenFree()
{
    if (m_handedFiles.isEmpty())
        return;
    // While the form starts, loads, closes or shows a modal dialog, the queue is checked again
    // every 250 ms until it is free.
    if (m_starting || m_loading || m_closing || QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, [this] { openHandedFilesWhenFree(); });
        return;
    }
    // The queue is emptied before anything is opened, so files handed over while these open wait
    // for the next run.
    const shell::FilesToOpen named = shell::SortFilesToOpen(std::exchange(m_handedFiles, {}));
    if (!named.projectFile.isEmpty())
        emit projectFileHanded(named.projectFile);
    if (m_openFile)
        for (const QString& source : named.sources)
            m_openFile(source);
    // Brings the window to the front after opening, restoring it maximized if it was minimized.
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
}
