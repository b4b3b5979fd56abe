#include "shell/KeyHook.h"

#include <QStringList>
#include <Qt>
#include <gtest/gtest.h>

namespace {

// A key sequence: positive = press, negative = release; the command of the last release is checked.
struct Case {
    const char* what;
    std::vector<int> keys;
    const char* command;
};

QString run(TKeyHook& hook, const std::vector<int>& keys, bool* handled = nullptr)
{
    TKeyHook::Action last;
    for (int k : keys) {
        if (k > 0)
            hook.KeyDown(k);
        else
            last = hook.KeyUp(-k);
    }
    if (handled)
        *handled = last.handled;
    return last.command;
}

TEST(KeyHookTest, F9FamilyActsOnReleaseByModifiers)
{
    const int C = Qt::Key_Control, S = Qt::Key_Shift, F9 = Qt::Key_F9;
    const Case cases[] = {
        {"plain F9", {F9, -F9}, "GoBtn"},
        {"Ctrl+F9", {C, F9, -F9}, "MakeBtn"},
        {"Shift+F9", {S, F9, -F9}, "CompBtn"},
        {"Ctrl+Shift+F9", {C, S, F9, -F9}, "OptimizeBtn"},
        // The chord is what was held when F9 went down.
        {"Ctrl released before F9", {C, F9, -C, -F9}, "MakeBtn"},
        {"Ctrl+Shift, Shift released first", {C, S, F9, -S, -F9}, "OptimizeBtn"},
        {"a release without its press", {C, -F9}, ""},
        // Another key's release clears Ctrl: holding Ctrl, tapping A, then F9 is the plain command.
        {"Ctrl held, A tapped, F9", {C, Qt::Key_A, -Qt::Key_A, F9, -F9}, "GoBtn"},
        // ... but leaves Shift as it was.
        {"Shift held, A tapped, F9", {S, Qt::Key_A, -Qt::Key_A, F9, -F9}, "CompBtn"},
        {"F9 clears both flags", {C, S, F9, -F9, F9, -F9}, "GoBtn"},
        {"Ctrl+Shift+B beautifies", {C, S, Qt::Key_B, -Qt::Key_B}, "Beautify"},
        {"Ctrl+D beautifies", {C, Qt::Key_D, -Qt::Key_D}, "Beautify"},
        {"Shift+B alone is typing", {S, Qt::Key_B, -Qt::Key_B}, ""},
        {"Ctrl+B alone is nothing", {C, Qt::Key_B, -Qt::Key_B}, ""},
    };
    for (const Case& c : cases) {
        TKeyHook hook;
        EXPECT_EQ(run(hook, c.keys), QString(c.command)) << c.what;
    }
}

TEST(KeyHookTest, HandledReleasesAndFlagState)
{
    TKeyHook hook;
    bool handled = false;
    run(hook, {Qt::Key_Control, Qt::Key_F9, -Qt::Key_F9}, &handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(hook.CtrlDown());
    run(hook, {Qt::Key_Control, Qt::Key_Shift, Qt::Key_A, -Qt::Key_A}, &handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(hook.CtrlDown());
    EXPECT_TRUE(hook.ShiftDown());
    run(hook, {Qt::Key_Control, Qt::Key_Shift, Qt::Key_B, -Qt::Key_B}, &handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(hook.CtrlDown() || hook.ShiftDown());
}

// Holding a chord: the keyboard repeats F9 (presses, and on some systems releases, marked as
// repeats); whatever the repeats, one press and release is one command of the chord's kind.
TEST(KeyHookTest, AutoRepeatRunsNothing)
{
    const int C = Qt::Key_Control, F9 = Qt::Key_F9;
    TKeyHook hook;
    hook.KeyDown(C);
    hook.KeyDown(F9);
    QStringList commands;
    for (int i = 0; i < 5; ++i) {
        const TKeyHook::Action up = hook.KeyUp(F9, true);
        EXPECT_TRUE(up.handled);
        commands << up.command;
        hook.KeyDown(F9, true);
    }
    hook.KeyUp(C);
    commands << hook.KeyUp(F9).command;
    EXPECT_EQ(commands.join(QLatin1Char(',')), QStringLiteral(",,,,,MakeBtn"));
    // The next press starts afresh.
    EXPECT_EQ(run(hook, {F9, -F9}), QStringLiteral("GoBtn"));
}

} // namespace
