#pragma once
// The symbols of one project slot: its database and its four trees. Reading the symbol file
// rebuilds the database whole and refills the System and Project trees; the Unit tree follows
// the file of the current editor page. A large symbol file is read on a worker thread into a
// database of its own, which takes the place of the old one when it is complete; until then
// the trees show the symbols of the previous reading and the window goes on answering.
#include "symbols/ReadSymbols.h"
#include "symbols/ui/TSymbolTree.h"

#include <QList>
#include <QObject>
#include <array>
#include <memory>

class QThread;

class TSymbolSlot : public QObject {
    Q_OBJECT
public:
    // Trees in the order System, Project, Unit, Local; any may be null.
    TSymbolSlot(std::array<QTreeWidget*, 4> trees, QObject* parent = nullptr);
    ~TSymbolSlot() override;

    SymbolDatabase& database() { return *m_db; }
    const SymbolDatabase& database() const { return *m_db; }
    TSymbolTree* tree(TreeKind kind) const;

    // Empties the four trees and creates the groups of the System, Project and Local trees.
    void ClearTrees();
    // Reads the symbol file into this slot (wait cursor meanwhile) and fills the trees.
    SymbolReadOutcome ReadSymbols(const SymbolReadInput& input, const SymbolReadHooks& hooks = {});

    // What a reading on the worker thread hands over once its symbols are in place.
    struct BackgroundReading {
        SymbolReadOutcome outcome;
        std::vector<RoutineHeader> routineCompletions; // in the order the reader offered them
    };
    // Starts reading the symbol file on a worker thread. When it is done its symbols replace
    // the slot's and `done` is called on this thread; a reading started later, or clearAll(),
    // drops it unseen.
    void readInBackground(const SymbolReadInput& input, std::function<void(const BackgroundReading&)> done);
    bool isReading() const { return m_readingGeneration != 0 && m_readingGeneration == m_generation; }
    // A worker thread still runs (perhaps one whose result will be dropped).
    bool isWorking() const { return !m_workers.isEmpty(); }
    // Run on the worker thread before it reads (tests hold a reading back with it).
    std::function<void()> workerStarts;
    // Fills the System and Project trees from the database (after ClearTrees).
    void fillTrees();
    // Rebuilds the Unit tree for a unit; 0 or less leaves it empty.
    void ShowUnitTree(int unitIndex);
    // The Unit tree for the file of the current editor page: a unit's ".PAS" file shows its
    // unit, anything else empties the tree.
    void showUnitForFile(const QString& path);
    // The unit index whose unit file is `path`, -1 when it is none.
    int unitIndexForPath(const QString& path) const;
    // Closing the slot's project: trees and symbols go.
    void clearAll();

    // Set on every tree of the slot.
    void setJumpHooks(std::function<void(const SymbolJump&, const tSymbDef&)> jumpTo,
                      std::function<bool(const tSymbDef&)> showDeclaration,
                      std::function<void()> beep);

private:
    // The Unit tree's open nodes, kept for the next time the same unit is shown.
    void keepUnitView();
    // Empties the trees, lets `read` fill the database, refills the trees and shows again
    // what the user had opened.
    template <typename Read>
    void rebuild(Read&& read);

    std::unique_ptr<SymbolDatabase> m_db = std::make_unique<SymbolDatabase>();
    quint64 m_generation = 0;        // raised by every reading and by clearAll()
    quint64 m_readingGeneration = 0; // of the reading on a worker thread, if any
    QList<QThread*> m_workers;
    std::array<std::unique_ptr<TSymbolTree>, 4> m_trees;
    int m_unitShown = -1;
    int m_unitViewOf = -1;
    TSymbolTree::ViewState m_unitView;
};
