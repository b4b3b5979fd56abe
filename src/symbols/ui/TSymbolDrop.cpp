/*
 * Watches drag and drop events across the whole application and handles those carrying the symbol
 * mime type over a writable QScintilla editor or a direct child of one. Drag enter and drag move
 * are only accepted. A drop turns the mouse position into a line and a 1-based column, counting
 * blank widths past the end of the line, and insertName rewrites that line through
 * insertDroppedName as a single undo action.
 */
#include "symbols/ui/TSymbolDrop.h"
#include "symbols/SymbolNodes.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

namespace {

QsciScintilla* editorOf(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return nullptr;
    if (auto* e = qobject_cast<QsciScintilla*>(w))
        return e;
    // Drag events usually reach the editor's viewport, so the parent widget is checked as well.
    return qobject_cast<QsciScintilla*>(w->parentWidget());
}

} // namespace

TSymbolDrop::TSymbolDrop(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void TSymbolDrop::insertName(QsciScintilla* editor, int line, int x, const QString& name)
{
    QString text = editor->text(line);
    QString ending;
    // The line ending is cut off first, so the selection below covers the text only and the ending
    // stays in the document.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) {
        ending.prepend(text.back());
        text.chop(1);
    }
    const DropInsertion d = insertDroppedName(text, x, name);
    editor->beginUndoAction();
    editor->setSelection(line, 0, line, int(text.size()));
    editor->replaceSelectedText(d.line);
    editor->endUndoAction();
    // x is 1-based, so the caret index is x - 1 plus the name length: x = 5 with "count" puts it
    // at index 9.
    editor->setCursorPosition(line, x - 1 + int(name.size()));
    editor->setModified(true);
}

bool TSymbolDrop::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets every other event go on to its target.
    if (event->type() != QEvent::Drop && event->type() != QEvent::DragMove &&
        event->type() != QEvent::DragEnter)
        return false;
    auto* e = static_cast<QDropEvent*>(event);
    if (!e->mimeData() || !e->mimeData()->hasFormat(QLatin1String(kSymbolMimeType)))
        return false;
    QsciScintilla* editor = editorOf(watched);
    if (!editor || editor->isReadOnly())
        return false;
    if (event->type() != QEvent::Drop) {
        e->acceptProposedAction();
        return true;
    }
    handleDrop(editor, e);
    return true;
}

void TSymbolDrop::handleDrop(QsciScintilla* editor, QDropEvent* e)
{
    // Column under the mouse, also beyond the end of the line (blanks are added up to it).
    const QPoint at = e->position().toPoint();
    const long pos = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT, at.x(), at.y());
    int line = 0, index = 0;
    editor->lineIndexFromPosition(int(pos), &line, &index);
    const long lineEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    int column = index + 1;
    if (pos >= lineEnd) {
        const long endX = editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, lineEnd);
        const long blank = qMax(1L, editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                          QsciScintillaBase::STYLE_DEFAULT, " "));
        // The distance past the line end is rounded to the nearest blank: with endX 200, blank
        // width 8 and the mouse at x 221, (21 + 4) / 8 gives 3 extra columns. A position left of
        // endX is clamped to 0.
        column += int(qMax(0L, (at.x() - endX + blank / 2) / blank));
    }
    insertName(editor, line, column, e->mimeData()->text());
    e->acceptProposedAction();
}
