#pragma once
// The symbols of one project slot: its database and its four trees. Reading the symbol file
// rebuilds the database whole and refills the System and Project trees; the Unit tree follows
// the file of the current editor page.
#include "symbols/ReadSymbols.h"
#include "symbols/ui/TSymbolTree.h"

#include <QObject>
#include <array>
#include <memory>

class TSymbolSlot : public QObject {
    Q_OBJECT
public:
    // Trees in the order System, Project, Unit, Local; any may be null.
    TSymbolSlot(std::array<QTreeWidget*, 4> trees, QObject* parent = nullptr);

    SymbolDatabase& database() { return m_db; }
    const SymbolDatabase& database() const { return m_db; }
    TSymbolTree* tree(TreeKind kind) const;

    // Empties the four trees and creates the groups of the System, Project and Local trees.
    void ClearTrees();
    // Reads the symbol file into this slot (wait cursor meanwhile) and fills the trees.
    SymbolReadOutcome ReadSymbols(const SymbolReadInput& input, const SymbolReadHooks& hooks = {});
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

    SymbolDatabase m_db;
    std::array<std::unique_ptr<TSymbolTree>, 4> m_trees;
    int m_unitShown = -1;
    int m_unitViewOf = -1;
    TSymbolTree::ViewState m_unitView;
};
