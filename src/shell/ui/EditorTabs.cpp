/*
 * Draws, reorders and wires up the editor tabs of every slot's page control. The constructor
 * installs this object as event filter on each tab bar, turns on close buttons that first activate
 * their tab and then call EditorPages::CloseCurrent, and shows the main form's "Popup" menu on a
 * right click. eventFilter replaces the bar's own painting with paintTabs and records a left press
 * in m_dragBar and m_dragFrom, so that a release over another tab of the same bar moves the page
 * there. Captions come from ShownCaption, which adds the "*" of a modified page only when drawing,
 * never to the stored tab text.
 */
#include "shell/ui/EditorTabs.h"
#include "editor/ui/SchemeColors.h"

#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace {
// Text colours of the active tab and of a read-only page's tab; paintTabs passes them through
// editor::readableOn with the bar's palette rather than using them as they are.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);
} // namespace

EditorTabs::EditorTabs(TIdeMainForm* main, EditorPages* pages) : QObject(pages), m_main(main), m_pages(pages)
{
    for (int slot = 0; slot < Workspace::SlotCount; ++slot) {
        QTabWidget* control = m_main->PageControl(slot);
        // A slot without a page control gets no filter, close buttons or popup.
        if (!control)
            continue;
        control->tabBar()->installEventFilter(this);
        control->setTabsClosable(true);
        // The close button closes its own page, as "close File" does the current one.
        connect(control, &QTabWidget::tabCloseRequested, this, [this, control](int index) {
            // CloseCurrent acts on the current page only, so the tab whose button was pressed must
            // become current first.
            control->setCurrentIndex(index);
            m_pages->CloseCurrent();
        });
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& pos) {
            // When the form has no "Popup" menu, the right click shows nothing.
            if (QMenu* popup = m_main->menu(QStringLiteral("Popup")))
                popup->exec(control->mapToGlobal(pos));
        });
    }
}

void EditorTabs::refresh()
{
    for (int slot = 0; slot < Workspace::SlotCount; ++slot)
        if (QTabWidget* control = m_main->PageControl(slot))
            control->tabBar()->update();
}

QString EditorTabs::ShownCaption(QTabWidget* control, int index) const
{
    const TSourceEditor* ed = m_pages->editorOfPage(control, index);
    const QString text = control->tabBar()->tabText(index);
    // editorOfPage may give null, and then the plain tab text is shown; for a modified page
    // "main.c" the result is "*main.c".
    return ed && ed->isModified() ? QLatin1Char('*') + text : text;
}

QTabWidget* EditorTabs::pageControlOf(QTabBar* bar) const
{
    // Null when the bar's parent is not a QTabWidget; paintTabs then draws the plain tab texts.
    return qobject_cast<QTabWidget*>(bar->parentWidget());
}

void EditorTabs::paintTabs(QTabBar* bar)
{
    QTabWidget* control = pageControlOf(bar);
    QPainter p(bar);
    const QColor face = bar->palette().color(QPalette::Button);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        // Tabs with no valid rectangle or scrolled outside the bar are not drawn.
        if (!r.isValid() || !r.intersects(bar->rect()))
            continue;
        const bool active = i == bar->currentIndex();
        const TSourceEditor* ed = control ? m_pages->editorOfPage(control, i) : nullptr;
        const bool readOnly = ed && ed->isReadOnly();
        // Inactive tabs start 2 pixels lower and use the plain button colour, the active one is
        // full height and 10% lighter, so it stands out.
        p.fillRect(r.adjusted(0, active ? 0 : 2, 0, 0), active ? face.lighter(110) : face);
        p.setPen(bar->palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, active ? 0 : 2, -1, -1));
        QFont f = bar->font();
        f.setBold(active);
        p.setFont(f);
        const QPalette& colours = bar->palette();
        // Read-only is tested first, so an active read-only page is drawn bold in maroon, not
        // navy.
        p.setPen(readOnly ? editor::readableOn(kMaroon, colours)
                          : active ? editor::readableOn(kNavy, colours) : colours.color(QPalette::ButtonText));
        // The text ends where the close button starts.
        QRect text = r.adjusted(4, -1, -2, 0);
        // The right-side button is the close button turned on in the constructor; the text stops 2
        // pixels before it.
        if (const QWidget* button = bar->tabButton(i, QTabBar::RightSide))
            text.setRight(qMin(text.right(), button->geometry().left() - 2));
        const QString caption = control ? ShownCaption(control, i) : bar->tabText(i);
        // A caption longer than the room left is cut at the right with an ellipsis.
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(caption, Qt::ElideRight, text.width()));
    }
}

bool EditorTabs::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<QTabBar*>(watched);
    if (!bar)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // Nothing is drawn while pages are being closed.
        if (!m_main->Closing())
            paintTabs(bar);
        // Every paint event is consumed, so QTabBar never paints itself; while the form is closing
        // the bar is left unpainted.
        return true;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        const int index = bar->tabAt(me->position().toPoint());
        if (me->button() == Qt::RightButton && index >= 0) {
            // The press still reaches the bar (false is returned), and the popup that follows acts
            // on the page made current here.
            bar->setCurrentIndex(index); // the tab popup acts on the tab under the mouse
        } else if (me->button() == Qt::LeftButton && index >= 0) {
            // A left press on a tab starts a possible drag; a press outside every tab leaves the
            // drag state as it was.
            m_dragBar = bar;
            m_dragFrom = index;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Cursor feedback only while the left button is held on the bar where the drag began.
        if (m_dragBar == bar && (me->buttons() & Qt::LeftButton)) {
            const int over = bar->tabAt(me->position().toPoint());
            // The move cursor over any other tab, the forbidden cursor over the starting tab or
            // outside all tabs.
            bar->setCursor(over >= 0 && over != m_dragFrom ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Only a left release ends a drag; other buttons leave m_dragBar and m_dragFrom untouched.
        if (me->button() != Qt::LeftButton)
            return false;
        const int over = bar->tabAt(me->position().toPoint());
        // A release on a different bar than the press gives -1, so pages never move between page
        // controls.
        const int from = m_dragBar == bar ? m_dragFrom : -1;
        m_dragBar = nullptr;
        m_dragFrom = -1;
        bar->unsetCursor();
        // A drop is taken on any other tab of the same page control; the page moves there.
        if (from >= 0 && over >= 0 && over != from) {
            bar->moveTab(from, over);
            bar->setCurrentIndex(over);
        }
        // After every left release on a tab bar, drag or not, the current editor gets the keyboard
        // focus back.
        if (TSourceEditor* ed = m_pages->currentEditor())
            ed->setFocus();
        return false;
    }
    default:
        return false;
    }
}
