#include "shell/ui/SlotTabs.h"

#include "editor/ui/SchemeColors.h"
#include "host/ui/IdeEvents.h"
#include "shell/ui/TIdeMainForm.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {
const QColor kMaroon(0x80, 0x00, 0x00);
}

SlotTabs::SlotTabs(TIdeMainForm* main, QObject* parent)
    : QObject(parent), m_main(main), m_bar(main->ProjPageControl()->tabBar())
{
    m_bar->setMovable(true);
    m_bar->installEventFilter(this);
    // The bar has moved the tab (and the tab widget its page); the slot's data follows.
    connect(m_bar, &QTabBar::tabMoved, this, [this](int from, int to) {
        m_main->MoveSlot(from, to);
        refresh();
    });
    connect(&m_main->events(), &host::IdeEvents::currentSlotChanged, this, &SlotTabs::refresh);
    // The dark scheme changes what the text is drawn on.
    connect(&m_main->events(), &host::IdeEvents::editorOptionsApplied, this, &SlotTabs::refresh);
    // "Project read only" and the options change the colour; every command ends with the buttons.
    m_main->onUpdateButtons([this](ButtonInput&) { refresh(); });
}

void SlotTabs::refresh()
{
    const bool alwaysProtect = m_main->Options().Editor.AlwaysProtect;
    for (int slot = 0; slot < m_bar->count() && slot < Workspace::SlotCount; ++slot) {
        const tProjRec& rec = m_main->workspace().Slot(slot);
        m_bar->setTabTextColor(slot, rec.ReadOnly && alwaysProtect ? editor::readableOn(kMaroon, m_bar->palette())
                                                                   : m_bar->palette().color(QPalette::ButtonText));
    }
}

bool SlotTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int index = m_bar->tabAt(me->position().toPoint());
        if (me->button() == Qt::RightButton && index >= 0 && index != m_bar->currentIndex()) {
            if (SelectQuietly)
                SelectQuietly(index);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
