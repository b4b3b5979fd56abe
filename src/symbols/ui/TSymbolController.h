#pragma once
// The symbols subsystem in the main window: one symbol database and set of trees per project
// slot (on the window's "Tree<Kind><slot>" widgets), reading the symbol file of the current slot,
// the Unit tree following the current editor page, and the signals through which a double-click
// reaches the editor (the navigation follows them).
#include "host/PerSlot.h"
#include "symbols/ui/TSymbolSlot.h"

#include <QObject>
#include <array>
#include <functional>
#include <memory>

namespace host {
class IdeServices;
}
class TSymbolFreshness;
class QProgressBar;

class TSymbolController : public QObject {
    Q_OBJECT
public:
    explicit TSymbolController(host::IdeServices& ide);
    ~TSymbolController() override;

    // Reads the symbol file of the current slot's project into that slot (after a project is
    // opened into the slot and after a build without errors); shows what went wrong, if
    // anything. False when there is no symbol file. A file of BackgroundReadBytes or more is
    // read on a worker thread: the call returns at once, a progress bar above the trees runs
    // meanwhile, and the slot's trees, figures and messages follow when it is done.
    bool ReadSymbols();
    qint64 BackgroundReadBytes = qint64(4) << 20;
    // The progress bar above the Project tree, shown while the current slot's symbols are read
    // in the background (the System and Unit pages have one each as well).
    QProgressBar* ReadingProgress() const { return m_progress.value(0); }
    // Empties the trees and the symbols of a slot (its project is closed).
    void ClearSlot(int slot);
    // Rebuilds the current slot's Unit tree for the file of the current editor page.
    void ShowUnitTreeForCurrentPage();

    TSymbolSlot& Slot(int slot) { return *m_slots.nearest(slot); }
    TSymbolSlot& CurrentSlotSymbols();
    SymbolDatabase& Database(int slot) { return Slot(slot).database(); }
    // "as of build N, hh:mm" above the Project tree.
    TSymbolFreshness* Freshness() const { return m_freshness; }


signals:
    // The slot's symbols were read again or emptied: records taken from it before are gone.
    void symbolsChanged(int slot);
    // Double-click on a symbol with a file: open the file at the line.
    void declarationJumpWanted(const SymbolJump& jump);
    // Double-click on a symbol without one (a system symbol): its declaration is listed.
    void declarationWanted(const tSymbDef& symbol);
    // While a symbol file is read, for code completion: the entries start again from the system
    // function list, then each routine header read is offered.
    void systemCompletionReset();
    void routineCompletionRead(const QString& name, const QString& header);

private:
    // What a reading leaves in the slot record and on the screen.
    void finishReading(int slot, const SymbolReadOutcome& outcome);
    void showProgress();

    host::IdeServices& m_ide;
    QList<QProgressBar*> m_progress; // Project, System, Unit pages
    host::PerSlot<std::unique_ptr<TSymbolSlot>> m_slots;
    TSymbolFreshness* m_freshness = nullptr;
};
