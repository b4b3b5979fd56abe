/*
 * A popup for picking one entry by typing: a line edit filters, a three-column tree view shows the
 * matching rows and a label counts them. Open hands the items to the filter member, empties the
 * text without signals, filters once with empty text, places the popup over its parent window and
 * shows it. Each text change filters again, resets the model and selects the first row. The model
 * reads the filter's result directly, so it must be reset after every filter call. Keys typed in
 * the edit move the selection; Return or a double click emits chosen with the item's index, Escape
 * rejects.
 */
#include "kit/ui/TQuickOpenPopup.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace kit {

// The filter's result as rows; it is reset whole on each change of the text.
class QuickOpenModel : public QAbstractTableModel {
public:
    QuickOpenModel(const QuickFilter& filter, QStringList headers, QObject* parent)
        : QAbstractTableModel(parent), m_filter(filter), m_headers(std::move(headers))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // One row per entry of the filter's result; the list is flat, so rows under a valid parent
        // are none.
        return parent.isValid() ? 0 : int(m_filter.result().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Display and tooltip both give the cell's text, so a cut-off name can be read in full.
        if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        // The result holds indices into items: with items A, B, C filtered to result {2, 0}, row 0
        // shows C and row 1 shows A.
        const QuickItem& item = m_filter.items()[size_t(m_filter.result()[size_t(index.row())])];
        switch (index.column()) {
        case 0: return item.name;
        case 1: return item.kind;
        default: return item.where;
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Sections beyond the given headers stay without a title.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
            return m_headers[section];
        return {};
    }

    void refresh()
    {
        // Nothing happens between begin and end because the filter has already changed its result;
        // the reset makes the view reread all counts and cells.
        beginResetModel();
        endResetModel();
    }

private:
    const QuickFilter& m_filter;
    QStringList m_headers;
};

TQuickOpenPopup::TQuickOpenPopup(QWidget* parent, const QString& objectName, const QString& prompt,
                                 const QStringList& headers)
    : QDialog(parent, Qt::Popup)
{
    setObjectName(objectName);
    m_model = new QuickOpenModel(m_filter, headers, this);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("FilterEdit"));
    m_edit->setPlaceholderText(prompt);
    m_edit->setClearButtonEnabled(true);
    m_edit->installEventFilter(this);

    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("ItemView"));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true); // rows are measured once, whatever their number
    m_view->setAllColumnsShowFocus(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setFocusPolicy(Qt::NoFocus); // typing stays in the line
    m_view->header()->setStretchLastSection(true);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("CountLabel"));

    // A popup has no window frame of its own: a raised panel sets it off from the editor below.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_edit);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_count);

    connect(m_edit, &QLineEdit::textChanged, this, &TQuickOpenPopup::applyFilter);
    // A double click takes the same path as Return: the row is made current, then chosen.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        selectRow(index.row());
        ChooseSelected();
    });
}

TQuickOpenPopup::~TQuickOpenPopup() = default;

void TQuickOpenPopup::placeOnParent()
{
    // The popup is placed over its parent's top-level window; without a parent a 1000 by 700 area
    // at the screen origin is used.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()) : QRect(0, 0, 1000, 700);
    // For a 1200 by 800 window: width 720 (3/5, kept between 360 and 900), height 400 (half, kept
    // between 200 and 520), x 240 pixels in to centre it, y min(80, 100) = 80 pixels down; columns
    // get 324 and 108 pixels and the last stretches.
    const int width = qBound(360, area.width() * 3 / 5, 900);
    const int height = qBound(200, area.height() / 2, 520);
    setGeometry(area.x() + (area.width() - width) / 2, area.y() + qMin(80, area.height() / 8), width, height);
    m_view->setColumnWidth(0, width * 45 / 100);
    m_view->setColumnWidth(1, width * 15 / 100);
}

void TQuickOpenPopup::Open(std::vector<QuickItem> items)
{
    m_filter.setItems(std::move(items));
    // Signals are blocked so clearing does not filter a first time; the explicit call below
    // filters once, even when the text was already empty and no signal would come.
    m_edit->blockSignals(true);
    m_edit->clear();
    m_edit->blockSignals(false);
    applyFilter(QString());
    placeOnParent();
    show();
    raise();
    activateWindow();
    m_edit->setFocus();
}

void TQuickOpenPopup::applyFilter(const QString& text)
{
    m_filter.filter(text);
    m_model->refresh();
    // After each change the first row is selected; with no rows selectRow does nothing. The label
    // then reads, for example, "3 of 10".
    selectRow(0);
    m_count->setText(QStringLiteral("%1 of %2").arg(m_filter.result().size()).arg(m_filter.items().size()));
}

void TQuickOpenPopup::selectRow(int row)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // The row is clamped, so Up on the first row stays there and a Page Down past the end lands on
    // the last row.
    const QModelIndex index = m_model->index(qBound(0, row, rows - 1), 0);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

int TQuickOpenPopup::SelectedItem() const
{
    const QModelIndex index = m_view->currentIndex();
    // -1 when nothing is current or the current row lies beyond the result.
    if (!index.isValid() || index.row() >= int(m_filter.result().size()))
        return -1;
    // The index into the list handed to Open, not the view row.
    return m_filter.result()[size_t(index.row())];
}

void TQuickOpenPopup::ChooseSelected()
{
    const int item = SelectedItem();
    if (item < 0) {
        // With nothing to choose the popup beeps and stays open.
        QApplication::beep();
        return;
    }
    // The popup is hidden before chosen is emitted, so handlers of chosen see it closed.
    hide();
    emit chosen(item);
}

bool TQuickOpenPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = m_view->currentIndex().row();
    // One page is the visible rows less one, at least 1: a 300-pixel viewport with 20-pixel rows
    // moves 14 rows.
    const int page = qMax(1, m_view->viewport()->height() / qMax(1, m_view->sizeHintForRow(0)) - 1);
    switch (key->key()) {
    case Qt::Key_Up: selectRow(row - 1); return true;
    case Qt::Key_Down: selectRow(row + 1); return true;
    case Qt::Key_PageUp: selectRow(row - page); return true;
    case Qt::Key_PageDown: selectRow(row + page); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: ChooseSelected(); return true;
    case Qt::Key_Escape: reject(); return true;
    // Any other key goes on to the line edit, so typing keeps changing the filter.
    default: return QDialog::eventFilter(watched, event);
    }
}

// Each time the menu opens, the item is enabled only if canRun allows it, and on closing it is
// enabled again, so it stays available while the menu is shut; both connections end when the item
// is destroyed.
void greyWhileMenuOpen(QMenu* menu, QAction* item, std::function<bool()> canRun)
{
    if (!menu || !item)
        return;
    QObject::connect(menu, &QMenu::aboutToShow, item, [item, canRun] { item->setEnabled(canRun()); });
    QObject::connect(menu, &QMenu::aboutToHide, item, [item] { item->setEnabled(true); });
}

} // namespace kit
