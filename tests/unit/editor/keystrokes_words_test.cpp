/*
 * Checks the editor's key table and its word picking. A default EditorKeystrokes is asked through
 * find, one key at a time, and the answer is a command, the first key of a two-key shortcut, or
 * nothing. add and resetDefaults change that table, and wordAt picks the word around a column
 * using a character test built by wordCharTest.
 */
#include "editor/Keystrokes.h"
#include "editor/WordChars.h"

#include <gtest/gtest.h>

namespace {

using editor::EditorKeystrokes;
using editor::Keystroke;

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Looks up one key with no first key pending (0 and no modifiers), so a key that only starts a
// two-key shortcut gives 0, just as an unbound key does.
int commandFor(const EditorKeystrokes& keys, int key, Qt::KeyboardModifiers mods)
{
    int cmd = 0;
    return keys.find(key, mods, 0, {}, &cmd) == EditorKeystrokes::Match::Command ? cmd : 0;
}

TEST(EditorKeystrokes, DefaultsPutTabSwitchingAheadOfNormalSelection)
{
    const EditorKeystrokes keys;
    struct Case { int key; Qt::KeyboardModifiers mods; int command; };
    const Case cases[] = {
        {Qt::Key_N, kCtrlShift, editor::ecPrevPage},     // not 231
        {Qt::Key_M, kCtrlShift, editor::ecNextPage},
        {Qt::Key_C, kCtrlShift, editor::ecColumnSelect},
        {Qt::Key_L, kCtrlShift, editor::ecLineSelect},
        {Qt::Key_3, kCtrl, editor::ecGotoMarker0 + 3},
        {Qt::Key_9, kCtrlShift, editor::ecSetMarker0 + 9},
        {Qt::Key_F1, kCtrl, editor::ecContextHelp},
        {Qt::Key_A, kCtrl, 0},                           // left to the editor component
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandFor(keys, c.key, c.mods), c.command) << c.key;
}

TEST(EditorKeystrokes, TwoKeyShortcutWaitsForItsSecondKey)
{
    const EditorKeystrokes keys;
    int cmd = 0;
    EXPECT_EQ(keys.find(Qt::Key_Q, kCtrl, 0, {}, &cmd), EditorKeystrokes::Match::Prefix);
    // This call passes Ctrl+Q as the pending first key; only with it does Ctrl+P give a command,
    // and Ctrl+X after Ctrl+Q matches nothing.
    EXPECT_EQ(keys.find(Qt::Key_P, kCtrl, Qt::Key_Q, kCtrl, &cmd), EditorKeystrokes::Match::Command);
    EXPECT_EQ(cmd, editor::ecJumpToEvent);
    EXPECT_EQ(keys.find(Qt::Key_X, kCtrl, Qt::Key_Q, kCtrl, &cmd), EditorKeystrokes::Match::None);
}

TEST(EditorKeystrokes, AddRefusesABoundShortcut)
{
    EditorKeystrokes keys;
    // The defaults already bind Ctrl with a digit to a go-to-marker command, so this add fails
    // whatever command it carries.
    const Result dup = keys.add({editor::ecUserFirst, Qt::Key_5, kCtrl});
    EXPECT_FALSE(dup.ok);
    EXPECT_EQ(dup.message, "Shortcut already exists");
    EXPECT_FALSE(keys.add({editor::ecUserFirst, Qt::Key_Q, kCtrl, Qt::Key_P, kCtrl}).ok);
    // Same first key, another second key: a new two-key shortcut.
    EXPECT_TRUE(keys.add({editor::ecUserFirst + 1, Qt::Key_Q, kCtrl, Qt::Key_W, kCtrl}).ok);
    EXPECT_TRUE(keys.add({editor::ecUserFirst + 2, Qt::Key_F11, Qt::ShiftModifier}).ok);
    EXPECT_EQ(commandFor(keys, Qt::Key_F11, Qt::ShiftModifier), editor::ecUserFirst + 2);
    // resetDefaults drops the user's Shift+F11, so that key looks up to 0 again.
    keys.resetDefaults();
    EXPECT_EQ(commandFor(keys, Qt::Key_F11, Qt::ShiftModifier), 0);
}

TEST(WordChars, WordAtAPosition)
{
    struct Case { const char* line; int index; const char* chars; const char* word; };
    const Case cases[] = {
        {"  PortB := $FF;", 3, "", "PortB"},
        {"  PortB := $FF;", 7, "", "PortB"},   // just after the word
        {"  PortB := $FF;", 11, "", "$FF"},    // "$" belongs to words by default
        {"  PortB := $FF;", 9, "", ""},        // between ":" and "="
        {"a_b1 x", 0, "", "a_b1"},
        {"  PortB := $FF;", 12, "abcdefABCDEF", "FF"}, // the highlighter's identifier characters
        {"", 0, "", ""},
    };
    // Indexes count from 0, so in "  PortB := $FF;" index 9 is "=", and no word character touches
    // it, which gives an empty result; index 7, just past "B", still finds PortB. A non-empty
    // chars string replaces the default set, so "$" no longer belongs and only "FF" comes back.
    for (const Case& c : cases)
        EXPECT_EQ(editor::wordAt(QString::fromLatin1(c.line), c.index, editor::wordCharTest(c.chars)),
                  QString::fromLatin1(c.word)) << c.line << " @" << c.index;
}

} // namespace
