/*
 * Converts between the hot-key text kept in the macro table and Qt key codes, binds a table's
 * bindable rows to an editor as keystrokes, and types a macro's text when its command comes back
 * from the editor. bindMacroKeys depends on parseHotKey reading back what hotKeyText wrote.
 */
#include "macros/ui/MacroKeys.h"

#include "editor/ui/TSourceEditor.h"

#include <QKeySequence>

namespace macros {

QString hotKeyText(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == 0)
        return QString();
    QString text;
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    return text + QKeySequence(key).toString(QKeySequence::PortableText);
}

bool parseHotKey(const QString& text, int* key, Qt::KeyboardModifiers* modifiers)
{
    static const std::pair<const char*, Qt::KeyboardModifier> prefixes[] = {
        {"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier}, {"Alt+", Qt::AltModifier}};
    QString rest = text.trimmed();
    Qt::KeyboardModifiers mods;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, modifier] : prefixes) {
            // The length test keeps a key name after the prefix, so a lone "Shift+" is not
            // stripped to nothing; the outer loop repeats until no prefix matches, so prefixes may
            // come in any order: "Alt+Ctrl+M" gives Ctrl|Alt and leaves "M".
            if (rest.size() > qsizetype(strlen(prefix)) && rest.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
                mods |= modifier;
                rest.remove(0, qsizetype(strlen(prefix)));
                found = true;
            }
        }
    }
    const QKeySequence seq = QKeySequence::fromString(rest, QKeySequence::PortableText);
    // What remains must name exactly one key with no modifier of its own; anything else rejects
    // the row.
    if (seq.count() != 1 || seq[0].keyboardModifiers() != Qt::NoModifier || seq[0].key() == Qt::Key_unknown)
        return false;
    *key = seq[0].key();
    *modifiers = mods;
    return true;
}

void bindMacroKeys(TSourceEditor* editor, const MacroTable& table)
{
    // Starting from the default list drops the keystrokes of an earlier binding, so a changed or
    // emptied row loses its old key.
    editor->resetKeystrokes();
    for (int r = 1; r <= kMacroRows; ++r) {
        int command = 0, key = 0;
        Qt::KeyboardModifiers mods;
        if (!MacroTable::bindable(table.row(r), &command) || !parseHotKey(table.row(r).hotKey, &key, &mods))
            continue;
        // A hot key a standard command already holds stays with it; the macro keeps its menu entry.
        if (const Result bound = editor->addKeystroke(editor::Keystroke{command, key, mods}); !bound)
            continue;
    }
}

bool typeMacro(TSourceEditor* editor, const MacroTable& table, int command)
{
    QString text = table.macroForCommand(command);
    if (text.isEmpty())
        return false;
    // Macro text is kept with CR LF breaks; it is turned into the editor's own line ending before
    // insertion.
    switch (editor->eolMode()) {
    case QsciScintilla::EolUnix:
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        break;
    case QsciScintilla::EolMac:
        text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        break;
    case QsciScintilla::EolWindows:
        break;
    }
    const int line = editor->caretLine();
    const int column = editor->caretColumn();
    editor->beginUndoAction();
    editor->replaceSelectedText(text); // with nothing selected: inserted at the caret
    editor->endUndoAction();
    editor->setModified(true);
    if (line >= 1 && line <= editor->lines())
        editor->setCaret(line, column);
    else
        editor->setCaret(1, 1);
    return true;
}

} // namespace macros
