/*
 * Wires the build controller into the main window. MainFormSite adapts the IDE services, the
 * current project record and the editor pages of the current slot to the TBuildSite calls the
 * controller makes. The subsystem's constructor creates the site, the controller, the error box
 * and the hidden output dock. It then binds command names, menu items and IDE events to controller
 * and error-panel methods. Editors are found through the current slot's page control, skipping
 * pages not yet read, and paths are matched case-insensitively. Manuals open through replaceable
 * function members, so a failed open can fall back to asking for the file and storing the chosen
 * place.
 */
#include "build/ui/TBuildSubsystem.h"

#include "build/ui/TBuildController.h"
#include "build/ui/TBuildOutputPane.h"
#include "build/ui/TControlsPage.h"
#include "build/ui/TErrorPanel.h"
#include "build/ToolProcesses.h"
#include "commands/CommandIds.h"
#include "editor/ui/TSourceEditor.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "kit/Paths.h"
#include "kit/ui/DesktopOpen.h"
#include "kit/ui/MessageBox.h"
#include "kit/ui/TPickBox.h"
#include "language/ui/TLanguageController.h"
#include "language/ui/TSysAdmin.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

namespace build {

// The build commands' view of the main window, its current slot and its editors.
class MainFormSite : public TBuildSite {
public:
    // Holds references only, so the IDE services and language controller must outlive it; the
    // owner supplies the OpenFile seam and the error panel, and is the context of editor
    // connections.
    MainFormSite(host::IdeServices& ide, TLanguageController& language, TBuildSubsystem* owner)
        : m_ide(ide), m_language(language), m_owner(owner)
    {
    }

    QWidget* mainWindow() const override { return m_ide.window(); }
    BuildOptions options() const override
    {
        // Gathers the five build switches from two option groups: saveBefore comes from the editor
        // options, the other four from Diverse.
        const IdeOptions& o = m_ide.Options();
        BuildOptions b;
        b.msgBeep = o.Diverse.MsgBeep;
        b.errorPopup = o.Diverse.ErrorPopup;
        b.saveBefore = o.Editor.SaveBefore;
        b.showCompile = o.Diverse.ShowCompile;
        b.showAssemble = o.Diverse.ShowAssemble;
        return b;
    }
    int currentSlot() const override { return m_ide.CurrentSlot(); }
    bool haveEditor() const override { return m_ide.editors().HaveEditor(); }
    QString projectFile() const override { return m_ide.CurrentProj().ProjectFile; }
    QString projectDir() const override { return m_ide.CurrentProj().ProjectDir; }
    QString projectName() const override { return m_ide.CurrentProj().ProjectName; }
    QString mainFile() const override { return m_ide.CurrentProj().MainFile; }
    TIniEditor* projectIni() const override
    {
        tProjRec& p = m_ide.CurrentProj();
        // A slot with no loaded project yields null, so callers must check before touching project
        // keys.
        return p.IsLoaded() ? &p.ProjectIni : nullptr;
    }
    QString currentEditorFile() const override
    {
        return m_ide.editors().CurrentEditor() ? host::EditorHost::EditorFileName(m_ide.editors().CurrentEditor()) : QString();
    }
    std::optional<QString> mainEditorFirstLine() const override
    {
        // Only a read page of the slot counts, so a main file that is unopened or still deferred
        // gives nothing rather than a read from disk.
        if (QsciScintilla* ed = editorOf(mainFile()))
            return ed->text(0);
        return std::nullopt;
    }
    ReportSwitches reportSwitches() const override
    {
        const tProjRec& p = m_ide.CurrentProj();
        return ReportSwitches{p.UnusedVars, p.UnusedProcs, p.CommonWarnings};
    }
    void setReportSwitches(const ReportSwitches& s) override
    {
        // Writes straight into the current slot's project record; the Warnings switch is stored as
        // CommonWarnings.
        tProjRec& p = m_ide.CurrentProj();
        p.UnusedVars = s.UnusedVars;
        p.UnusedProcs = s.UnusedProcs;
        p.CommonWarnings = s.Warnings;
    }
    int errorPanelHeight() const override { return m_ide.Options().Diverse.ErrorBox; }
    void setErrorPanelHeight(int height) override { m_ide.Options().Diverse.ErrorBox = height; }

    void openFile(const QString& fullPath) override
    {
        // An already open page is only brought forward; otherwise the OpenFile seam opens it, and
        // with no seam set nothing is opened.
        if (activate(fullPath))
            return;
        if (m_owner->OpenFile)
            m_owner->OpenFile(fullPath);
        m_ide.editors().HaveEditor();
    }
    void clearAllErrorMarks() override
    {
        // Each read source page of the slot loses its error marks first and its warning marks
        // after; other editor types are passed over.
        for (QsciScintilla* ed : pagesOfSlot())
            if (auto* s = qobject_cast<TSourceEditor*>(ed)) {
                s->clearAllErrorMarks();
                s->clearWarningMarks();
            }
    }
    void setErrorMark(int number, int line, int column, bool warning, bool locate) override
    {
        auto* ed = qobject_cast<TSourceEditor*>(m_ide.editors().CurrentEditor());
        // Marks go only into the current editor, so the caller must have opened and activated the
        // file first; with no current source editor the mark is dropped.
        if (!ed)
            return;
        // The editor is hooked before its first mark, so clearing any of its marks reaches the
        // error panel.
        watch(ed);
        // The mark is placed at the caret, so the caret moves to the error first.
        ed->setCaret(line, column);
        ed->setErrorMarkAtCaret(number, warning);
        if (locate) {
            ed->setTopLine(std::max(1, line - 4));
            ed->setCaret(line, column);
        }
    }
    void goToErrorMark(int number) override
    {
        if (auto* ed = qobject_cast<TSourceEditor*>(m_ide.editors().CurrentEditor()))
            ed->gotoErrorMark(number);
    }
    TSourceEditor* sourceEditor(const QString& file) const override
    {
        return qobject_cast<TSourceEditor*>(editorOf(file));
    }
    void showPosition(int line, int column) override
    {
        if (auto* ed = qobject_cast<TSourceEditor*>(m_ide.editors().CurrentEditor())) {
            ed->setCaret(line, column);
            ed->ensureCursorVisible();
            ed->setFocus();
        }
    }
    Result saveModifiedFiles() override
    {
        // Stops at the first page that fails to save and returns that result; pages before it are
        // already written, pages after it stay unsaved.
        for (QsciScintilla* ed : pagesOfSlot())
            if (auto* s = qobject_cast<TSourceEditor*>(ed); s && s->isModified())
                if (Result r = s->saveFile(); !r)
                    return r;
        return Result::success();
    }
    void reloadChangedFiles() override
    {
        for (QsciScintilla* ed : pagesOfSlot()) {
            auto* s = qobject_cast<TSourceEditor*>(ed);
            // Reloads only pages whose stored stamp no longer matches the file on disk and whose
            // file still exists; a deleted file leaves its page untouched.
            if (s && s->fileStamp() != editor::FileStamp::of(s->FileName()) && QFileInfo::exists(s->FileName())) {
                // A file that cannot be read leaves the page as it was; said once per change.
                if (const Result loaded = s->loadFile(); !loaded)
                    kit::messageBox(m_ide.window(), QMessageBox::Critical, loaded.message);
                s->storeFileStamp();
            }
        }
    }
    void focusCurrentEditor() override
    {
        if (QsciScintilla* ed = m_ide.editors().CurrentEditor())
            ed->setFocus();
    }
    void setBusy(bool busy) override
    {
        m_ide.SetToolRunning(busy);
    }
    void beep() override { m_ide.Beep(); }
    void refreshCaption() override { m_ide.UpdateCaption(); }
    void pageControlChange() override { m_ide.UpdateButtons(); }
    // Symbols and the function list are reloaded by whoever listens to these IDE events.
    void reloadSymbols() override { emit m_ide.events().symbolsToReload(); }
    void reloadFunctionList() override { emit m_ide.events().functionListToReload(); }
    void loadLanguage(const QString& languageFile) override
    {
        m_language.LoadLanguage(languageFile);
    }

private:
    // The editors of the current slot's pages. A page restored with the workspace and never shown
    // has read nothing yet (no marks, nothing modified, its file read as it is when shown): it
    // counts as a file that is not open.
    QList<QsciScintilla*> pagesOfSlot() const
    {
        QList<QsciScintilla*> out;
        QTabWidget* pages = m_ide.CurrentPageControl();
        // A missing page control gives an empty list; the tab index i is also the index
        // EditorOfPage is asked with.
        for (int i = 0; pages && i < pages->count(); ++i) {
            if (const auto* unread = qobject_cast<TSourceEditor*>(pages->widget(i)); unread && unread->isDeferred())
                continue;
            if (QsciScintilla* ed = m_ide.editors().EditorOfPage(i))
                out << ed;
        }
        return out;
    }
    QsciScintilla* editorOf(const QString& path) const
    {
        // An empty path matches nothing, so a project without a main file never finds an editor.
        if (path.isEmpty())
            return nullptr;
        // Names compare case-insensitively, so two spellings of one path find the same page.
        for (QsciScintilla* ed : pagesOfSlot())
            if (host::EditorHost::EditorFileName(ed).compare(path, Qt::CaseInsensitive) == 0)
                return ed;
        return nullptr;
    }
    bool activate(const QString& path)
    {
        QTabWidget* pages = m_ide.CurrentPageControl();
        // Returns false when no page has the name or its editor cannot be had, leaving the caller
        // to open the file.
        for (int i = 0; pages && i < pages->count(); ++i) {
            // Compared by name first: only the page taken is read.
            const auto* page = qobject_cast<QsciScintilla*>(pages->widget(i));
            if (!page || host::EditorHost::EditorFileName(page).compare(path, Qt::CaseInsensitive) != 0)
                continue;
            if (QsciScintilla* ed = m_ide.editors().EditorOfPage(i)) {
                // The tab, the current editor and the focus are all set, so later current-editor
                // calls such as setErrorMark act on this file.
                pages->setCurrentIndex(i);
                m_ide.editors().SetCurrentEditor(ed);
                ed->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return false;
    }
    void watch(TSourceEditor* ed)
    {
        // Once per editor: a lambda cannot be a unique connection, so the editor remembers it.
        static const char* const kWatched = "quarnErrorMarksWatched";
        if (ed->property(kWatched).toBool())
            return;
        ed->setProperty(kWatched, true);
        // The owner is the connection's context, so forwarding ends when the subsystem is
        // destroyed; only clears made in the current editor are passed on, under that editor's
        // file name.
        QObject::connect(ed, &TSourceEditor::OnClearErrormark, m_owner,
                         [this](TSourceEditor* sender, const TSourceEditor::ErrorMark& mark) {
                             if (sender == m_ide.editors().CurrentEditor())
                                 m_owner->Errors()->OnClearErrormark(sender->FileName(), mark.number);
                         });
    }

    host::IdeServices& m_ide;
    TLanguageController& m_language;
    TBuildSubsystem* m_owner;
};

// The site gets this object as its owner and the controller gets the site; the subsystem itself is
// parented to the main window.
TBuildSubsystem::TBuildSubsystem(host::IdeServices& ide, TLanguageController& language)
    : QObject(ide.window()), m_ide(ide), m_site(new MainFormSite(ide, language, this)),
      m_controller(new TBuildController(m_site, this))
{
    setObjectName(QStringLiteral("BuildSubsystem"));
    auto* box = new TPickBox;
    ide.SetErrorBox(box);
    m_controller->attach(ide.window(), false);
    // When slots are reordered, both slot numbers go to the error panel so its per-slot state
    // follows.
    connect(&ide.events(), &host::IdeEvents::slotMoved, this, [this](int from, int to) { Errors()->MoveSlot(from, to); });

    auto* output = new TBuildOutputPane(ide.window());
    // The output pane is docked at the bottom but hidden; its toggle joins the IDE menu only when
    // that menu exists.
    ide.window()->addDockWidget(Qt::BottomDockWidgetArea, output);
    output->hide();
    m_controller->setOutputPane(output);
    if (QMenu* ideMenu = ide.menu(QLatin1String(commands::IDEMenu))) {
        ideMenu->addSeparator();
        ideMenu->addAction(output->showAction());
    }

    TBuildController* c = m_controller;
    // Each command name is bound to a parameterless controller handler through a member pointer.
    const std::pair<const char*, void (TBuildController::*)()> commands[] = {
        {commands::MakeBtn, &TBuildController::MakeBtnClick},     {commands::OptimizeBtn, &TBuildController::OptimizeBtnClick},
        {commands::GoBtn, &TBuildController::GoBtnClick},         {commands::CompBtn, &TBuildController::CompBtnClick},
        {commands::SyntaxBtn, &TBuildController::SyntaxBtnClick}, {commands::AsmBtn, &TBuildController::AsmBtnClick},
        {commands::OptBtn, &TBuildController::OptBtnClick},       {commands::OptFBtn, &TBuildController::OptFBtnClick},
        {commands::SimBtn, &TBuildController::SimBtnClick},       {commands::DebugBtn, &TBuildController::DebugBtnClick},
        {commands::RomSimBtn, &TBuildController::RomSimBtnClick},
    };
    // The handler is copied by init-capture because a lambda cannot capture a structured binding
    // before C++20.
    for (const auto& [name, handler] : commands)
        ide.onCommand(QLatin1String(name), [c, handler = handler] { (c->*handler)(); });
    // The wizard command is bound apart from the table, since its handler is not a button click.
    ide.onCommand(QLatin1String(commands::WizzBtn), [c] { c->RunAppWizard(); });
    // A clean make says so, in the status line, as a failed one does with its error list.
    connect(c, &TBuildController::projectBuilt, this, [this](int build) {
        // A build number of 0 or more is shown, for example 12 gives "Make: build 12, 0 errors"; a
        // negative number gives just "Make: 0 errors".
        m_ide.StatusText(QStringLiteral("Panel9"), build >= 0 ? QStringLiteral("Make: build %1, 0 errors").arg(build)
                                                              : QStringLiteral("Make: 0 errors"));
    });
    // The same signal is also passed on to the IDE events for other subsystems.
    connect(c, &TBuildController::projectBuilt, &ide.events(), &host::IdeEvents::projectBuilt);
    // The programmer step: others (the serial monitor) let go of the board while it runs.
    connect(c, &TBuildController::toolStarted, this, [this](int index) {
        if (index == ToolRomSim)
            emit m_ide.events().programmerStarted();
    });
    // The end is taken from the tool processes' own signal and matched by the same tool index as
    // the start.
    connect(c->processes(), &TToolProcesses::processEnded, this, [this](int index) {
        if (index == ToolRomSim)
            emit m_ide.events().programmerEnded();
    });
    TErrorPanel* errors = c->errorPanel();
    // These commands go to the error panel; addReportItems gives them popup entries with the same
    // names, which run them through runCommand.
    const std::pair<const char*, void (TErrorPanel::*)()> switches[] = {
        {"ShowUnusedItem", &TErrorPanel::ToggleUnusedVars},       {"ShowUnusedPItem", &TErrorPanel::ToggleUnusedProcs},
        {"ShowWarningsItem", &TErrorPanel::ToggleWarnings},       {"showallWarningsItem", &TErrorPanel::ShowAllWarnings},
        {"HideAllWarningsItem", &TErrorPanel::HideAllWarnings},
    };
    for (const auto& [name, handler] : switches)
        ide.onCommand(QLatin1String(name), [errors, handler = handler] { (errors->*handler)(); });
    addReportItems();
    // Every change in the panel's error count is handed to the IDE.
    connect(errors, &TErrorPanel::errorCountChanged, this, [this](int count) { m_ide.SetErrorCount(count); });

    ide.onUpdateButtons([c](ButtonInput& in) {
        // At each button update, every tool whose command line is set contributes its key to the
        // set of configured tools.
        for (int i = 0; i < ToolCount; ++i)
            if (!c->control().tools[i].Command.isEmpty())
                in.configuredTools.insert(QLatin1String(kToolDefs[i].key));
    });

    // Default seams for the desktop viewer and the editor pages; each can be replaced after
    // construction.
    OpenDocument = [](const QString& path) { return kit::openWithDesktop(path); };
    OpenFile = [this](const QString& path) { return m_ide.editors().OpenFile(path); };
    LocateManual = [this](const QString& defaultFile) {
        // The dialog starts in the program folder with the manual's expected name preset and
        // accepts only an existing file; cancelling yields an empty path.
        QFileDialog dlg(m_ide.window(), QStringLiteral("Locate an Torvex Manual"), kit::programDir());
        dlg.setDefaultSuffix(QStringLiteral("pdf"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.selectFile(defaultFile);
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    };
    // The Info menu's entry of each manual of section "DOCs", in the order of kManuals.
    const char* const manualItems[ManualCount] = {
        commands::CompilerManualItem, commands::DriverManualItem,    commands::ProfiDriverManualItem,
        commands::ToolsManualItem,    commands::ReferenceManualItem, commands::OptimiserManualItem,
        commands::ReleaseNewsItem,    commands::ProgrammerManualItem};
    // Index i is captured by value, so each entry opens its own manual.
    for (int i = 0; i < ManualCount; ++i)
        ide.onCommand(QLatin1String(manualItems[i]), [this, i] { OpenManual(i); });

    if (TSysAdmin* admin = language.SysAdmin()) {
        // Without a system administration no Controls page is made and ControlsPage() stays null;
        // otherwise the page is parented to the admin dialog.
        m_controls = new TControlsPage(admin);
        m_controls->EditLanguage = [admin](ControlPageData& d) { return admin->EditControlLanguage(d); };
        connect(m_controls, &TControlsPage::ExitClicked, admin, &QDialog::close);
        TControlsPage* page = m_controls;
        // Showing the page reloads the control file; the second callback calls SaveControl(true),
        // which asks before saving changes.
        admin->addPage(page, QStringLiteral("Controls"), 0, [page] { page->PageShow(); },
                       [page] { page->SaveControl(true); });
    }
}

TBuildSubsystem::~TBuildSubsystem()
{
    // The controller was built on m_site, so it is deleted first while the site still exists;
    // deleting it also removes it from this object's children.
    delete m_controller;
    m_controller = nullptr;
    delete m_site;
}

TErrorPanel* TBuildSubsystem::Errors() const
{
    return m_controller->errorPanel();
}

void TBuildSubsystem::ReadControlFile()
{
    m_controller->ReadControlFile();
    // After reading, the slot's remembered builds are dropped and the buttons recomputed, so the
    // onUpdateButtons hook sees the new tool commands.
    Errors()->ForgetBuilds(m_ide.CurrentSlot());
    m_ide.UpdateButtons();
}

void TBuildSubsystem::addReportItems()
{
    QMenu* popup = m_ide.menu(QLatin1String(commands::EditPopup));
    // Without the editor popup no report items are added.
    if (!popup)
        return;
    struct Item {
        const char* name;
        const char* caption;
        bool ReportSwitches::*flag; // null: not a toggle
    };
    // Static, so the aboutToShow handler can walk the same table later; the names match the
    // commands registered in the constructor.
    static const Item items[] = {
        {"ShowUnusedItem", "show/hide unused Vars CTRL+U", &ReportSwitches::UnusedVars},
        {"ShowUnusedPItem", "show/hide unused Procs CTRL+P", &ReportSwitches::UnusedProcs},
        {"ShowWarningsItem", "show/hide common Warnings CTR+W", &ReportSwitches::Warnings},
        {"showallWarningsItem", "show all Warnings", nullptr},
        {"HideAllWarningsItem", "hide all Warnings CTRL+H", nullptr},
    };
    popup->addSeparator();
    for (const Item& item : items) {
        QAction* a = popup->addAction(QLatin1String(item.caption));
        a->setObjectName(QLatin1String(item.name));
        // Only the three switch items are checkable; show-all and hide-all are plain commands.
        a->setCheckable(item.flag != nullptr);
        const QString name = a->objectName();
        // Triggering goes through the IDE's command routing, so the menu item and its key run the
        // same handler.
        connect(a, &QAction::triggered, this, [this, name] { m_ide.runCommand(name); });
    }
    // The toggles act only while no build errors are listed (as their keys do), and show the
    // slot's switches.
    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        const bool editor = m_ide.editors().HaveEditor();
        // With no editor every item is disabled; the toggles are also disabled while the current
        // error list is filled.
        const bool free = editor && !Errors()->current().listFilled;
        const ReportSwitches on = m_site->reportSwitches();
        for (const Item& item : items) {
            // Actions are found by object name among the popup's children; an item that is gone is
            // skipped.
            QAction* a = popup->findChild<QAction*>(QLatin1String(item.name));
            if (!a)
                continue;
            a->setEnabled(item.flag ? free : editor);
            if (item.flag)
                a->setChecked(editor && on.*(item.flag));
        }
    });
}

void TBuildSubsystem::OpenManual(int index)
{
    // An index outside the manuals table does nothing.
    if (index < 0 || index >= ManualCount)
        return;
    // The cached reading follows the file: a place located earlier in this run is already stored.
    const QString path = m_ide.Control().manuals[size_t(index)];
    // Returns true when the viewer opened the file or the file exists; only a missing file leads
    // on to asking for its place.
    const auto open = [this](const QString& file) {
        if (OpenDocument && OpenDocument(file))
            return true;
        // The manual is there but nothing opens it: asking where it lies would not help.
        if (QFileInfo::exists(file))
            kit::messageBox(m_ide.window(), QMessageBox::Warning, QStringLiteral("No program is set up to open\r") + file);
        return QFileInfo::exists(file);
    };
    if (open(path))
        return;
    // The beep marks that the stored place did not work, before the dialog appears.
    QApplication::beep();
    const QString chosen = LocateManual ? LocateManual(QString::fromLatin1(kManuals[index].fileName)) : QString();
    if (chosen.isEmpty())
        return;
    // The chosen path is stored under the program folder before it is opened, so a viewer failure
    // still keeps it for later calls.
    StoreManualPath(kit::programDir(), index, chosen);
    open(chosen);
}

void TBuildSubsystem::RecheckCurrentSlot(bool locate)
{
    TErrorPanel* errors = Errors();
    errors->CheckForErrors(QString(), locate);
    // After CheckForErrors, the error panel's visibility stands for whether errors were listed.
    if (!errors->ErrorPanel()->isVisible() && m_site->reportSwitches().any())
        errors->CheckForUnused(locate);
}

} // namespace build
