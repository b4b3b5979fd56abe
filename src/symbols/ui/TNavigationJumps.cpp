// Jumps of the navigation: to a declaration, to an exported declaration, to a file named like
// the word, and back through the jump history.
#include "symbols/ui/TNavigation.h"

#include "editor/ui/TSourceEditor.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "symbols/DeclarationText.h"

#include <QFileInfo>

namespace {

// Declarations without a source to open: the system part and compiled units.
bool hasNoSource(const tSymbDef& s)
{
    return s.definingFile == QLatin1String("SYSTEM")
           || QFileInfo(s.definingFile).suffix().compare(QLatin1String("PCU"), Qt::CaseInsensitive) == 0;
}

} // namespace

TJmpRec TNavigation::positionOf(const TSourceEditor* editor) const
{
    return {editor->FileName(), editor->caretColumn(), editor->caretLine()};
}

void TNavigation::centreOn(TSourceEditor* editor, int line)
{
    const int top = editor->topLine();
    const int visible = int(editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    if (line < top + 2 || line > top + visible - 3)
        editor->setTopLine(line - visible / 2);
}

void TNavigation::goToLine(TSourceEditor* editor, int line)
{
    centreOn(editor, line);
    editor->setCaret(line, 1);
    editor->setFocus();
    m_ide.editors().setHighlightedLine(line);
}

bool TNavigation::openFileOfBaseName(const QString& word, bool open)
{
    const SymbolDatabase& db = database();
    for (int n = 1; n <= db.fileCount(); ++n) {
        const QString name = db.file(n).fileName;
        if (name.isEmpty() || QFileInfo(name).completeBaseName().compare(word, Qt::CaseInsensitive) != 0)
            continue;
        if (open)
            m_ide.editors().OpenFile(fullPath(name));
        return true;
    }
    return false;
}

QString TNavigation::sourceFileOf(const tSymbDef& symbol) const
{
    // The file number names the file the source line counts in (an include file, say); the
    // defining file of the program's own symbols is only "Global".
    const QString numbered = symbol.fileNumber > 0 ? database().file(symbol.fileNumber).fileName : QString();
    return fullPath(numbered.isEmpty() ? symbol.definingFile : numbered);
}

void TNavigation::jumpToSymbol(const tSymbDef& symbol, bool storePosition)
{
    TSourceEditor* editor = currentEditor();
    if (storePosition && editor)
        m_history.StoreJmpRec(positionOf(editor));
    if (m_ide.editors().OpenFile(sourceFileOf(symbol)))
        if (TSourceEditor* target = currentEditor())
            goToLine(target, symbol.sourceLine);
}

bool TNavigation::JumpToExport(const QString& word, int& unit, bool storePosition)
{
    const SymbolDatabase& db = database();
    const tSymbDef* s = unit < 0 ? db.unit(0).dictionary.find(word) : db.unit(unit).exports.find(word);
    if (!s) {
        unit = -1;
        s = FindInExports(db, word, &unit);
        if (!s)
            return false;
    }
    // The program's dictionary also holds the system part and compiled units: their
    // declarations are listed, as there is no file to open.
    if (hasNoSource(*s))
        return ShowDeclaration(*s, true);
    jumpToSymbol(*s, storePosition);
    return true;
}

void TNavigation::JumpToDefinition(const QString& word)
{
    TSourceEditor* editor = currentEditor();
    if (word.isEmpty() || !editor)
        return;
    bool handled = false;
    bool stored = false;
    int u = unitOfEditor(editor);
    const tSymbDef* s = u >= 0 ? database().unit(u).dictionary.find(word) : nullptr;
    if (s && QFileInfo(s->definingFile).suffix().compare(QLatin1String("PCU"), Qt::CaseInsensitive) != 0) {
        handled = true;
        const int line = s->sourceLine;
        // One stored position per jump, so that jump back stops once at the starting place.
        m_history.StoreJmpRec(positionOf(editor));
        stored = true;
        if (s->definingFile == QLatin1String("SYSTEM")) {
            handled = ShowDeclaration(*s, true);
        } else if (s->exported) {
            JumpToExport(word, u, false);
        } else if (QFileInfo(sourceFileOf(*s)).fileName().compare(QFileInfo(editor->FileName()).fileName(),
                                                                  Qt::CaseInsensitive) != 0) {
            // A unit's routine is entered in the program's dictionary: its own file is opened.
            jumpToSymbol(*s, false);
        } else if (editor->caretLine() != line) {
            goToLine(editor, line);
        } else if (!JumpToExport(word, u, false)) {
            // The click was on the declaration itself, and no unit exports it.
            goToLine(editor, line);
        }
    }
    if (!handled)
        handled = JumpToExport(word, u, !stored) || openFileOfBaseName(word, true);
    if (!handled)
        m_ide.Beep();
}

void TNavigation::JumpToBtnClick()
{
    TSourceEditor* editor = currentEditor();
    if (!editor)
        return;
    // Reading the word collapses a selection to the caret.
    editor->setCaret(editor->caretLine(), editor->caretColumn());
    JumpToDefinition(editor->wordAtCaret());
}

void TNavigation::JumpBackBtnClick()
{
    const std::optional<TJmpRec> rec = m_history.Back();
    if (!rec || !m_ide.editors().OpenFile(rec->fileName)) {
        m_ide.Beep();
        return;
    }
    if (TSourceEditor* editor = currentEditor()) {
        centreOn(editor, rec->line);
        editor->setCaret(rec->line, rec->column);
    }
}
