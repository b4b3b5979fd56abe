#pragma once
// Hover, jump to definition and jump back in the main window's Pascal editors: the declaration
// of the word under the mouse in "Panel9", Ctrl+click and "Jump to" going to a declaration, and
// the workspace's jump history taken back by "Jump back" and every editor's jump-back key.
#include "symbols/JumpHistory.h"

#include <QObject>
#include <QPointer>

class TIdeMainForm;
class TSourceEditor;
class SymbolDatabase;
struct tSymbDef;

class TNavigation : public QObject {
    Q_OBJECT
public:
    explicit TNavigation(TIdeMainForm* form);

    static TNavigation* of(QObject* mainWindow);

    // Writes the declaration of the word under the mouse of `editor` into "Panel9".
    void ShowHoverDeclaration(TSourceEditor* editor);
    // Stores the position, then goes to the declaration of `word`; beeps when it names nothing.
    void JumpToDefinition(const QString& word);
    void JumpToBtnClick();
    void JumpBackBtnClick();
    void StoreJmpRec(const TJmpRec& rec) { m_history.StoreJmpRec(rec); }
    JumpHistory& History() { return m_history; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach(TSourceEditor* editor, bool pascal);
    SymbolDatabase& database() const;
    TSourceEditor* currentEditor() const;
    TJmpRec positionOf(const TSourceEditor* editor) const;
    bool openAtLine(const QString& file, int line);
    static void centreOn(TSourceEditor* editor, int line);

    TIdeMainForm* m_form;
    JumpHistory m_history;
};
