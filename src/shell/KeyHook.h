#pragma once
// The application-wide key hook: Ctrl/Shift are tracked from key presses, and the build keys act
// when F9 (or the beautifier chords) is released, not when it is pressed. One press and release of
// F9 is one command, chosen by the modifiers held at the press (or still held at the release):
// the keyboard's auto-repeat, and a release whose press was never seen, run nothing.
#include <QString>

class TKeyHook {
public:
    // What a key release asks for: the object name of the tool button to click ("MakeBtn", ...),
    // "Beautify", or empty when nothing is to be done. `handled` tells whether the release is eaten.
    struct Action {
        QString command;
        bool handled = false;
    };

    void KeyDown(int key, bool autoRepeat = false);
    Action KeyUp(int key, bool autoRepeat = false);

    bool CtrlDown() const { return m_ctrl; }
    bool ShiftDown() const { return m_shift; }

private:
    bool m_ctrl = false;
    bool m_shift = false;
    // F9 is down: a release may act, with the modifiers held at its press.
    bool m_f9Armed = false;
    bool m_f9Ctrl = false;
    bool m_f9Shift = false;
};
