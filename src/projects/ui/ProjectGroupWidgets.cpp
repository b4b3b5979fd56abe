/*
 * Lets a project be dragged from one group's list onto another group's list or onto that group's
 * tab button, and reports each move as projectDropped(from, to, name) without changing any list
 * itself. A drag carries one MIME entry whose payload joins the source group number and the item
 * text with a bar, and dragSource parses it back as the single test every drop target uses.
 * GroupListBox starts drags and takes drops on a list. GroupTabStrip keeps one checkable button
 * per group in a QButtonGroup whose ids are the group indices, and filters drag events on those
 * buttons so that hovering a tab brings its group to the front.
 */
#include "projects/ui/ProjectGroupWidgets.h"

#include "projects/ProjectRegistry.h"

#include <QButtonGroup>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QToolButton>

namespace {
// Payload: "<group>|<name>".
QMimeData* projectMime(int group, const QString& name)
{
    // QDrag::setMimeData takes ownership of this object.
    auto* data = new QMimeData;
    // Example: group 3 and name "Alpha" give "3|Alpha"; a bar inside the name survives because
    // dragSource splits at the first bar only.
    data->setData(GroupListBox::mimeType(), (QString::number(group) + QLatin1Char('|') + name).toUtf8());
    return data;
}
} // namespace

GroupListBox::GroupListBox(int group, QWidget* parent) : QListWidget(parent), m_group(group)
{
    setObjectName(QStringLiteral("ProjListBox%1").arg(group));
    setSortingEnabled(true);
    setFlow(QListView::TopToBottom);
    // With wrapping and Adjust, the top-to-bottom flow reflows into more or fewer columns when the
    // list is resized.
    setWrapping(true); // columns side by side
    setResizeMode(QListView::Adjust);
    // Each name gets the width of its text: with uniform sizes every item took the size of the
    // first, and longer names beside a short one were cut ("Al...").
    setUniformItemSizes(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    // DragDrop lets the same list both start drags and receive them.
    setDragDropMode(QAbstractItemView::DragDrop);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString GroupListBox::mimeType() { return QStringLiteral("application/x-quarn-project"); }

int GroupListBox::dragSource(const QMimeData* data, QString* name)
{
    // Any other drag source gives -1, which every caller treats as a refusal.
    if (!data || !data->hasFormat(mimeType()))
        return -1;
    const QString payload = QString::fromUtf8(data->data(mimeType()));
    // Without a bar, indexOf gives -1 and left(-1) returns the whole payload; the bar < 0 test
    // below rejects it even when that text parses as a number.
    const int bar = payload.indexOf(QLatin1Char('|'));
    bool ok = false;
    const int group = payload.left(bar).toInt(&ok);
    // Example: "2|X" yields 2 with name "X"; a group number that is negative or not below
    // GroupCount is refused.
    if (!ok || bar < 0 || group < 0 || group >= projects::GroupCount)
        return -1;
    // The name is written only after the payload passed, so a refused drag leaves the caller's
    // string unchanged.
    if (name)
        *name = payload.mid(bar + 1);
    return group;
}

// The offered actions are ignored; a drag always proposes a move.
void GroupListBox::startDrag(Qt::DropActions)
{
    if (!currentItem())
        return; // no selection: no source group
    auto* drag = new QDrag(this);
    drag->setMimeData(projectMime(m_group, currentItem()->text()));
    // exec blocks until the drop or cancel, and its result is not used: the item stays here until
    // a receiver of projectDropped moves it.
    drag->exec(Qt::MoveAction);
}

// Enter runs the move test, so a drag from this list's own group is refused from the first moment.
void GroupListBox::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void GroupListBox::dragMoveEvent(QDragMoveEvent* e)
{
    const int from = dragSource(e->mimeData());
    // A drop back onto the source group is refused, so no project is moved to the group it is
    // already in.
    if (from >= 0 && from != m_group)
        e->acceptProposedAction();
    else
        e->ignore();
}

void GroupListBox::dropEvent(QDropEvent* e)
{
    QString name;
    const int from = dragSource(e->mimeData(), &name);
    if (from < 0 || from == m_group)
        return e->ignore();
    e->acceptProposedAction();
    emit projectDropped(from, m_group, name);
}

GroupTabStrip::GroupTabStrip(QWidget* parent) : QWidget(parent), m_buttons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("PageControl"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    // Button ids equal the group index, in five columns: index 7 goes to row 1, column 2.
    for (int i = 0; i < projects::GroupCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("GroupTab%1").arg(projects::groupLetter(i)));
        b->setText(projects::groupLetter(i));
        b->setCheckable(true);
        b->setFixedSize(100, 20);
        // Drops must be enabled on each button or no drag events reach it, and the event filter
        // below then handles them for the strip.
        b->setAcceptDrops(true);
        b->installEventFilter(this);
        m_buttons->addButton(b, i);
        grid->addWidget(b, i / 5, i % 5);
    }
    // Starts on group 0, so the strip always begins with a checked tab.
    m_buttons->button(0)->setChecked(true);
    // idClicked comes only from user clicks; setCurrentIndex emits currentChanged itself.
    connect(m_buttons, &QButtonGroup::idClicked, this, &GroupTabStrip::currentChanged);
}

// checkedId is -1 while no button is checked, and qMax turns that into 0.
int GroupTabStrip::currentIndex() const { return qMax(0, m_buttons->checkedId()); }

void GroupTabStrip::setCurrentIndex(int index)
{
    // Emits only on a real change; an unknown index or the tab already checked does nothing.
    if (auto* b = m_buttons->button(index); b && !b->isChecked()) {
        b->setChecked(true);
        emit currentChanged(index);
    }
}

void GroupTabStrip::setCaption(int index, const QString& caption)
{
    if (auto* b = m_buttons->button(index))
        b->setText(caption);
}

QString GroupTabStrip::caption(int index) const
{
    auto* b = m_buttons->button(index);
    return b ? b->text() : QString();
}

QToolButton* GroupTabStrip::tab(int index) const { return qobject_cast<QToolButton*>(m_buttons->button(index)); }

bool GroupTabStrip::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    // Objects other than the strip's own buttons get id -1 and go on to the base filter.
    const int to = button ? m_buttons->id(button) : -1;
    if (to < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const int from = GroupListBox::dragSource(e->mimeData());
        if (from >= 0 && from != to) {
            e->acceptProposedAction();
            // Only the first hover over a tab emits currentChanged, because later moves find that
            // tab already checked.
            setCurrentIndex(to); // the group under the mouse comes to the front
        } else {
            e->ignore();
        }
        // Returning true keeps the button's own handling from seeing the drag.
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        QString name;
        const int from = GroupListBox::dragSource(e->mimeData(), &name);
        if (from >= 0 && from != to) {
            e->acceptProposedAction();
            emit projectDropped(from, to, name);
        }
        // A refused drop is also consumed, so it never reaches the button.
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
