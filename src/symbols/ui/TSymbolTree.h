#pragma once
// One symbol tree ("System", "Project", "Unit", "Local" or "PCode") on a QTreeWidget: group
// nodes, symbol nodes whose children are made when a node is first opened (and the symbol nodes
// of a large group too), bold groups, maroon notes, dragging a node's name into an editor and the
// double-click that jumps to a declaration.
#include "symbols/SymbolNodes.h"

#include <QObject>
#include <QPoint>
#include <QTreeWidgetItem>
#include <functional>

class QTreeWidget;

// A tree row carrying its node record.
class TSymbolTreeItem : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 51;
    TSymbolTreeItem(QTreeWidgetItem* parent, tNodeData data, TreeKind tree);
    TSymbolTreeItem(QTreeWidget* parent, tNodeData data, TreeKind tree);

    const tNodeData& node() const { return m_data; }
    // Makes the children the first time the node is opened.
    void populate();
    // A group whose symbol nodes are made the first time it is opened.
    void deferSymbols(std::vector<const tSymbDef*> symbols);
    // Symbols of a group not yet made into nodes.
    size_t deferredCount() const { return m_deferred.size(); }

private:
    void paint();

    tNodeData m_data;
    TreeKind m_tree;
    bool m_populated = false;
    std::vector<const tSymbDef*> m_deferred;
};

class TSymbolTree : public QObject {
    Q_OBJECT
public:
    TSymbolTree(QTreeWidget* widget, TreeKind kind, QObject* parent = nullptr);

    QTreeWidget* widget() const { return m_widget; }
    TreeKind kind() const { return m_kind; }

    // Removes every node; with groups, creates the group nodes of this kind of tree.
    void clear(bool withGroups);
    // Adds a symbol node under the group of its kind; nullptr when this tree does not show it.
    TSymbolTreeItem* add(const tSymbDef& symbol);
    // Adds the symbols, in order, under the groups of their kinds (after clear(true)). A group
    // that gets more than kEagerGroupSize of them makes their nodes only when it is first
    // opened: a project of hundreds of thousands of declarations then costs no node until the
    // user looks, and opening one group makes only that group's nodes.
    void fill(const std::vector<const tSymbDef*>& symbols);
    static constexpr size_t kEagerGroupSize = 2000;
    TSymbolTreeItem* group(int index) const;
    // The symbol of the node right under a group that holds `item`.
    static const tSymbDef* topLevelSymbol(const QTreeWidgetItem* item);

    // Which nodes are open and which is selected, by the names on the way to them, so a tree
    // filled anew can show them again where the same nodes exist.
    struct ViewState {
        QList<QStringList> expanded; // parents before their children
        QStringList current;
        bool isEmpty() const { return expanded.isEmpty() && current.isEmpty(); }
    };
    ViewState viewState() const;
    void restoreViewState(const ViewState& state);

    // Text dragged out of the tree for the current node; empty for a group node.
    QString dragText() const;

    // Double-click on the current node (what the mouse does; callable from tests).
    void activateCurrent();

    // Where a double-click leads; the slot's database resolves file numbers.
    std::function<const SymbolDatabase*()> database;
    // Open the file at the line (jump to the declaration). Answers whether it could.
    std::function<void(const SymbolJump& jump, const tSymbDef& symbol)> jumpTo;
    // Show the declaration window for the symbol; false when there is nothing to show.
    std::function<bool(const tSymbDef& symbol)> showDeclaration;
    // Beep of a double-click that leads nowhere.
    std::function<void()> beep;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag();
    QTreeWidgetItem* itemAt(const QStringList& path) const;

    QTreeWidget* m_widget;
    TreeKind m_kind;
    QList<TSymbolTreeItem*> m_groups;
    QPoint m_pressPos;
    bool m_pressed = false;
};
