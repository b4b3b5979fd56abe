#pragma once
// The project slots at work: opening the project chosen in the administration into the current
// slot with its remembered pages, saving the page state and closing a slot, the slot switch,
// "close All projects, except actual", reopening the last workspace after the system
// administration, and choosing a project when none came back at start.
#include <QObject>
#include <QString>
#include <functional>

class EditorPages;
class SlotTabs;
class TIdeMainForm;
class TProjectAdmin;
class TProjectsController;
class TSymbolController;
namespace build {
class TBuildSubsystem;
}

class TProjectSlots : public QObject {
    Q_OBJECT
public:
    // Opening a project reads the control file through `build`, the symbols through `symbols`;
    // `projects` chooses the project and asks to close the slot's files.
    TProjectSlots(TIdeMainForm* form, EditorPages* pages, TProjectsController& projects, build::TBuildSubsystem& build,
                  TSymbolController& symbols);

    // Opens the administration's SelectedProject (with its SampleMode and ActiveGroup) into the
    // current slot, which the caller has emptied. False when no project could be opened.
    bool OpenProjectInSlot();
    // Selects group, sample mode and name in the administration, then OpenProjectInSlot.
    bool OpenProject(const QString& group, const QString& name, bool sample);
    // Saves the current slot's page state, saves its files and empties it. When a file could not
    // be saved and the user keeps it, the slot stays as it is and the answer is false.
    bool CloseProjFiles();
    // History, window placement and the current slot's pages, protection and accounts.
    void SavePageState();
    // The outer page control's change: the selected slot's files, errors and caret come back.
    void SlotSwitch();
    void CloseAllExceptActual();
    // After the system administration: the projects of the last workspace come back.
    void ReopenLastWorkspace();

    // Stores an automatic version of the current slot's project when it is closed with
    // "AutoVersion" on (the version archive sets it); the modified files are saved before.
    std::function<void()> AutoVersion;

    // GUI tests start without the question for a project unless they ask for it.
    static void SetAskForProjectAtStart(bool ask);

private:
    void chooseProjectAtStart();
    void openCommandLineProject(const QString& projectFile);
    bool openFirstHistoryEntry();
    void restorePages(int slot, const QString& activeFile);
    void applyWindowPlacement();
    void activatePage(const QString& file);
    void registerCommands();
    TProjectAdmin* admin() const;

    TIdeMainForm* m_form;
    EditorPages* m_pages;
    TProjectsController& m_projects;
    build::TBuildSubsystem& m_build;
    TSymbolController& m_symbols;
    SlotTabs* m_tabs;
    bool m_quiet = false;     // slots are changed by code: no slot switch
    bool m_freshStart = false; // the settings file did not exist when the program started
};
