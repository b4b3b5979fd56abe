#pragma once
// The application-wide key hook: Ctrl/Shift are tracked from key presses, and the build keys act
// when F9 (or the beautifier chords) is released, not when it is pressed.
#include <QString>

class TKeyHook {
public:
    // What a key release asks for: the object name of the tool button to click ("MakeBtn", ...),
    // "Beautify", or empty when nothing is to be done. `handled` tells whether the release is eaten.
    struct Action {
        QString command;
        bool handled = false;
    };

    void KeyDown(int key);
    Action KeyUp(int key);

    bool CtrlDown() const { return m_ctrl; }
    bool ShiftDown() const { return m_shift; }

private:
    bool m_ctrl = false;
    bool m_shift = false;
};
