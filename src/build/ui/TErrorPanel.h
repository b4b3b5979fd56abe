#pragma once
// The error panel below the editors: ErrorBox rows numbered "0".."9", the popup, the report
// switches, and the error list of each slot read through the logic in build/ErrorList.
#include "build/ErrorList.h"
#include "build/ui/TBuildDiff.h"
#include "build/ui/TBuildSite.h"
#include "host/PerSlot.h"

#include <QMessageBox>
#include <QObject>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TPickBox;

namespace build {

class TErrorPanel : public QObject, private ErrorListHost {
    Q_OBJECT
public:
    TErrorPanel(TBuildSite* site, QObject* parent = nullptr);

    // Uses the window's `ErrorPanel`; its `ErrorBox` when that is a TPickBox, else one made here.
    void attach(QWidget* errorPanel, TPickBox* errorBox = nullptr);
    TPickBox* ErrorBox() const { return m_box; }
    QWidget* ErrorPanel() const { return m_panel; }

    // The one copy of each slot's error list state.
    ErrorListState& state(int slot) { return m_slots[slot].state; }
    ErrorListState& current() { return m_slots[m_site->currentSlot()].state; }

    // Per slot, from the control file; emptied when the slot's project is closed.
    void setErrorFilePattern(int slot, const QString& pattern) { m_slots[slot].pattern = pattern; }
    QString errorFilePattern(int slot) const { return m_slots[slot].pattern; }
    // Slot `from` moved to index `to` (slot tabs reordered); its list state and pattern go along.
    void MoveSlot(int from, int to);
    void setDelimiters(const ErrorDelimiters& d) { m_delimiters = d; }
    const ErrorDelimiters& delimiters() const { return m_delimiters; }
    QString errorFileName() const;

    // With `fileIsStale` the error file is an earlier run's and is not read.
    bool CheckForErrors(const QString& displayName, bool locate, bool fileIsStale = false);
    bool CheckForUnused(bool locate);
    void GetNextError(int position);
    void ErrorBoxDblClick();
    void ShowErrorPanel();
    void HideErrorPanel();
    // The editor's mark-cleared event, for a mark of the current editor.
    void OnClearErrormark(const QString& editorFile, int markNumber);

    // Report switches (editor popup items and Ctrl+U / Ctrl+P / Ctrl+W / Ctrl+H).
    void ToggleUnusedVars();
    void ToggleUnusedProcs();
    void ToggleWarnings();
    void ShowAllWarnings();
    void HideAllWarnings();
    // The editor keys act only while the list-filled flag is clear; true when the key was used.
    bool HandleEditorKey(int key, Qt::KeyboardModifiers mods);

    QAction* WarnRemoveItem() const { return m_warnRemove; }
    // The switches as the current slot holds them.
    ReportSwitches Switches() const { return m_site->reportSwitches(); }
    // Entries of the current slot's list that can still be located.
    int ErrorCount();

    // The comparison with the slot's previous build: around a run that checks for errors, and
    // when a project is opened into a slot. Each error check tags the rows "new" or "still open"
    // and lists the fixed entries greyed after them, with a count line above.
    void BeginBuildRun();
    void EndBuildRun(bool checked);
    void ForgetBuilds(int slot) { m_builds.forget(slot); }
    // The count line of the last error check, empty when it compared nothing.
    QString DiffSummaryText() const { return m_summary; }
    QLabel* DiffLabel() const { return m_diffLabel; }

signals:
    // The list of the current slot changed: checked, re-read, or an entry removed.
    void errorCountChanged(int count);

private:
    ErrorCheckContext context();
    QList<DiffEntry> listedEntries();
    void showDiff(const std::optional<TBuildDiff::Shown>& shown);
    void hideAfterToggle();
    void toggle(bool ReportSwitches::*flag);
    // Beside each message where it lies; entries whose file changed since the list was written
    // are greyed.
    void decorateRows();
    void listChanged();
    // Opening the panel: the height the user gave it, but room for four rows at least.
    void fitPanel();
    int fourRowsHeight() const;

    // ErrorListHost
    void clearMarks() override;
    void reloadChangedFiles() override;
    void openFile(const QString& fullPath) override;
    bool hasEditor() const override;
    QString currentEditorFile() const override;
    void markEntry(int number, int line, int column, bool warning, bool locate) override;
    void goToEntry(int number, const QString& fileName) override;
    void clearRows() override;
    void addRow(const QString& text) override;
    void showPanel() override { ShowErrorPanel(); }
    void hidePanel() override { HideErrorPanel(); }
    void entriesListed() override;
    void information(const QString& text) override;
    void error(const QString& text) override;
    bool askAbort(const QString& text) override;
    void errorSound() override;

    TBuildSite* m_site;
    QWidget* m_panel = nullptr;
    TPickBox* m_box = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_warnRemove = nullptr;
    QLabel* m_diffLabel = nullptr;
    TBuildDiff m_builds;
    QString m_summary;
    struct SlotErrors {
        ErrorListState state;
        QString pattern; // of the error file
    };
    host::PerSlot<SlotErrors> m_slots;
    ErrorDelimiters m_delimiters;
};

// Message boxes of the build commands: 150 pixels right of and below the main window's corner.
QMessageBox::StandardButton ShowBuildMessage(QWidget* mainWindow, QMessageBox::Icon icon, const QString& text,
                                             QMessageBox::StandardButtons buttons);

} // namespace build
