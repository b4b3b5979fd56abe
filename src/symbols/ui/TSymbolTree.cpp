/*
 * Builds and drives one QTreeWidget of symbols. Rows are TSymbolTreeItem objects that carry a node
 * record and make their children only when first opened; a group holding more than kEagerGroupSize
 * symbols keeps just the pointers until then. View states name each open or selected row by the
 * chain of sibling keys from the top down, so a tree refilled from a new reading can reopen the
 * same rows; itemAt makes any not-yet-made children while following such a chain. Mouse events on
 * the viewport start drags of a node's name, and a double-click goes through activateCurrent to
 * the jump, declaration or beep hooks set by the owner.
 */
#include "symbols/ui/TSymbolTree.h"
#include "symbols/ui/TSymbolDrop.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QToolTip>
#include <QTreeWidget>

namespace {

const QColor kMaroon(0x80, 0x00, 0x00);

// What identifies a node among its siblings: a group's caption, a symbol's name (its other
// columns may change from one build to the next), else its text.
QString nodeKey(const QTreeWidgetItem* item)
{
    // Rows not of this item type fall back to their first column's text.
    if (item->type() == TSymbolTreeItem::Type) {
        const tNodeData& n = static_cast<const TSymbolTreeItem*>(item)->node();
        if (n.isGroup())
            return n.caption;
        if (!n.name.isEmpty())
            return n.name;
    }
    return item->text(0);
}

QStringList pathOf(const QTreeWidgetItem* item)
{
    QStringList path;
    // Top-level rows have no parent, so a path starts at a group caption and ends at the item
    // itself.
    for (; item; item = item->parent())
        path.prepend(nodeKey(item));
    return path;
}

void collectExpanded(const QTreeWidgetItem* item, QList<QStringList>& out)
{
    // Recursion also walks under closed rows, so a child left open inside a closed parent is kept
    // too; each parent's path comes before those of its children.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (child->isExpanded())
            out << pathOf(child);
        collectExpanded(child, out);
    }
}

} // namespace

TSymbolTreeItem::TSymbolTreeItem(QTreeWidgetItem* parent, tNodeData data, TreeKind tree)
    : QTreeWidgetItem(parent, Type), m_data(std::move(data)), m_tree(tree)
{
    paint();
}

TSymbolTreeItem::TSymbolTreeItem(QTreeWidget* parent, tNodeData data, TreeKind tree)
    : QTreeWidgetItem(parent, Type), m_data(std::move(data)), m_tree(tree)
{
    paint();
}

void TSymbolTreeItem::paint()
{
    setText(0, nodeText(m_data, m_tree));
    if (m_data.isGroup()) {
        QFont f = font(0);
        f.setBold(true);
        setFont(0, f);
        // Groups lack ItemIsDragEnabled; the drag itself is also refused for them in startDrag.
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    } else {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    if (paintsInMaroon(m_data))
        setForeground(0, kMaroon);
    // The arrow is shown before any child exists, so the user can open the row and trigger
    // populate().
    if (hasChildren(m_data))
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void TSymbolTreeItem::populate()
{
    if (m_data.isGroup()) {
        if (m_deferred.empty())
            return;
        QList<QTreeWidgetItem*> children;
        children.reserve(qsizetype(m_deferred.size()));
        // Rows are built without a parent so that addChildren below can insert all of them at
        // once.
        for (const tSymbDef* s : m_deferred)
            children.append(new TSymbolTreeItem(static_cast<QTreeWidgetItem*>(nullptr), makeSymbolNode(*s), m_tree));
        // Emptying the list makes a second call return at the check above.
        m_deferred = {};
        addChildren(children); // one insertion, not one per node
        // From now on a group that ends up without rows shows no arrow.
        setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        return;
    }
    // Symbol rows make their children only once, even if closed and opened again.
    if (m_populated)
        return;
    m_populated = true;
    for (tNodeData& child : childNodes(m_data))
        new TSymbolTreeItem(this, std::move(child), m_tree);
    setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TSymbolTreeItem::deferSymbols(std::vector<const tSymbDef*> symbols)
{
    m_deferred = std::move(symbols);
    // An empty list leaves the indicator policy as it was.
    if (!m_deferred.empty())
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

TSymbolTree::TSymbolTree(QTreeWidget* widget, TreeKind kind, QObject* parent)
    : QObject(parent), m_widget(widget), m_kind(kind)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(12);
    m_widget->setFont(f);
    m_widget->setHeaderHidden(true);
    m_widget->setColumnCount(1);
    m_widget->setRootIsDecorated(true);
    m_widget->setSortingEnabled(false);
    m_widget->setUniformRowHeights(true);
    // Double-click is kept for activateCurrent; opening a row is left to the arrow and the
    // keyboard.
    m_widget->setExpandsOnDoubleClick(false);
    m_widget->setToolTip(kind == TreeKind::System
                             ? QStringLiteral("DragAndDrop to copy item into editor")
                             : QStringLiteral("DragAndDrop to copy item into editor.\n"
                                              "DoubleClick to jump into editor's definition."));
    QPalette pal = m_widget->palette();
    // The selection takes the tooltip colours instead of the style's highlight colours.
    pal.setColor(QPalette::Highlight, QToolTip::palette().color(QPalette::ToolTipBase));
    pal.setColor(QPalette::HighlightedText, QToolTip::palette().color(QPalette::ToolTipText));
    m_widget->setPalette(pal);
    // The filter sits on the viewport because that widget receives the mouse events that start a
    // drag.
    m_widget->viewport()->installEventFilter(this);

    connect(m_widget, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (item->type() == TSymbolTreeItem::Type)
            static_cast<TSymbolTreeItem*>(item)->populate();
    });
    // activateCurrent acts on the current item, which the view has already made the clicked row.
    connect(m_widget, &QTreeWidget::itemDoubleClicked, this, [this] { activateCurrent(); });
}

void TSymbolTree::clear(bool withGroups)
{
    // The pointers go before the widget deletes their items, so no deleted group stays in
    // m_groups.
    m_groups.clear();
    m_widget->clear();
    if (!withGroups)
        return;
    for (const QString& caption : groupCaptions(m_kind))
        m_groups.append(new TSymbolTreeItem(m_widget, makeGroupNode(caption), m_kind));
}

TSymbolTreeItem* TSymbolTree::group(int index) const
{
    // An out-of-range index, negative ones included, yields nullptr instead of failing.
    return m_groups.value(index, nullptr);
}

TSymbolTreeItem* TSymbolTree::add(const tSymbDef& symbol)
{
    TSymbolTreeItem* parent = group(groupIndexFor(symbol, m_kind));
    if (!parent)
        return nullptr;
    // Making the deferred rows first puts the new symbol after them instead of before them.
    parent->populate(); // a deferred group keeps its order
    return new TSymbolTreeItem(parent, makeSymbolNode(symbol), m_kind);
}

void TSymbolTree::fill(const std::vector<const tSymbDef*>& symbols)
{
    std::vector<std::vector<const tSymbDef*>> byGroup(size_t(m_groups.size()));
    for (const tSymbDef* s : symbols) {
        const int g = groupIndexFor(*s, m_kind);
        // A symbol whose group index is out of range is dropped without notice.
        if (g >= 0 && g < m_groups.size())
            byGroup[size_t(g)].push_back(s);
    }
    // Painting stays off while possibly thousands of rows are inserted.
    m_widget->setUpdatesEnabled(false);
    for (int g = 0; g < m_groups.size(); ++g) {
        TSymbolTreeItem* group = m_groups[g];
        // Any rows still deferred from before are made now, so the new symbols follow them in
        // order.
        group->populate();
        // Only an empty group defers; e.g. 2001 symbols for an empty group are deferred, 2000 are
        // made at once, and a group that already has rows always gets its rows made.
        if (group->childCount() == 0 && byGroup[size_t(g)].size() > kEagerGroupSize) {
            group->deferSymbols(std::move(byGroup[size_t(g)]));
            continue;
        }
        for (const tSymbDef* s : byGroup[size_t(g)])
            new TSymbolTreeItem(group, makeSymbolNode(*s), m_kind);
    }
    m_widget->setUpdatesEnabled(true);
}

const tSymbDef* TSymbolTree::topLevelSymbol(const QTreeWidgetItem* item)
{
    // Each group is a top-level row, so an item without a parent is a group.
    if (!item || !item->parent())
        return nullptr; // no node, or a group node
    // Climbs until the parent is a group; e.g. group > symbol > field > type yields the symbol
    // row.
    while (item->parent() && item->parent()->parent())
        item = item->parent();
    return item->type() == TSymbolTreeItem::Type
               ? static_cast<const TSymbolTreeItem*>(item)->node().symbol
               : nullptr;
}

TSymbolTree::ViewState TSymbolTree::viewState() const
{
    ViewState state;
    // Walks from the invisible root so the groups themselves are recorded when open.
    collectExpanded(m_widget->invisibleRootItem(), state.expanded);
    if (const QTreeWidgetItem* current = m_widget->currentItem())
        state.current = pathOf(current);
    return state;
}

QTreeWidgetItem* TSymbolTree::itemAt(const QStringList& path) const
{
    QTreeWidgetItem* item = m_widget->invisibleRootItem();
    for (const QString& key : path) {
        if (item->type() == TSymbolTreeItem::Type)
            static_cast<TSymbolTreeItem*>(item)->populate(); // children are made on first opening
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i)
            if (nodeKey(item->child(i)) == key)
                found = item->child(i);
        if (!found)
            return nullptr;
        item = found;
    }
    return item;
}

void TSymbolTree::restoreViewState(const ViewState& state)
{
    for (const QStringList& path : state.expanded)
        if (QTreeWidgetItem* item = itemAt(path))
            item->setExpanded(true);
    if (QTreeWidgetItem* item = state.current.isEmpty() ? nullptr : itemAt(state.current)) {
        m_widget->setCurrentItem(item);
        m_widget->scrollToItem(item);
    }
}

QString TSymbolTree::dragText() const
{
    const QTreeWidgetItem* item = m_widget->currentItem();
    if (!item || item->type() != TSymbolTreeItem::Type)
        return QString();
    const tNodeData& n = static_cast<const TSymbolTreeItem*>(item)->node();
    return n.isGroup() ? QString() : n.name;
}

void TSymbolTree::activateCurrent()
{
    auto doBeep = [this] {
        if (beep)
            beep();
        else
            QApplication::beep();
    };
    const QTreeWidgetItem* item = m_widget->currentItem();
    const tSymbDef* top = topLevelSymbol(item);
    // A PCode tree never jumps, and a group row (no top-level symbol) has nothing to jump to.
    if (m_kind == TreeKind::PCode || !top) {
        doBeep();
        return;
    }
    const SymbolDatabase* db = database ? database() : nullptr;
    // The System tree and symbols with a negative file number never jump; they go to the
    // declaration window below.
    if (db && m_kind != TreeKind::System && top->fileNumber >= 0) {
        const SymbolJump jump = jumpTargetFor(*top, m_kind, *db);
        if (!jump.file.isEmpty()) {
            // Without a jumpTo hook a resolved jump does nothing, not even a beep.
            if (jumpTo)
                jumpTo(jump, *top);
            return;
        }
    }
    // The declaration window gets the double-clicked row's own symbol, which may be nested, not
    // the top-level one used for the jump.
    const tSymbDef* own = static_cast<const TSymbolTreeItem*>(item)->node().symbol;
    if (!own || !showDeclaration || !showDeclaration(*own))
        doBeep();
}

bool TSymbolTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Any other button cancels a pending drag, because only a left press arms it.
        m_pressed = e->button() == Qt::LeftButton;
        m_pressPos = e->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_pressed && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressed = false;
            startDrag();
            // Consuming this move keeps the view from also acting on it once the drag has started.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    default:
        break;
    }
    // Presses and releases are never consumed, so the view still selects and opens rows as usual.
    return false;
}

void TSymbolTree::startDrag()
{
    const QString text = dragText();
    if (text.isEmpty())
        return; // group nodes are not dragged
    auto* mime = new QMimeData;
    // Both plain text and the symbol type are set, so editors taking either form can accept the
    // drop.
    mime->setText(text);
    mime->setData(QLatin1String(kSymbolMimeType), text.toUtf8());
    auto* drag = new QDrag(m_widget);
    drag->setMimeData(mime);
    // exec blocks until the drop finishes or is cancelled; only copying is offered, so the tree
    // keeps its rows.
    drag->exec(Qt::CopyAction);
}
