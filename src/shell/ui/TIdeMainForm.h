#pragma once
// The main window: tool bar, symbol pages, the four project slots, error panel and status bar.
// It owns the layout, menus and tool buttons and routes each command to the subsystem that
// registered it (onCommand); the subsystems' controllers are built in createSubsystems().
#include "host/PerSlot.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "kit/TIniEditor.h"
#include "shell/ButtonRules.h"
#include "shell/IdeOptions.h"
#include "shell/KeyHook.h"
#include "shell/Workspace.h"
#include "shell/WorkspaceHistory.h"
#include "shell/ui/Subsystems.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
#include <Qsci/qsciscintilla.h>
#include "editor/ui/TSourceEditor.h"
class TOptionDlg;
class TSysOptDlg;
class TClockDisplay;
class EditorPages;
class MainFormServices;
namespace host {
class IdeEvents;
}

class TIdeMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TIdeMainForm(QWidget* parent = nullptr);
    ~TIdeMainForm() override;

    // ---- Extension points -------------------------------------------------------------------
    // Menu entries and tool buttons by object name ("MakeBtn", "FindItem", ...); null if unknown.
    QAction* action(const QString& objectName) const;
    QAbstractButton* toolButton(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const;
    // A command is what a tool button or menu entry does; its name is the control's object name.
    // Registering again replaces the handler. Buttons and menu entries without a handler do nothing.
    void onCommand(const QString& name, std::function<void()> handler);
    bool hasCommand(const QString& name) const;
    // Runs the handler whether or not the control is enabled (the F9 keys rely on that).
    bool runCommand(const QString& name);

    // Start-up steps and settings stages: see IdeServices.
    using StartupStep = host::IdeServices::StartupStep;
    using SettingsStage = host::IdeServices::SettingsStage;
    void onStartup(StartupStep step, std::function<void()> hook);

    void onWriteSettings(SettingsStage stage, std::function<void(TIniEditor&)> hook);
    // Closes the current slot (saving its state); run for the loaded slots 3, 2, 1, 0 at close.
    void onCloseSlot(std::function<bool()> hook);
    // Opens a file in a new editor page of the current slot (a file named on the command line).
    void onOpenFile(std::function<bool(const QString& path)> open);
    // Opens a project into the current slot (which the caller has emptied): used by the
    // "&Reopen..." menu and by the workspace restore at start. Set by the project administration.
    void onOpenProject(std::function<void(const QString& group, const QString& name, bool sample)> open);
    // Lets subsystems add what they know to the enabling rules (configured tools, find text).
    void onUpdateButtons(std::function<void(ButtonInput&)> hook);

    // What subsystems see of the shell, and the events they follow.
    host::IdeServices& services();
    host::IdeEvents& events() { return *m_events; }
    // The editor pages of the four slots; the services' editors are theirs from AdoptPages on.
    EditorPages* Pages() const { return m_pages; }
    void AdoptPages(EditorPages* pages);
    // The subsystems' controllers (see Subsystems::create for who uses whom).
    const Subsystems& subsystems() const { return m_subsystems; }

    // ---- Workspace and the current slot --------------------------------------------------
    Workspace& workspace() { return m_workspace; }
    int CurrentSlot() const { return m_workspace.CurrentSlot(); }
    void SetCurrentSlot(int slot);
    tProjRec& CurrentProj() { return m_workspace.Current(); }

    QTabWidget* ProjPageControl() const { return m_projPageControl; }
    QTabWidget* PageControl(int slot) const;
    QTabWidget* CurrentPageControl() const { return PageControl(CurrentSlot()); }
    QWidget* ProjectSheet(int slot) const;
    TIniEditor& ProjectIni() { return CurrentProj().ProjectIni; }
    TIniEditor& EnumIni() { return CurrentProj().EnumIni; }

    using TreeKind = host::IdeServices::TreeKind;
    QTreeWidget* Tree(TreeKind kind, int slot) const;
    QTreeWidget* ProjectTree() const { return Tree(TreeKind::Project, CurrentSlot()); }
    QTabWidget* SysPageControl() const { return m_sysPageControl; }
    // Shows the trees of `slot` and hides the others.
    void ShowSlotTrees(int slot);

    // ---- Editors -------------------------------------------------------------------------
    // False when the slot has no page or files are being closed; otherwise makes the active
    // page's editor current and tells whether there is one.
    bool HaveEditor();
    TSourceEditor* CurrentEditor() const { return qobject_cast<TSourceEditor*>(m_currentEditor.data()); }
    void SetCurrentEditor(QsciScintilla* editor); // also the extension the button rules use
    QsciScintilla* EditorOfPage(int index) const;
    // The file shown by an editor: its "FileName" property (set by whoever opens the page).
    static QString EditorFileName(const QsciScintilla* editor) { return host::EditorHost::EditorFileName(editor); }
    // A page's editor goes: it stops being the current editor.
    void RemoveEditor(QsciScintilla* editor);

    // ---- Panels, settings, status ------------------------------------------------------
    QWidget* ErrorPanel() const { return m_errorPanel; }
    QListWidget* ErrorBox() const { return m_errorBox; }
    // Puts another list in place of the error list (same object name "ErrorBox").
    void SetErrorBox(QListWidget* box);
    QWidget* PanelLeft() const { return m_panelLeft; }

    TIniEditor& MainIni() { return m_mainIni; }
    // The control file ("Pelmor.Ctrl" in the program folder unless rebound).
    TIniEditor& ControlIni() { return m_controlIni; }
    // The project file named on the command line (absolute), opened in a slot at start.
    QString CommandLineProjectFile() const { return m_commandLineProjectFile; }
    QString SettingsFile() const { return m_settingsFile; }
    QString ProgramDir() const;
    IdeOptions& Options() { return m_options; }
    TOptionDlg* OptionDlg() const { return m_optionDlg; }

    // Sets the text of a status bar panel ("Panel2".."Panel9", "ErrorCount").
    void StatusText(const QString& panel, const QString& text);
    QString StatusTextOf(const QString& panel) const;
    // The number of entries the current slot's error list holds, shown in "ErrorCount".
    void SetErrorCount(int count);
    // Beeps when "message beeps" is on.
    void Beep();

    bool Starting() const { return m_starting; }
    bool Loading() const { return m_loading; }
    bool Closing() const { return m_closing; }
    void SetClosing(bool on) { m_closing = on; }
    bool ToolRunning() const { return m_toolRunning; }
    void SetToolRunning(bool on) { m_toolRunning = on; }

    // ---- Operations ----------------------------------------------------------------------
    void LoadSettings(const QStringList& arguments);
    // Files a second copy of the program was started with: a project opens in a slot as at
    // start, sources as pages, and the window comes to the front. Waits while the program is
    // starting, a dialog is open or the program is closing.
    void OpenHandedFiles(const QStringList& absolutePaths);
    // Writes the settings and closes every slot; false when a slot stayed open (see CloseCurrentSlot).
    bool CloseAllProjects();
    void UpdateButtons();
    void UpdateStatusLine();
    void UpdateCaption();
    // Copies the option dialog's values into Options() and applies them to the open editors.
    void ApplyEditorOptions();
    // Applies the editor options to one editor (new pages call this too).
    void ConfigureEditor(QsciScintilla* editor, bool newPage);
    void SetTabPosition(int position);
    // Puts a project key at the front of the history and rebuilds the "&Reopen..." menu.
    void TouchHistory(const QString& projectKey);
    void RebuildReopenMenu();
    // Empties the current slot through the slot-closing hook (saving its state).
    // False when the slot stayed open (a file could not be saved and the user kept it).
    bool CloseCurrentSlot();
    // Sets the caption of a slot's project tab (the project name, or "  ---" when empty).
    void SetSlotCaption(int slot, const QString& projectName);
    // Reopens the projects of "ProjectLoad" into slots 0.. in their saved order; returns the
    // entries read.
    QList<WorkspaceHistory::SavedProject> RestoreWorkspace();
    // What the restore at start read (empty with a file on the command line).
    const QList<WorkspaceHistory::SavedProject>& RestoredAtStart() const { return m_restoredAtStart; }
    // Moves slot `from` to index `to` with everything that belongs to it (record, tab sheet, page
    // control, trees); the others keep their order. The outer tab bar has moved the tab already
    // or moves it here. Subsystems with data of their own per slot follow slotMoved.
    void MoveSlot(int from, int to);
    // The key hook's state (the F9 family acts on key release).
    TKeyHook& KeyHook() { return m_keyHook; }

signals:
    void settingsLoaded();
    // A project file handed over by a second copy, to be opened in a slot.
    void projectFileHanded(const QString& projectFile);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void createToolBar();
    // The window's own style sheet, with colours for a light or a dark palette.
    void ApplyStyleSheet(bool dark);
    void createMainMenu();
    void createStatusBar();
    void createSlotWidgets();
    void createSubsystems();
    void createShellCommands();
    QAction* addMenuAction(QMenu* menu, const QString& objectName, const QString& caption,
                           const QKeySequence& shortcut = QKeySequence());
    QMenu* addSubMenu(QMenu* parent, const QString& objectName, const QString& caption);
    void runStartup(StartupStep step);
    void readSettings();
    void writeSettings();
    void applyEnabling(const ButtonOutput& out);
    void openGeneralOptions();
    void startCalculator();
    void buildConstantsMenu();
    void showHelp();
    void reopenProject(const QString& caption, int tag);
    void onAutoSave();
    void restartAutoSave(bool on, int minutes);

    Workspace m_workspace;
    IdeOptions m_options;
    TIniEditor m_mainIni{QString(), TFileLocation::PathInFileName};
    TIniEditor m_controlIni{QString(), TFileLocation::PathInFileName};
    QString m_commandLineProjectFile;
    bool m_startedWithFilesOnly = false; // source files on the command line, no workspace restored
    QList<WorkspaceHistory::SavedProject> m_restoredAtStart;
    QString m_settingsFile;
    TKeyHook m_keyHook;
    host::IdeEvents* m_events = nullptr;
    EditorPages* m_pages = nullptr;
    std::unique_ptr<MainFormServices> m_services;
    Subsystems m_subsystems;

    QToolBar* m_speedPanel = nullptr;
    QWidget* m_panelLeft = nullptr;
    QSplitter* m_splitter = nullptr;
    QSplitter* m_splitterV = nullptr;
    QTabWidget* m_sysPageControl = nullptr;
    QTabWidget* m_projPageControl = nullptr;
    // The widgets of a slot; they move with it.
    struct SlotWidgets {
        QWidget* sheet = nullptr;       // its tab of the outer page control
        QTabWidget* pages = nullptr;    // its editor pages
        QTreeWidget* trees[4] = {};     // by TreeKind
    };
    host::PerSlot<SlotWidgets> m_slotWidgets;
    QTreeWidget* m_treePCode = nullptr;
    QWidget* m_errorPanel = nullptr;
    QListWidget* m_errorBox = nullptr;
    TClockDisplay* m_clock = nullptr;
    TOptionDlg* m_optionDlg = nullptr;
    TSysOptDlg* m_sysOptDlg = nullptr;
    QTimer* m_autoSaveTimer = nullptr;

    QHash<QString, QAction*> m_actions;
    QHash<QString, QAbstractButton*> m_buttons;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QLabel*> m_panels;
    QHash<QString, std::function<void()>> m_commands;
    std::vector<std::pair<StartupStep, std::function<void()>>> m_startupHooks;
    std::vector<std::pair<SettingsStage, std::function<void(TIniEditor&)>>> m_settingsHooks;
    std::vector<std::function<void(ButtonInput&)>> m_buttonHooks;
    std::function<bool()> m_closeSlot;
    std::function<bool(const QString&)> m_openFile;
    std::function<void(const QString&, const QString&, bool)> m_openProject;

    QPointer<QsciScintilla> m_currentEditor;
    QString m_currentExt;
    int m_errorCount = 0;
    const QEvent* m_lastKeyEvent = nullptr;
    QPointer<QWidget> m_lastKeyTarget;

    void openHandedFilesWhenFree();
    QStringList m_handedFiles;
    bool m_starting = true;
    bool m_loading = false;
    bool m_closing = false;
    bool m_toolRunning = false;
    bool m_closed = false;
    bool m_movingSlot = false;
};
