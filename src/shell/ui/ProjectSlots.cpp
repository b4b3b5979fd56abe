/*
 * Drives the main window's project slots: opening a project into the current slot with its
 * remembered pages, saving page state and emptying a slot, and switching between slots. The
 * constructor wires everything up front: close and open callbacks for the form and the projects
 * controller, the ReadSettings and ChooseProject startup steps, the close-project menu commands,
 * and connections for slot and language changes. Opening is OpenProject, which sets the
 * administration's selection, then OpenProjectInSlot, which locates and reads the project, fills
 * the slot record, reads the control file, restores pages and emits projectOpened. While the
 * shared m_quiet flag is set, slot changes made by code skip SlotSwitch, and the code that set it
 * runs SlotSwitch once afterwards.
 */
#include "shell/ui/ProjectSlots.h"

#include "build/ui/TBuildSubsystem.h"
#include "build/ui/TErrorPanel.h"
#include "host/ui/IdeEvents.h"
#include "kit/Paths.h"
#include "kit/ui/MessageBox.h"
#include "language/ui/TLanguageController.h"
#include "projects/CommandLineProject.h"
#include "projects/ProjectOpening.h"
#include "projects/ProjectPaths.h"
#include "projects/ui/TProjectAdmin.h"
#include "projects/ui/TProjectsController.h"
#include "shell/EditorPageRules.h"
#include "shell/SlotState.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/SlotTabs.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TSymbolController.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

namespace {

// Read only by chooseProjectAtStart and written only by SetAskForProjectAtStart; it is file-wide,
// so every TProjectSlots instance sees the same value.
bool g_askForProjectAtStart = true;

// The hourglass for the length of a scope.
class BusyCursor {
public:
    // Override cursors stack in Qt, so each temporary restore/set pair inside OpenProjectInSlot
    // must stay balanced for this destructor to leave the normal cursor behind.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Sets a flag for the length of a scope and puts back what it was.
class FlagScope {
public:
    // The old value is kept rather than assuming false: SelectQuietly run while
    // CloseAllExceptActual already holds m_quiet puts it back to true, not false.
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// QDir::cleanPath drops a trailing separator and collapses "." and ".." parts, e.g. "C:/proj/"
// becomes "C:/proj".
QString withoutTrailingSlash(const QString& dir) { return QDir::cleanPath(dir); }

} // namespace

void TProjectSlots::SetAskForProjectAtStart(bool ask) { g_askForProjectAtStart = ask; }

TProjectSlots::TProjectSlots(TIdeMainForm* form, EditorPages* pages, TProjectsController& projects,
                             build::TBuildSubsystem& build, TSymbolController& symbols)
    : QObject(form), m_form(form), m_pages(pages), m_projects(projects), m_build(build), m_symbols(symbols),
      m_tabs(new SlotTabs(form, this))
{
    setObjectName(QStringLiteral("ProjectSlots"));
    // A right-click on another slot tab selects it under m_quiet, so the currentSlotChanged
    // handler below does not run SlotSwitch for it.
    m_tabs->SelectQuietly = [this](int slot) {
        const FlagScope quiet(m_quiet);
        m_form->SetCurrentSlot(slot);
    };

    // The form receives CloseProjFiles' answer, so a close the user refused (unsaved files kept)
    // reports false.
    form->onCloseSlot([this] { return CloseProjFiles(); });
    form->onOpenProject([this](const QString& group, const QString& name, bool sample) {
        OpenProject(group, name, sample);
    });
    projects.setCloseProjFiles([this] { return CloseProjFiles(); });
    projects.setOpenProjectInSlot([this] { return OpenProjectInSlot(); });
    // A page for a new main file is opened only when the slot names a main file that is missing on
    // disk; an empty name or an existing file does nothing.
    projects.Host().createMissingMainFile = [this](const projects::ui::ProjectHost::NewMainFileStep& madeNew) {
        const QString mainFile = m_form->CurrentProj().MainFile;
        if (!mainFile.isEmpty() && !QFileInfo::exists(mainFile))
            m_pages->OpenMainFile(madeNew);
    };
    connect(&form->events(), &host::IdeEvents::languageChanged, this, &TProjectSlots::ReopenLastWorkspace);

    // Whether this is the first start in this program folder is known only before anything
    // writes the settings file.
    form->onStartup(TIdeMainForm::StartupStep::ReadSettings,
                    [this] { m_freshStart = !QFileInfo::exists(m_form->SettingsFile()); });
    // The command-line project is opened first, so chooseProjectAtStart then finds a slot with a
    // ProjectFile and returns without asking.
    form->onStartup(TIdeMainForm::StartupStep::ChooseProject, [this] {
        if (!m_form->CommandLineProjectFile().isEmpty())
            openCommandLineProject(m_form->CommandLineProjectFile());
        chooseProjectAtStart();
        // The slot that came back shows its files and errors (located, as the start is not over).
        SlotSwitch();
    });
    // Skipped while code changes slots under m_quiet or while the form is loading; those paths
    // call SlotSwitch themselves once they are done.
    connect(&form->events(), &host::IdeEvents::currentSlotChanged, this, [this] {
        if (!m_quiet && !m_form->Loading())
            SlotSwitch();
    });
    connect(form, &TIdeMainForm::projectFileHanded, this, &TProjectSlots::openCommandLineProject);
    registerCommands();
}

// May return null; every caller in this file checks before use.
TProjectAdmin* TProjectSlots::admin() const
{
    return m_projects.ProjectAdmin();
}

void TProjectSlots::registerCommands()
{
    // "close Project" sits in both popups of the editor area; the tab popup also closes the others.
    struct Item {
        const char* menu;
        const char* name;
        const char* caption;
    };
    // Menus the form does not have are skipped, and with them their actions, so closers holds only
    // the actions actually created.
    const Item items[] = {{"EditPopup", "CloseProjectPopItem", "close Project"},
                          {"Popup", "CloseProjectTabItem", "close Project"},
                          {"Popup", "CloseOtherProjectsItem", "close All projects, except actual"}};
    QList<QAction*> closers;
    for (const Item& item : items) {
        QMenu* menu = m_form->menu(QLatin1String(item.menu));
        if (!menu)
            continue;
        menu->addSeparator();
        QAction* a = menu->addAction(QLatin1String(item.caption));
        a->setObjectName(QLatin1String(item.name));
        const QString name = a->objectName();
        // The trigger goes through runCommand by object name, so it reaches the handlers
        // registered with onCommand at the end of this method.
        connect(a, &QAction::triggered, this, [this, name] { m_form->runCommand(name); });
        closers << a;
    }
    // Only a slot with a project directory has a project to close.
    m_form->onUpdateButtons([this, closers](ButtonInput&) {
        for (QAction* a : closers)
            a->setEnabled(!m_form->CurrentProj().ProjectDir.isEmpty());
    });
    // CloseAllItem gets no menu entry here but shares the same close handler as the two popup
    // items.
    for (const char* name : {"CloseAllItem", "CloseProjectPopItem", "CloseProjectTabItem"})
        m_form->onCommand(QLatin1String(name), [this] { CloseProjFiles(); });
    m_form->onCommand(QStringLiteral("CloseOtherProjectsItem"), [this] { CloseAllExceptActual(); });
}

// ---------------------------------------------------------------- opening

bool TProjectSlots::OpenProject(const QString& group, const QString& name, bool sample)
{
    // With no administration nothing changes and the answer is false. An empty name still updates
    // the administration's selection, but no open is attempted.
    TProjectAdmin* a = admin();
    if (!a)
        return false;
    a->SelectGroup(group);
    a->setSampleMode(sample);
    a->setSelectedProject(name);
    a->setModified(false);
    a->setNewMode(false);
    return !name.isEmpty() && OpenProjectInSlot();
}

bool TProjectSlots::OpenProjectInSlot()
{
    TProjectAdmin* a = admin();
    if (!a)
        return false;
    const int slotIndex = m_form->CurrentSlot();
    tProjRec& slot = m_form->CurrentProj();
    const QString name = a->SelectedProject();
    // The slot takes the name even when it is empty, so an empty selection leaves the slot unnamed
    // and returns false.
    slot.ProjectName = name;
    if (name.isEmpty())
        return false;

    for (const char* item : {"ProjectReadOnlyItem", "ProjectReadOnlyTabItem"})
        if (QAction* action = m_form->findChild<QAction*>(QLatin1String(item)))
            action->setChecked(false);
    QDir::setCurrent(m_form->ProgramDir());
    auto setProjectButtons = [this](bool on) {
        for (const char* button : {"AddUnitBtn", "SCCSbtn"})
            if (QAbstractButton* b = m_form->toolButton(QLatin1String(button)))
                b->setEnabled(on);
    };

    const auto where = projects::locateProject(m_form->MainIni(), name, a->SampleMode(), a->ActiveGroup());
    if (!where) {
        kit::messageBox(m_form, QMessageBox::Critical, where.message, QMessageBox::Abort);
        setProjectButtons(false);
        return false;
    }
    // From here to every return the wait cursor is shown; each message box below restores it first
    // and sets it again after, so the user can work the dialog.
    const BusyCursor busy;
    setProjectButtons(true);
    // The slot's file, folder, key, caption and history entry are set before the project is read,
    // so they are already in place when reading fails.
    slot.OpenedAt = projects::nowDays();
    m_form->setWindowTitle(QStringLiteral("Nordax QUARN [") + name + QLatin1Char(']'));
    m_form->SetSlotCaption(slotIndex, name);
    slot.ProjectFile = where->projectFile;
    slot.ProjectDir = projects::folderOf(where->projectFile);
    slot.ProjectKey = where->key;
    m_form->TouchHistory(where->key);

    const auto loaded = projects::readProjectForOpening(*where, slot.ProjectIni);
    // On a read failure the selection, the enumeration file name and ProjectFile are cleared;
    // chooseProjectAtStart and openCommandLineProject compare ProjectFile to tell whether a slot
    // holds a project.
    if (!loaded) {
        QApplication::restoreOverrideCursor();
        m_form->Beep();
        kit::messageBox(m_form, QMessageBox::NoIcon, loaded.message);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        a->setSelectedProject(QString());
        slot.EnumIni.SetFileName(QString());
        slot.ProjectFile.clear();
        return false;
    }
    const projects::LoadedProject& p = *loaded;
    // A damaged project is only reported: opening continues with whatever was read.
    if (!p.damage.isEmpty()) {
        QApplication::restoreOverrideCursor();
        kit::messageBox(m_form, QMessageBox::Warning, p.damage);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    slot.Demo = p.demo;
    slot.FirstAccess = p.times.firstAccess;
    slot.LastAccess = p.times.lastAccess;
    slot.CurAccount = p.times.curAccount;
    slot.TotAccount = p.times.totAccount;
    slot.UnusedVars = p.switches.unusedVars;
    slot.UnusedProcs = p.switches.unusedProcs;
    slot.CommonWarnings = p.switches.warnings;
    slot.CPUName = p.cpuName;

    // Tool table, error-file pattern, delimiters, language and function list; the control file
    // puts its system paths and error delimiters into the project file.
    m_build.ReadControlFile();

    // With the project folder missing, the symbols are still read but no pages are restored and
    // projectOpened is not emitted.
    if (!QFileInfo(slot.ProjectDir).isDir()) {
        m_symbols.ReadSymbols();
        QApplication::restoreOverrideCursor();
        kit::messageBox(m_form, QMessageBox::NoIcon,
                        QStringLiteral("Directory ") + slot.ProjectDir + QStringLiteral("\rnot found!"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    // The process working directory follows the project folder, as SlotSwitch also does on each
    // switch.
    QDir::setCurrent(withoutTrailingSlash(slot.ProjectDir));
    slot.MainFile = p.mainFile;
    slot.ReadOnly = p.readOnly;
    slot.EnumIni.SetFileName(p.enuFile);

    // Pages come back before projectOpened is emitted, and the window placement is applied after
    // both.
    restorePages(slotIndex, p.activeFile);
    emit m_form->events().projectOpened(p);
    applyWindowPlacement();

    m_symbols.ReadSymbols();
    m_build.RecheckCurrentSlot(false);
    m_tabs->refresh();
    // When the error panel is showing, the error's page stays current: the remembered active file,
    // the caption and the page-change step are all skipped.
    if (!m_form->ErrorPanel()->isHidden()) {
        m_form->UpdateButtons();
        return true;
    }
    activatePage(p.activeFile);
    m_form->UpdateCaption();
    m_pages->PageControlChange(slotIndex);
    m_form->UpdateButtons();
    return true;
}

void TProjectSlots::restorePages(int slotIndex, const QString& activeFile)
{
    tProjRec& slot = m_form->CurrentProj();
    const EditorOptions& e = m_form->Options().Editor;
    const projects::ProjectFile project(slot.ProjectIni);
    QTabWidget* pages = m_form->CurrentPageControl();
    // File names are compared without case, so "unit.pas" and "UNIT.PAS" count as the same page.
    const auto sameFile = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Guards against opening a file twice when the remembered list names it more than once, or
    // when the slot already has a page for it.
    const auto hasPage = [&](const QString& file) {
        for (const TSourceEditor* ed : m_pages->slotPages(slotIndex))
            if (sameFile(ed->FileName(), file))
                return true;
        return false;
    };
    // Only the page shown is read now; the others when they are first shown.
    m_pages->HoldDeferredLoading(true);
    TSourceEditor* active = nullptr;
    TSourceEditor* last = nullptr;
    // Taken by value, so page.file can be replaced with the name actually found on disk.
    for (projects::PageState page : shell::PagesToReopen(project, slotIndex, e.AutoProtect)) {
        if (shell::upperExtension(page.file) == QLatin1String(".PCU"))
            continue; // compiled units are never opened
        QString found;
        // The search ignores case and returns the real spelling in found. A missing file is still
        // handed to OpenFile, which reports it rather than opening a page.
        if (!kit::existsIgnoringCase(page.file, &found)) {
            m_pages->OpenFile(page.file, false); // says that it is not found
            continue;
        }
        page.file = QFileInfo(found).absoluteFilePath();
        if (hasPage(page.file))
            continue;
        // A file with a recorded error has shown the error panel: from then on the pages are
        // only opened, the error's place wins over the remembered one.
        last = m_pages->AddDeferredPage(page, m_form->ErrorPanel()->isHidden());
        if (sameFile(page.file, QFileInfo(activeFile).absoluteFilePath()))
            active = last;
    }
    m_pages->HoldDeferredLoading(false);
    // The remembered active page wins only while the error panel is hidden. Otherwise, or when
    // that file was not reopened, the last page added is shown; if none was added, the current
    // index is left as it is.
    TSourceEditor* shown = active && m_form->ErrorPanel()->isHidden() ? active : last;
    if (shown)
        pages->setCurrentIndex(pages->indexOf(shown));
    m_pages->currentEditor(); // read now, also when the slot is not on screen
}

void TProjectSlots::applyWindowPlacement()
{
    // The stored state uses the codes written by SavePageState: 0 normal, 1 minimised, 2
    // maximised.
    const std::optional<shell::WindowPlacement> place = shell::ReadWindowPlacement(m_form->MainIni());
    if (!place)
        return;
    // A window stored minimised comes back normal: a project never opens into an invisible window.
    if (place->state == 2) {
        // Maximised keeps the current geometry and only adds the flag.
        m_form->setWindowState(m_form->windowState() | Qt::WindowMaximized);
        return;
    }
    // States 0 and 1 both land here, so a minimised record comes back as a normal window at the
    // stored geometry.
    m_form->setWindowState(m_form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    m_form->setGeometry(place->left, place->top, place->width, place->height);
}

void TProjectSlots::activatePage(const QString& file)
{
    // An empty name, or a name no page matches, leaves the current page and focus unchanged;
    // otherwise the first page that matches without case is activated.
    if (file.isEmpty())
        return;
    QTabWidget* pages = m_form->CurrentPageControl();
    for (int i = 0; i < pages->count(); ++i) {
        TSourceEditor* ed = m_pages->editorOfPage(pages, i);
        if (ed && ed->FileName().compare(file, Qt::CaseInsensitive) == 0) {
            pages->setCurrentIndex(i);
            ed->setFocus();
            return;
        }
    }
}

// ---------------------------------------------------------------- closing

void TProjectSlots::SavePageState()
{
    tProjRec& slot = m_form->CurrentProj();
    // A slot with no project loaded writes nothing at all.
    if (!slot.IsLoaded())
        return;
    shell::SlotSnapshot s;
    s.slot = m_form->CurrentSlot();
    s.autoProtect = m_form->Options().Editor.AutoProtect;
    QTabWidget* pages = m_form->CurrentPageControl();
    for (int i = 0; i < pages->count(); ++i) {
        TSourceEditor* ed = m_pages->editorOfPage(pages, i);
        // A page never saved has no place on disk to come back from.
        if (!ed || shell::isUnnamedFile(ed->FileName()))
            continue;
        shell::OpenPage page;
        page.file = ed->FileName();
        page.readOnly = ed->isReadOnly();
        // A non-null view means the page's text was never loaded, so the editor's own caret and
        // bookmarks would not reflect the remembered ones.
        if (const projects::PageState* view = m_pages->DeferredView(ed)) {
            // Never shown in this run: it keeps the view it came back with.
            page.topLine = view->topLine;
            page.caretY = view->caretY;
            page.bookmarks = view->bookmarks;
        } else {
            page.topLine = ed->topLine();
            page.caretY = ed->caretLine();
            // Every bookmark index the record holds is queried; an index the editor has no
            // bookmark for keeps the record's default. Note that Bookmark takes column before
            // line.
            for (int b = 0; b < int(page.bookmarks.size()); ++b) {
                int line = 0, column = 0;
                if (ed->getBookmark(b, &line, &column))
                    page.bookmarks[size_t(b)] = projects::Bookmark{column, line};
            }
        }
        s.pages.append(page);
    }
    // Only a named current page is remembered; with an unnamed one current, activeFile stays empty
    // and activatePage will do nothing on the next open.
    if (TSourceEditor* ed = m_pages->editorOfPage(pages, pages->currentIndex()); ed && !shell::isUnnamedFile(ed->FileName()))
        s.activeFile = ed->FileName();
    const Qt::WindowStates state = m_form->windowState();
    // A maximised window stores its normal geometry when Qt has a valid one, so a later normal
    // restore gets a usable rectangle instead of the full screen.
    const QRect r = (state & Qt::WindowMaximized) && m_form->normalGeometry().isValid() ? m_form->normalGeometry()
                                                                                        : m_form->geometry();
    // Minimised is tested first, so a window flagged both minimised and maximised is stored as 1
    // and later comes back normal.
    s.placement = shell::WindowPlacement{r.left(), r.top(), r.width(), r.height(),
                                         state & Qt::WindowMinimized   ? 1
                                         : state & Qt::WindowMaximized ? 2
                                                                       : 0};
    shell::SavePageState(m_form->MainIni(), m_form->workspace().HistoryList, slot, s, projects::nowDays());
}

bool TProjectSlots::CloseProjFiles()
{
    tProjRec& slot = m_form->CurrentProj();
    if (!slot.IsLoaded())
        return m_pages->ConfirmUnsavedPages(m_form->CurrentSlot());
    // The first call discards any earlier error, so the call after SavePageState reports only a
    // write failure raised while saving this state.
    slot.ProjectIni.TakeFirstWriteError();
    SavePageState();
    if (const QString error = slot.ProjectIni.TakeFirstWriteError(); !error.isEmpty())
        kit::messageBox(m_form, QMessageBox::Warning,
                        QStringLiteral("The project file could not be saved; it keeps its previous contents.\r\n") + error);
    const EditorOptions& e = m_form->Options().Editor;
    // The user is asked before saving only when SaveConfirm is on and AutoVersion off; with
    // AutoVersion on, modified files are saved without asking before the version is stored.
    const QStringList failed = m_pages->SaveEditorFiles(e.SaveConfirm && !e.AutoVersion, true);
    // Closing now would throw away the text of a page whose save failed (a full disk, say).
    if (!failed.isEmpty()
        && kit::messageBox(m_form, QMessageBox::Warning,
                           QStringLiteral("These files could not be saved:\r\n") + failed.join(QStringLiteral("\r\n"))
                               + QStringLiteral("\r\n\r\nClose the project anyway and lose the changes?"),
                           QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    // AutoVersion may be unset; then nothing is stored even with the option on.
    if (e.AutoVersion && AutoVersion)
        AutoVersion();

    m_form->SetClosing(true);
    QTabWidget* pages = m_form->CurrentPageControl();
    // Tabs are removed from the end, so removeTab(i) never shifts a tab still waiting to be
    // visited.
    for (int i = pages->count() - 1; i >= 0; --i) {
        QWidget* page = pages->widget(i);
        if (TSourceEditor* ed = m_pages->editorOfPage(pages, i)) {
            ed->clear();
            m_form->RemoveEditor(ed);
        }
        pages->removeTab(i);
        page->hide();
        page->deleteLater(); // the close may come from an editor's own popup menu
    }
    m_form->SetCurrentEditor(nullptr);
    slot.ProjectName.clear();
    // Along with the record's fields, the slot's error-file pattern and symbols are dropped, so
    // nothing from the closed project stays attached to this slot index.
    m_build.Errors()->setErrorFilePattern(m_form->CurrentSlot(), QString());
    slot.ProjectFile.clear();
    slot.ProjectDir.clear();
    slot.MainFile.clear();
    slot.ProjectKey.clear();
    slot.ReadOnly = false;
    m_symbols.ClearSlot(m_form->CurrentSlot());

    m_form->SetSlotCaption(m_form->CurrentSlot(), QString());
    m_tabs->refresh();
    m_form->ProjPageControl()->update();
    m_form->setWindowTitle(QStringLiteral("Nordax QUARN []"));
    m_form->SetClosing(false);
    m_form->UpdateButtons();
    return true;
}

void TProjectSlots::CloseAllExceptActual()
{
    // m_quiet keeps each SetCurrentSlot below from running SlotSwitch; a single SlotSwitch runs
    // for the kept slot after the scope ends.
    const int keep = m_form->CurrentSlot();
    {
        const FlagScope quiet(m_quiet);
        m_form->SetClosing(true); // no editor tabs are drawn meanwhile
        for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
            if (slot == keep || !m_form->workspace().IsLoaded(slot))
                continue;
            m_form->SetCurrentSlot(slot);
            // CloseProjFiles sets and clears the closing flag itself, so the flag is lowered
            // before the call and raised again after it. A slot whose close is refused stays
            // loaded, and the loop moves on.
            m_form->SetClosing(false);
            CloseProjFiles();
            m_form->SetClosing(true);
        }
        m_form->SetClosing(false);
        m_form->SetCurrentSlot(keep);
    }
    SlotSwitch();
    m_pages->CheckFilesChanged(false);
    m_form->ProjPageControl()->update();
}

// ---------------------------------------------------------------- switching

void TProjectSlots::SlotSwitch()
{
    // Changed files are checked silently before the slot's trees, buttons and pages are shown.
    m_pages->CheckFilesChanged(true);
    const int slot = m_form->CurrentSlot();
    m_form->ShowSlotTrees(slot);
    m_form->UpdateButtons();
    m_pages->PageControlChange(slot);
    const QString dir = m_form->CurrentProj().ProjectDir;
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        QDir::setCurrent(withoutTrailingSlash(dir));

    // Page, caret and top line are taken before RecheckCurrentSlot. Outside of loading they are
    // put back afterwards, so the recheck does not leave the user elsewhere; while loading, the
    // error's place stays.
    TSourceEditor* ed = m_pages->currentEditor();
    if (ed) {
        QTabWidget* pages = m_form->CurrentPageControl();
        const int page = pages->currentIndex();
        const int line = ed->caretLine();
        const int column = ed->caretColumn();
        const int top = ed->topLine();
        // Errors are located only while the workspace comes back at start.
        m_build.RecheckCurrentSlot(m_form->Loading());
        // The index is checked against the page count again after the recheck.
        if (!m_form->Loading() && page < pages->count()) {
            pages->setCurrentIndex(page);
            m_pages->PageControlChange(slot);
            if (TSourceEditor* again = m_pages->currentEditor()) {
                again->setCaret(line, column);
                again->setTopLine(top);
            }
        }
    }
    if (m_form->HaveEditor())
        if (TSourceEditor* focus = m_pages->currentEditor())
            focus->setFocus();
    m_form->CurrentPageControl()->update();
    m_tabs->refresh();
}

// ---------------------------------------------------------------- the workspace across runs

void TProjectSlots::ReopenLastWorkspace()
{
    if (TProjectAdmin* a = admin())
        a->setModified(false);
    {
        // Restoring the workspace selects slots under m_quiet; the single SlotSwitch after the
        // scope shows the selected slot.
        const FlagScope quiet(m_quiet);
        m_form->RestoreWorkspace();
        const int open = m_form->MainIni().ReadInt(QStringLiteral("ProjectLoad"), QStringLiteral("OpenProj"), 0);
        // The stored slot is clamped into range: a stored -1 selects slot 0, and anything past the
        // end selects the last slot.
        m_form->SetCurrentSlot(qBound(0, open, Workspace::SlotCount - 1));
    }
    SlotSwitch();
}

bool TProjectSlots::openFirstHistoryEntry()
{
    const QStringList& history = m_form->workspace().HistoryList;
    // An empty history opens nothing and answers false, so the caller falls back to asking.
    if (history.isEmpty())
        return false;
    const WorkspaceHistory::SavedProject p = WorkspaceHistory::ParseProjectKey(history.first());
    return OpenProject(p.group, p.name, p.sample);
}

// The project named on the command line joins the workspace that came back: the slot that holds it
// already, else the first free slot, else the current one in place of its project.
void TProjectSlots::openCommandLineProject(const QString& projectFile)
{
    const auto named = projects::projectForFile(m_form->MainIni(), projects::SampleRegistry(), projectFile);
    // A file that names no known project is reported, and the workspace is left unchanged.
    if (!named) {
        kit::messageBox(m_form, QMessageBox::Critical, named.message);
        return;
    }
    Workspace& workspace = m_form->workspace();
    int target = -1;
    // Paths are compared after canonicalisation, so two spellings of the same existing file find
    // the same slot.
    for (int slot = 0; slot < Workspace::SlotCount && target < 0; ++slot)
        if (QFileInfo(workspace.Slot(slot).ProjectFile).canonicalFilePath() == QFileInfo(projectFile).canonicalFilePath())
            target = slot;
    if (target >= 0) {
        m_form->SetCurrentSlot(target);
        return;
    }
    // A free slot has no project loaded and no pages at all, so a slot holding unsaved pages
    // without a project is not taken.
    for (int slot = 0; slot < Workspace::SlotCount && target < 0; ++slot)
        if (!workspace.IsLoaded(slot) && m_form->PageControl(slot)->count() == 0)
            target = slot;
    if (target >= 0)
        m_form->SetCurrentSlot(target);
    else if (!CloseProjFiles())
        return;
    if (TProjectAdmin* a = admin())
        a->RefreshLists(named->name);
    OpenProject(named->group, named->name, named->sample);
}

void TProjectSlots::chooseProjectAtStart()
{
    // Any slot with a project file counts, even when it is not the current one.
    for (const tProjRec& slot : m_form->workspace().ProjSlots)
        if (!slot.ProjectFile.isEmpty())
            return; // a project came back
    if (!g_askForProjectAtStart)
        return;
    // A damaged workspace record names groups but no projects: the most recent project instead.
    const QList<WorkspaceHistory::SavedProject>& restored = m_form->RestoredAtStart();
    // The list must be non-empty: std::all_of is true on an empty range, and that would wrongly
    // count as "only groups".
    const bool onlyGroups = !restored.isEmpty()
        && std::all_of(restored.begin(), restored.end(), [](const auto& p) { return p.name.isEmpty(); });
    // When the history is empty or its first entry fails to open, the code falls through to the
    // warning and the dialog.
    if (onlyGroups && openFirstHistoryEntry())
        return;

    kit::messageBox(m_form, QMessageBox::Warning,
                    QStringLiteral("In order to proceed you must load any project!\r\nUse the \"Project "
                                   "Administation Dialog\""));
    TProjectAdmin* a = admin();
    if (!a)
        return;
    // The first start in a new program folder offers the bundled samples.
    if (m_freshStart)
        a->ShowSamplesPageNext();
    a->setModified(false);
    a->setNewMode(false);
    // Only an accepted dialog with a selected project opens anything; a cancel leaves every slot
    // empty.
    if (a->exec() == QDialog::Accepted && !a->SelectedProject().isEmpty())
        OpenProjectInSlot();
}
