#pragma once
// Drags a tab by the mouse, as a user reorders tabs.
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

namespace testsupport {

// Drags tab `from` of `bar` onto the place of tab `to`.
inline void dragTab(QTabBar* bar, int from, int to)
{
    const QPoint start = bar->tabRect(from).center();
    const QPoint end = bar->tabRect(to).center();
    auto send = [bar](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, bar->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, start + (end - start) * i / steps, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::NoButton);
}

} // namespace testsupport
