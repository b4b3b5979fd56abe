#pragma once
// Keyboard macros in the editors: hot-key texts to keys and back, binding a macro table's hot
// keys to an editor, and typing a macro's text when its user command arrives.
#include "macros/MacroTable.h"

#include <QString>
#include <Qt>

class TSourceEditor;

namespace macros {

// "Shift+", "Ctrl+", "Alt+" as held, in this order, then the key's name ("Ctrl+Alt+M", "Alt+F5").
QString hotKeyText(int key, Qt::KeyboardModifiers modifiers);
// The reverse; false when the text names no key.
bool parseHotKey(const QString& text, int* key, Qt::KeyboardModifiers* modifiers);

// Resets the editor's keystrokes to the default list and adds one per bindable row; a row whose
// hot key cannot be bound (already taken) is passed over.
void bindMacroKeys(TSourceEditor* editor, const MacroTable& table);

// Replaces the selection by the macro text of `command` (or inserts it at the caret) as one undo
// step, marks the editor modified and puts the caret back where it was. False when no row holds
// the command.
bool typeMacro(TSourceEditor* editor, const MacroTable& table, int command);

} // namespace macros
