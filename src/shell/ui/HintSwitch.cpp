/*
 * Swallows every tool-tip event of the application while m_hintsOn returns false; refresh hides a
 * tip already shown.
 */
#include "shell/ui/HintSwitch.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>

HintSwitch::HintSwitch(std::function<bool()> hintsOn, QObject* parent) : QObject(parent), m_hintsOn(std::move(hintsOn))
{
    qApp->installEventFilter(this);
}

HintSwitch::~HintSwitch()
{
    // The application object may already be gone when this is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void HintSwitch::refresh()
{
    if (!m_hintsOn())
        QToolTip::hideText();
}

bool HintSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_hintsOn())
        return true;
    return QObject::eventFilter(watched, event);
}
