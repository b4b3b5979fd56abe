#pragma once
// Keyboard macros in the main window: "Edit keyboard &macros", loading the macros of the control
// file's language when a project is opened, binding the hot keys to every new editor page and to
// the current slot's editors, and typing a macro when an editor raises its user command.
#include <QObject>

namespace host {
class IdeServices;
}
class TMacroEdit;
class TSourceEditor;

class TMacroController : public QObject {
    Q_OBJECT
public:
    explicit TMacroController(host::IdeServices& ide);

    TMacroEdit* MacroEdit() const { return m_edit; }

    void MacroItemClick();
    void LoadMacros();
    // A new editor page: its hot keys and its user commands.
    void AddMacroKeys(TSourceEditor* editor);
    void RefreshMacroKeys();
    void EditorUserCommand(TSourceEditor* editor, int command, bool* handled);

private:
    QString languageName() const;
    void updateMenuItem();

    host::IdeServices& m_ide;
    TMacroEdit* m_edit;
};
