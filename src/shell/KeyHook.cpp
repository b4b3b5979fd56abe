/*
 * Turns raw key presses and releases into build or beautify commands. KeyDown records Ctrl, Shift
 * and the modifiers held at F9's first press, and KeyUp clears that state and picks the command.
 * Both must see every key event in order for the tracked state to stay right.
 */
#include "shell/KeyHook.h"

#include "commands/CommandIds.h"

#include <Qt>

void TKeyHook::KeyDown(int key, bool autoRepeat)
{
    if (key == Qt::Key_Control)
        m_ctrl = true;
    else if (key == Qt::Key_Shift)
        m_shift = true;
    else if (key == Qt::Key_F9 && !autoRepeat && !m_f9Armed) {
        m_f9Armed = true;
        m_f9Ctrl = m_ctrl;
        m_f9Shift = m_shift;
    }
}

TKeyHook::Action TKeyHook::KeyUp(int key, bool autoRepeat)
{
    Action a;
    if (autoRepeat) {
        // Only the last release of a held key counts; F9's repeats are eaten.
        a.handled = key == Qt::Key_F9;
        return a;
    }
    switch (key) {
    case Qt::Key_Control:
        m_ctrl = false;
        return a;
    case Qt::Key_Shift:
        m_shift = false;
        return a;
    case Qt::Key_F9: {
        const bool armed = m_f9Armed;
        // Modifiers from the press and from the release are merged: Ctrl held at the press, with
        // Shift added before the release, gives OptimizeBtn.
        const bool ctrl = m_f9Ctrl || m_ctrl, shift = m_f9Shift || m_shift;
        m_f9Armed = m_f9Ctrl = m_f9Shift = false;
        // Clearing the tracked modifiers here means Ctrl or Shift must be pressed again before the
        // next chord.
        m_ctrl = m_shift = false;
        a.handled = true;
        if (!armed)
            return a;
        if (ctrl && shift)
            a.command = QLatin1String(commands::OptimizeBtn);
        else if (ctrl)
            a.command = QLatin1String(commands::MakeBtn);
        else if (shift)
            a.command = QLatin1String(commands::CompBtn);
        else
            a.command = QLatin1String(commands::GoBtn);
        return a;
    }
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
    // Any other key release, including B or D without their chord, clears Ctrl but leaves Shift as
    // it was.
    m_ctrl = false;
    return a;
}
