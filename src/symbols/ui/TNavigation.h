#pragma once
// Hover, jump to definition and jump back in the main window's Pascal editors: the declaration
// of the word under the mouse in "Panel9"; under Ctrl the word is underlined as a link when a
// jump from it leads somewhere, and Ctrl+click or "Jump to" goes to the declaration; under Shift
// a line that produced code is underlined and Shift+click opens the assembler listing there;
// "Jump back" and every editor's jump-back key take the jump history back, newest first.
#include "symbols/JumpHistory.h"

#include <QObject>
#include <QPoint>
#include <functional>

namespace host {
class IdeServices;
}
class TSourceEditor;
class TParamDlg;
class TSynPasSyn;
class TSymbolController;
struct SymbolJump;
class SymbolDatabase;
struct tSymbDef;

class TNavigation : public QObject {
    Q_OBJECT
public:
    // Follows the double-clicks on the trees of `symbols` and looks words up in its current slot;
    // `scanner` finds the words in the source lines.
    TNavigation(host::IdeServices& ide, TSymbolController& symbols, TSynPasSyn& scanner);

    // Mouse moves over `editor` (the mouse text position is already taken), by key state.
    void ShowHoverDeclaration(TSourceEditor* editor); // no key, a button or several keys
    void MarkLink(TSourceEditor* editor);             // Ctrl alone
    void MarkCodeLine(TSourceEditor* editor);         // Shift alone
    // Shift+click: the listing at the line that belongs to the underlined source line.
    void OpenListing();
    int ListingLine() const { return m_listingLine; }

    // Stores the position, then goes to the declaration of `word`; beeps when it names nothing.
    void JumpToDefinition(const QString& word);
    // A declaration found in the export dictionaries; `unit` is the editor's unit (-1: none) and
    // becomes the unit the declaration was found in. False when nothing was done.
    bool JumpToExport(const QString& word, int& unit, bool storePosition = true);
    void JumpToBtnClick();
    void JumpBackBtnClick();
    void StoreJmpRec(const TJmpRec& rec) { m_history.StoreJmpRec(rec); }
    JumpHistory& History() { return m_history; }

    // Fills the Declarations window; shows it when `show` and there is something to list.
    bool ShowDeclaration(const tSymbDef& symbol, bool show);
    // Stores the position, then opens the jump's file at its line.
    void JumpToDeclaration(const SymbolJump& jump);
    TParamDlg* ParamDlg() const { return m_paramDlg; }
    // The "OSCTYPE" message: the processor clocks from the project's report file.
    void ShowClocks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach(TSourceEditor* editor, bool pascal);
    void mouseMoved(TSourceEditor* editor, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
    SymbolDatabase& database() const;
    TSynPasSyn* scanner() const;
    TSourceEditor* currentEditor() const;
    TJmpRec positionOf(const TSourceEditor* editor) const;
    int unitOfEditor(const TSourceEditor* editor) const;
    // Clears the mark, then underlines `word` (mode: its column) or the whole line (mode -1).
    void markWord(TSourceEditor* editor, const QString& word, int line, int mode);
    void clearMark(TSourceEditor* editor);
    QString sourceFileOf(const tSymbDef& symbol) const;
    void jumpToSymbol(const tSymbDef& symbol, bool storePosition);
    void goToLine(TSourceEditor* editor, int line);
    bool openFileOfBaseName(const QString& word, bool open);
    QString projectFile(const QString& extension) const;
    QString fullPath(const QString& fileName) const;
    static void centreOn(TSourceEditor* editor, int line);

    host::IdeServices& m_ide;
    TSymbolController& m_symbols;
    TSynPasSyn& m_scanner;
    TParamDlg* m_paramDlg;
    JumpHistory m_history;
    int m_listingLine = 0;
    QPoint m_clocksShownAt; // text position of the last "OSCTYPE" message
};
