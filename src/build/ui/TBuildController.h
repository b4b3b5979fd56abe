#pragma once
// The build commands of the tool bar and the F9 family: runs tool table entries (SetupTool,
// ExecTool), checks the error file after each step, and runs the epilogue of a successful make.
#include "build/ControlFile.h"
#include "build/ToolChain.h"
#include "build/ui/TBuildSite.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QLabel;
class QProgressBar;
class TAppMessenger;

namespace build {

class TBuildOutputPane;
class TErrorPanel;
class TToolProcesses;

class TBuildController : public QObject, private ToolRunHost {
    Q_OBJECT
public:
    explicit TBuildController(TBuildSite* site, QObject* parent = nullptr);
    ~TBuildController() override;

    TErrorPanel* errorPanel() const { return m_errors; }
    TToolProcesses* processes() const { return m_processes; }
    TAppMessenger* messenger() const { return m_messenger; }
    // The pane that shows what the tools of a run print; a click on a link there opens the file.
    void setOutputPane(TBuildOutputPane* pane);
    TBuildOutputPane* outputPane() const { return m_output; }
    const ControlData& control() const { return m_control; }
    ToolTable& tools() { return m_control.tools; }

    // Takes `ErrorPanel` / `ErrorBox` under `root` and watches the keys of the application
    // (Ctrl+U/P/W/H in editors, Escape while waiting). With `ownCommands`, also connects the tool
    // buttons found by object name ("MakeBtn" ...) and the F9 family; a main window that routes
    // commands and keys itself calls the handlers instead.
    void attach(QWidget* root, bool ownCommands = true);

    // Reads the control file for the current slot (a project was just opened into it).
    void ReadControlFile();
    // Enables each tool button by the rule of the tool bar.
    void UpdateToolButtons();

    void SetupTool(int index, const QString& displayName, bool checkErrors);
    void ExecTool(int index, ToolCommand command, bool wait);
    bool IsBusy() const { return m_busy; }

    // Commands.
    void MakeBtnClick();
    void OptimizeBtnClick();
    void GoBtnClick();
    void CompBtnClick();
    void SyntaxBtnClick();
    void AsmBtnClick();
    void OptBtnClick();
    void OptFBtnClick();
    void SimBtnClick();
    void DebugBtnClick();
    void RomSimBtnClick();
    // The application wizard, optionally with one or two files.
    bool RunAppWizard(const QString& file1 = QString(), const QString& file2 = QString());

    // Local socket name the device programmer listens on ("tProgMain"; tests use their own).
    QString ProgrammerClass = QStringLiteral("tProgMain");

    // Asked when Escape is pressed during a waiting step; tests replace it.
    std::function<bool(const QString& toolName)> ConfirmCancel;

signals:
    void toolStarted(int index, const QString& name);
    void toolFinished(int index);
    // A make ended without errors and the build counter was raised.
    void projectBuilt(int buildNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ToolRunHost
    bool checkForTools(const QString& displayName, const QString& program) override;
    void execTool(int index, const ToolCommand& command, bool wait) override { ExecTool(index, command, wait); }
    bool checkForErrors(const QString& displayName) override;
    void message(const QString& text) override;

    bool commonStart();
    void fullEpilogue();
    void shortEpilogue();
    bool errorListEmpty();
    void deleteOptFile();
    void setWaiting(bool waiting, const QString& toolName);
    void beep() const;
    QAbstractButton* button(const char* name) const;

    TBuildSite* m_site;
    TErrorPanel* m_errors;
    TToolProcesses* m_processes;
    TAppMessenger* m_messenger;
    TBuildOutputPane* m_output = nullptr;
    ControlData m_control;
    QPointer<QWidget> m_root;
    QLabel* m_busyLabel = nullptr;
    QProgressBar* m_busyBar = nullptr;
    bool m_busy = false;
    bool m_syntaxCheck = false;
    bool m_waiting = false;
    bool m_asking = false;
    bool m_ownKeys = true;
    bool m_cancel = false;
    QString m_waitingTool;
    // Keys typed while a tool is waited for, delivered in order once the wait ends.
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> m_heldKeys;
    void deliverHeldKeys();
};

} // namespace build
