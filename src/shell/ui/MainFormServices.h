/*
 * Implements both host::IdeServices and host::EditorHost in one final object, so editors() can
 * hand out this same object as the EditorHost. It holds three things: a reference to the main
 * form, an EditorPages pointer that stays null until setEditorPages is called, and a control-file
 * cache it owns by value.
 */
#pragma once
// The shell's side of IdeServices and EditorHost: the main window's commands, hooks, slots and
// status line, and the editor pages. Built by the main window before any subsystem.
#include "build/ControlFileCache.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"

class EditorPages;
class TIdeMainForm;

class MainFormServices final : public host::IdeServices, public host::EditorHost {
public:
    // The form is held by reference, so it must outlive this object.
    explicit MainFormServices(TIdeMainForm& form);

    // The pages are built after the first subsystems; editor calls before that find none.
    void setEditorPages(EditorPages* pages) { m_pages = pages; }

    void onCommand(const QString& name, std::function<void()> handler) override;
    bool runCommand(const QString& name) override;
    QAction* action(const QString& objectName) const override;
    QAbstractButton* toolButton(const QString& objectName) const override;
    QMenu* menu(const QString& objectName) const override;
    void onStartup(StartupStep step, std::function<void()> hook) override;
    void onWriteSettings(SettingsStage stage, std::function<void(TIniEditor&)> hook) override;
    void onUpdateButtons(std::function<void(ButtonInput&)> hook) override;

    Workspace& workspace() override;
    int CurrentSlot() const override;
    tProjRec& CurrentProj() override;
    TIniEditor& ProjectIni() override;
    host::ProjectContext CurrentProject() override;
    TIniEditor& MainIni() override;
    TIniEditor& ControlIni() override;
    const build::ControlData& Control() override;
    IdeOptions& Options() override;
    QString ProgramDir() const override;

    QMainWindow* window() const override;
    void Beep() override;
    void StatusText(const QString& panel, const QString& text) override;
    void SetErrorCount(int count) override;
    void UpdateButtons() override;
    void UpdateCaption() override;
    void SetToolRunning(bool on) override;

    // The editor interface is this object itself, not a second one: it lives exactly as long as
    // the services do and shares the same m_pages.
    host::EditorHost& editors() override { return *this; }
    host::IdeEvents& events() override;
    bool CloseCurrentSlot() override;
    bool CloseAllProjects() override;

    QTreeWidget* Tree(TreeKind kind, int slot) const override;
    QTabWidget* SysPageControl() const override;
    QTabWidget* PageControl(int slot) const override;
    QWidget* ErrorPanel() const override;
    QListWidget* ErrorBox() const override;
    void SetErrorBox(QListWidget* box) override;

    // EditorHost
    bool HaveEditor() override;
    TSourceEditor* CurrentEditor() const override;
    void SetCurrentEditor(QsciScintilla* editor) override;
    TSourceEditor* ActiveEditor() const override;
    QsciScintilla* EditorOfPage(int index) const override;
    QList<TSourceEditor*> slotEditors(int slot) const override;
    bool OpenFile(const QString& path) override;
    QStringList SaveModified() override;
    void CheckFilesChanged(bool silent) override;
    void setHighlightedLine(int line) override;
    void ConfigureEditor(QsciScintilla* editor, bool newPage) override;

private:
    // Held by reference: the object cannot be rebound to another form after construction.
    TIdeMainForm& m_form;
    // Null from construction until setEditorPages; anything reached through it must cope with that
    // window.
    EditorPages* m_pages = nullptr;
    // Owned by value, so its contents are kept for the lifetime of these services.
    build::ControlFileCache m_control;
};
