/*
 * Holds the editor's shortcut list, which find searches in order for each key press, and for the
 * second key of a two-key shortcut.
 */
#include "editor/Keystrokes.h"

namespace editor {

void EditorKeystrokes::resetDefaults()
{
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    m_list.clear();
    // 614/615 stand ahead of Ctrl+Shift+N (normal selection), so they win.
    m_list << Keystroke{ecPrevPage, Qt::Key_N, ctrlShift} << Keystroke{ecNextPage, Qt::Key_M, ctrlShift}
           << Keystroke{ecNormalSelect, Qt::Key_N, ctrlShift} << Keystroke{ecColumnSelect, Qt::Key_C, ctrlShift}
           << Keystroke{ecLineSelect, Qt::Key_L, ctrlShift} << Keystroke{ecMatchBracket, Qt::Key_B, ctrlShift}
           << Keystroke{ecContextHelp, Qt::Key_F1, ctrl}
           << Keystroke{ecJumpToEvent, Qt::Key_Q, ctrl, Qt::Key_P, ctrl};
    // Ctrl+0..9 go to markers 0 to 9 and Ctrl+Shift+0..9 set them; Qt's key codes for the digits
    // are consecutive, as the command numbers are.
    for (int i = 0; i < 10; ++i) {
        m_list << Keystroke{ecGotoMarker0 + i, Qt::Key_0 + i, ctrl};
        m_list << Keystroke{ecSetMarker0 + i, Qt::Key_0 + i, ctrlShift};
    }
}

bool EditorKeystrokes::isBound(const Keystroke& k) const
{
    for (const Keystroke& e : m_list)
        if (e.sameShortcut(k))
            return true;
    return false;
}

Result EditorKeystrokes::add(const Keystroke& k)
{
    // Matching goes by sameShortcut: for a two-key entry both keys and both modifier sets must
    // agree, while a one-key entry ignores shift2.
    if (isBound(k))
        return Result::failure(QStringLiteral("Shortcut already exists"));
    m_list << k;
    return Result::success();
}

EditorKeystrokes::Match EditorKeystrokes::find(int key, Qt::KeyboardModifiers shift, int pendingKey,
                                               Qt::KeyboardModifiers pendingShift, int* command) const
{
    // With a first key pending only two-key entries qualify, and a second key that fits none gives
    // None rather than a lookup of that key on its own.
    if (pendingKey != 0) {
        for (const Keystroke& e : m_list) {
            if (e.key2 != 0 && e.key == pendingKey && e.shift == pendingShift && e.key2 == key
                && e.shift2 == shift) {
                *command = e.command;
                return Match::Command;
            }
        }
        return Match::None;
    }
    // A one-key entry wins over any two-key entry with the same first key, wherever each stands in
    // the list; Prefix only when no one-key entry matches. Under the defaults Ctrl+Q alone gives
    // Prefix. `*command` is written only for Command.
    bool prefix = false;
    for (const Keystroke& e : m_list) {
        if (e.key != key || e.shift != shift)
            continue;
        if (e.key2 == 0) {
            *command = e.command;
            return Match::Command;
        }
        prefix = true;
    }
    return prefix ? Match::Prefix : Match::None;
}

} // namespace editor
