#pragma once
// What a subsystem may ask of the shell. Controllers get an IdeServices& when they are built and
// reach the main window, the slots and the other subsystems' results only through it and
// through events(). The shell implements it (shell/ui/MainFormServices); tests use a fake.
#include "host/ProjectContext.h"
#include "host/ui/EditorHost.h"
#include "kit/TIniEditor.h"
#include "shell/ButtonRules.h"
#include "shell/IdeOptions.h"
#include "shell/Workspace.h"

#include <QMainWindow>
#include <QString>
#include <functional>

class QAbstractButton;
class QAction;
class QListWidget;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QWidget;
namespace build {
struct ControlData;
}

namespace host {

class IdeEvents;

class IdeServices {
public:
    virtual ~IdeServices() = default;

    // ---- Commands: a tool button or menu entry runs the handler registered under its object
    // name; registering again replaces it. action/toolButton/menu are null for unknown names.
    virtual void onCommand(const QString& name, std::function<void()> handler) = 0;
    // Runs the handler whether or not the control is enabled; false when there is none.
    virtual bool runCommand(const QString& name) = 0;
    virtual QAction* action(const QString& objectName) const = 0;
    virtual QAbstractButton* toolButton(const QString& objectName) const = 0;
    virtual QMenu* menu(const QString& objectName) const = 0;

    // ---- Lifecycle: hooks run at fixed points of start-up, in the order the steps run.
    enum class StartupStep {
        ReadSettings,      // after the IDE options are read (print, search settings)
        Languages,         // language list of the system administration
        History,           // workspace history and the "&Reopen..." menu
        ProjectRegistry,   // project administration migrates its list
        UserTools,         // "User Tools" submenu
        GroupCaptions,     // project group captions
        RestoreWorkspace,  // reopen the projects of the last run (not with a file on the command line)
        ChooseProject,     // a project must still be chosen
        UpdateCheck,       // silent update check
        Finished,          // window of global search results, anything after the tool bar is enabled
    };
    virtual void onStartup(StartupStep step, std::function<void()> hook) = 0;
    // Hooks run while the settings are written at close, between the shell's own keys.
    enum class SettingsStage {
        AfterEditor,    // "PrnFontSize" and the print sections
        AfterShowFuncs, // project group captions
        AfterDiverse,   // "SearchWrap", search histories, "SearchForm"
    };
    virtual void onWriteSettings(SettingsStage stage, std::function<void(TIniEditor&)> hook) = 0;
    // Lets subsystems add what they know to the enabling rules (configured tools, find text).
    virtual void onUpdateButtons(std::function<void(ButtonInput&)> hook) = 0;

    // ---- Workspace, current project, stores
    virtual Workspace& workspace() = 0;
    virtual int CurrentSlot() const = 0;
    virtual tProjRec& CurrentProj() = 0;
    virtual TIniEditor& ProjectIni() = 0;
    // The current slot's project with the control file's template and compiler.
    virtual ProjectContext CurrentProject() = 0;
    // The settings file.
    virtual TIniEditor& MainIni() = 0;
    // The control file as a store, and its reading (cached; read again when it changed).
    virtual TIniEditor& ControlIni() = 0;
    virtual const build::ControlData& Control() = 0;
    virtual IdeOptions& Options() = 0;
    virtual QString ProgramDir() const = 0;

    // ---- Feedback
    // The main window: parent of dialogs and of the subsystems' objects.
    virtual QMainWindow* window() const = 0;
    // Beeps when "message beeps" is on.
    virtual void Beep() = 0;
    // Sets the text of a status bar panel ("Panel2".."Panel9", "ErrorCount").
    virtual void StatusText(const QString& panel, const QString& text) = 0;
    // The number of entries the current slot's error list holds, shown in "ErrorCount".
    virtual void SetErrorCount(int count) = 0;
    virtual void UpdateButtons() = 0;
    virtual void UpdateCaption() = 0;
    // A tool runs: the flag the key hook and the closing check read, and the tool bar greyed.
    virtual void SetToolRunning(bool on) = 0;

    // ---- Editors, events, slots
    virtual EditorHost& editors() = 0;
    virtual IdeEvents& events() = 0;
    // Empties the current slot (saving its state); false when it stayed open.
    virtual bool CloseCurrentSlot() = 0;
    // Writes the settings and closes every slot; false when a slot stayed open.
    virtual bool CloseAllProjects() = 0;

    // ---- Places of the layout the shell lends to the subsystem that fills them.
    enum class TreeKind { System, Project, Unit, Local };
    virtual QTreeWidget* Tree(TreeKind kind, int slot) const = 0;
    virtual QTabWidget* SysPageControl() const = 0;
    virtual QTabWidget* PageControl(int slot) const = 0;
    QTabWidget* CurrentPageControl() const { return PageControl(CurrentSlot()); }
    virtual QWidget* ErrorPanel() const = 0;
    virtual QListWidget* ErrorBox() const = 0;
    // Puts another list in place of the error list (same object name "ErrorBox").
    virtual void SetErrorBox(QListWidget* box) = 0;
};

} // namespace host
