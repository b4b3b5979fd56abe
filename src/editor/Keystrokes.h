#pragma once
// The editor's own keystroke list: commands the workspace adds on top of the editing keys of the
// editor component, two-key shortcuts (Ctrl+Q Ctrl+P) and user commands from keyboard macros.
// The first matching entry wins.
#include "kit/Result.h"
#include <QList>
#include <Qt>

namespace editor {

enum EditorCommand : int {
    ecNone = 0,
    ecNormalSelect = 231,
    ecColumnSelect = 232,
    ecLineSelect = 233,
    ecMatchBracket = 250,
    ecGotoMarker0 = 301, // .. 310
    ecSetMarker0 = 351,  // .. 360, sets or toggles
    ecContextHelp = 490,
    ecJumpToEvent = 491,
    ecChar = 511,        // a typed character (the process-command event carries it)
    ecPrevPage = 614,
    ecNextPage = 615,
    ecUserFirst = 1001,  // and above: raise the process-user-command event
};

struct Keystroke {
    int command = ecNone;
    int key = 0;
    Qt::KeyboardModifiers shift = {};
    int key2 = 0; // 0: a one-key shortcut
    Qt::KeyboardModifiers shift2 = {};

    bool sameShortcut(const Keystroke& o) const
    {
        return key == o.key && shift == o.shift && key2 == o.key2 && (key2 == 0 || shift2 == o.shift2);
    }
};

class EditorKeystrokes {
public:
    EditorKeystrokes() { resetDefaults(); }

    void resetDefaults();
    void clear() { m_list.clear(); }
    // Refused with "Shortcut already exists" when the shortcut is bound already.
    Result add(const Keystroke& k);
    bool isBound(const Keystroke& k) const;
    const QList<Keystroke>& list() const { return m_list; }

    enum class Match { None, Command, Prefix };
    // Looks up a key press. With `pendingKey` set, the press completes a two-key shortcut.
    // Prefix means "this key starts a two-key shortcut: wait for the next one".
    Match find(int key, Qt::KeyboardModifiers shift, int pendingKey, Qt::KeyboardModifiers pendingShift,
               int* command) const;

private:
    QList<Keystroke> m_list;
};

} // namespace editor
