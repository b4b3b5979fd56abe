#include "shell/KeyHook.h"

#include <Qt>

void TKeyHook::KeyDown(int key)
{
    if (key == Qt::Key_Control)
        m_ctrl = true;
    else if (key == Qt::Key_Shift)
        m_shift = true;
}

TKeyHook::Action TKeyHook::KeyUp(int key)
{
    Action a;
    switch (key) {
    case Qt::Key_Control:
        m_ctrl = false;
        return a;
    case Qt::Key_Shift:
        m_shift = false;
        return a;
    case Qt::Key_F9:
        if (m_ctrl && m_shift)
            a.command = QStringLiteral("OptimizeBtn");
        else if (m_ctrl)
            a.command = QStringLiteral("MakeBtn");
        else if (m_shift)
            a.command = QStringLiteral("CompBtn");
        else
            a.command = QStringLiteral("GoBtn");
        m_ctrl = m_shift = false;
        a.handled = true;
        return a;
    case Qt::Key_B:
    case Qt::Key_D:
        if ((key == Qt::Key_B && m_ctrl && m_shift) || (key == Qt::Key_D && m_ctrl)) {
            m_ctrl = m_shift = false;
            a.command = QStringLiteral("Beautify");
            a.handled = true;
            return a;
        }
        break;
    default:
        break;
    }
    m_ctrl = false;
    return a;
}
