/*
 * Passes the services other subsystems need on to TIdeMainForm, nearly all by plain forwarding. A
 * few add work: CurrentProject builds a host::ProjectContext from the current project, the control
 * data and the AlwaysProtect option; Control takes its data from m_control with the program
 * directory; SetToolRunning also disables the "SpeedPanel" widget. The editor-page calls go
 * through m_pages, and while no EditorPages is set they give null, false, an empty list or do
 * nothing.
 */
#include "shell/ui/MainFormServices.h"

#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

#include <QWidget>

MainFormServices::MainFormServices(TIdeMainForm& form) : m_form(form) {}

void MainFormServices::onCommand(const QString& name, std::function<void()> handler)
{
    // The handler is moved on; the form keeps it under `name`.
    m_form.onCommand(name, std::move(handler));
}
bool MainFormServices::runCommand(const QString& name) { return m_form.runCommand(name); }
QAction* MainFormServices::action(const QString& objectName) const { return m_form.action(objectName); }
QAbstractButton* MainFormServices::toolButton(const QString& objectName) const { return m_form.toolButton(objectName); }
QMenu* MainFormServices::menu(const QString& objectName) const { return m_form.menu(objectName); }
void MainFormServices::onStartup(StartupStep step, std::function<void()> hook) { m_form.onStartup(step, std::move(hook)); }
void MainFormServices::onWriteSettings(SettingsStage stage, std::function<void(TIniEditor&)> hook)
{
    m_form.onWriteSettings(stage, std::move(hook));
}
void MainFormServices::onUpdateButtons(std::function<void(ButtonInput&)> hook) { m_form.onUpdateButtons(std::move(hook)); }

Workspace& MainFormServices::workspace() { return m_form.workspace(); }
int MainFormServices::CurrentSlot() const { return m_form.CurrentSlot(); }
tProjRec& MainFormServices::CurrentProj() { return m_form.CurrentProj(); }
TIniEditor& MainFormServices::ProjectIni() { return m_form.ProjectIni(); }
host::ProjectContext MainFormServices::CurrentProject()
{
    // AlwaysProtect is handed in with the project, so the context reflects the option at the time
    // of the call.
    return host::projectContextOf(m_form.CurrentProj(), Control(), m_form.Options().Editor.AlwaysProtect);
}
TIniEditor& MainFormServices::MainIni() { return m_form.MainIni(); }
TIniEditor& MainFormServices::ControlIni() { return m_form.ControlIni(); }
// The program directory is passed on every call.
const build::ControlData& MainFormServices::Control() { return m_control.data(m_form.ProgramDir()); }
IdeOptions& MainFormServices::Options() { return m_form.Options(); }
QString MainFormServices::ProgramDir() const { return m_form.ProgramDir(); }

// The form itself is the main window.
QMainWindow* MainFormServices::window() const { return &m_form; }
void MainFormServices::Beep() { m_form.Beep(); }
void MainFormServices::StatusText(const QString& panel, const QString& text) { m_form.StatusText(panel, text); }
void MainFormServices::SetErrorCount(int count) { m_form.SetErrorCount(count); }
void MainFormServices::UpdateButtons() { m_form.UpdateButtons(); }
void MainFormServices::UpdateCaption() { m_form.UpdateCaption(); }
void MainFormServices::SetToolRunning(bool on)
{
    m_form.SetToolRunning(on);
    // The panel is found by object name; without it only the form's own state changes, and it is
    // enabled again when the tool stops.
    if (QWidget* panel = m_form.findChild<QWidget*>(QStringLiteral("SpeedPanel")))
        panel->setEnabled(!on);
}

host::IdeEvents& MainFormServices::events() { return m_form.events(); }
bool MainFormServices::CloseCurrentSlot() { return m_form.CloseCurrentSlot(); }
bool MainFormServices::CloseAllProjects() { return m_form.CloseAllProjects(); }

QTreeWidget* MainFormServices::Tree(TreeKind kind, int slot) const { return m_form.Tree(kind, slot); }
QTabWidget* MainFormServices::SysPageControl() const { return m_form.SysPageControl(); }
QTabWidget* MainFormServices::PageControl(int slot) const { return m_form.PageControl(slot); }
QWidget* MainFormServices::ErrorPanel() const { return m_form.ErrorPanel(); }
QListWidget* MainFormServices::ErrorBox() const { return m_form.ErrorBox(); }
void MainFormServices::SetErrorBox(QListWidget* box) { m_form.SetErrorBox(box); }

bool MainFormServices::HaveEditor() { return m_form.HaveEditor(); }
TSourceEditor* MainFormServices::CurrentEditor() const { return m_form.CurrentEditor(); }
void MainFormServices::SetCurrentEditor(QsciScintilla* editor) { m_form.SetCurrentEditor(editor); }
// Asks EditorPages, unlike CurrentEditor, which asks the form.
TSourceEditor* MainFormServices::ActiveEditor() const { return m_pages ? m_pages->currentEditor() : nullptr; }
QsciScintilla* MainFormServices::EditorOfPage(int index) const { return m_form.EditorOfPage(index); }
QList<TSourceEditor*> MainFormServices::slotEditors(int slot) const
{
    // slotEditors reads deferred pages now, so their text is there.
    return m_pages ? m_pages->slotEditors(slot) : QList<TSourceEditor*>();
}
// The file's existence is checked (skipExistenceCheck false); false also when no EditorPages is
// set.
bool MainFormServices::OpenFile(const QString& path) { return m_pages && m_pages->OpenFile(path, false); }
// Saves without asking and uses Save As for read-only files; the list holds the files that failed,
// and is also empty when no EditorPages is set.
QStringList MainFormServices::SaveModified() { return m_pages ? m_pages->SaveEditorFiles(false, true) : QStringList(); }
void MainFormServices::CheckFilesChanged(bool silent)
{
    if (m_pages)
        m_pages->CheckFilesChanged(silent);
}
void MainFormServices::setHighlightedLine(int line)
{
    if (m_pages)
        m_pages->setHighlightedLine(line);
}
// Forwarded with `newPage` as given.
void MainFormServices::ConfigureEditor(QsciScintilla* editor, bool newPage) { m_form.ConfigureEditor(editor, newPage); }
