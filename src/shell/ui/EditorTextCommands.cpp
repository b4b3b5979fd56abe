// The commands of EditorPageCommands that change or export the text of the current editor:
// insert file, save block, hard-tab replacement and the beautifier.
#include "shell/ui/EditorPageCommands.h"

#include "editor/EditorFileText.h"
#include "kit/AtomicFile.h"
#include "kit/ui/MessageBox.h"
#include "shell/Beautifier.h"
#include "shell/EditorPageRules.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>

namespace {

// Collapses the selection to its start.
void collapseSelection(TSourceEditor* ed)
{
    if (!ed->hasSelectedText())
        return;
    int l1 = 0, i1 = 0, l2 = 0, i2 = 0;
    ed->getSelection(&l1, &i1, &l2, &i2);
    ed->setCursorPosition(l1, i1);
}

} // namespace

// Only the first chosen file is inserted; it is split on any kind of line break, and each line is
// inserted at the caret with CRLF, so "a\nb\n" gives the two lines "a" and "b" and the text
// "a\r\nb\r\n".
void EditorPageCommands::InsertFile()
{
    TSourceEditor* ed = m_pages->currentEditor();
    if (!ed)
        return;
    const QStringList chosen = m_pages->askOpenFiles(QStringLiteral("Insert File to Editor"),
                                                     m_main->CurrentProj().ProjectDir,
                                                     QLatin1String(EditorPages::kFileFilter));
    if (chosen.isEmpty())
        return;
    const auto loaded = editor::readTextFile(chosen.first());
    if (!loaded) {
        // A file that cannot be read is reported and the editor is left unchanged.
        kit::messageBox(m_main, QMessageBox::Critical, loaded.message);
        return;
    }
    QStringList lines = QString::fromUtf8(loaded->utf8).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // An empty file splits into one empty line, which is removed here too, so nothing is inserted.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the file's final line break
    int line = 0, index = 0;
    ed->getCursorPosition(&line, &index);
    // Line by line, so that each line is one undo step.
    for (const QString& l : lines)
        ed->replaceSelectedText(l + QStringLiteral("\r\n"));
    // The caret returns to where it was before the insertion, so the inserted lines end up after
    // it.
    ed->setCursorPosition(line, index);
}

void EditorPageCommands::SaveBlock()
{
    TSourceEditor* ed = m_pages->currentEditor();
    if (!ed || !ed->hasSelectedText())
        return;
    int l1 = 0, i1 = 0, l2 = 0, i2 = 0;
    // Only the start and end lines are used: whole lines are written, including their parts
    // outside the selection.
    ed->getSelection(&l1, &i1, &l2, &i2);
    const QString path = m_pages->askSaveFile(QStringLiteral("Save Block As.."), m_main->CurrentProj().ProjectDir,
                                              QLatin1String(EditorPages::kFileFilter), QString());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString block;
    for (int l = l1; l <= l2; ++l)
        block += ed->lineAt(l + 1) + QStringLiteral("\r\n");
    // The block is encoded in the editor's own encoding and written atomically; a failure is only
    // reported.
    const QByteArray bytes = kit::encodeText(block, ed->encoding());
    if (Result r = kit::writeFileAtomically(path, bytes); !r)
        kit::messageBox(m_main, QMessageBox::Critical, r.message);
}

void EditorPageCommands::ReplaceHardTabs()
{
    TSourceEditor* ed = m_pages->currentEditor();
    // Only a writable page longer than 4 is changed; in every case the method ends with a beep.
    if (ed && ed->length() > 4 && !ed->isReadOnly()) {
        collapseSelection(ed);
        // The undo history is discarded, so edits made before the replacement can no longer be
        // undone.
        ed->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        const int width = ed->tabWidth();
        // All line replacements form one undo action, so a single undo reverts the whole
        // replacement.
        ed->beginUndoAction();
        for (int line = 1; line <= ed->lines(); ++line) {
            const QString text = ed->lineAt(line);
            // Lines without a tab are left alone; the others get shell::replaceHardTabs with the
            // editor's tab width.
            if (text.contains(QLatin1Char('\t')))
                ed->replaceLineText(line, shell::replaceHardTabs(text, width));
        }
        ed->endUndoAction();
        ed->viewport()->update();
        m_main->UpdateButtons();
    }
    QApplication::beep(); // also when nothing was done
}

void EditorPageCommands::Beautify()
{
    TSourceEditor* ed = m_pages->currentEditor();
    const QAbstractButton* format = m_main->toolButton(QStringLiteral("FormatBtn"));
    // A read-only page is not reformatted: its protection would be bypassed.
    if (!ed || (format && !format->isEnabled()) || ed->isReadOnly()) {
        QApplication::beep();
        return;
    }
    // A page of length 4 or less is skipped silently, without the beep.
    if (ed->length() <= 4)
        return;
    const QWidget* panel = m_main->ErrorPanel();
    // A visible error panel or unsaved changes give a warning, and formatting goes on only when
    // the user picks Ignore.
    if ((panel && panel->isVisible()) || ed->isModified()) {
        QApplication::beep();
        if (kit::messageBox(m_main, QMessageBox::Warning,
                            QStringLiteral("The current state of the system\r\neither source modified or compiler errors\r\n"
                                           "can lead to unexpected  formatting results!"),
                            QMessageBox::Cancel | QMessageBox::Ignore) != QMessageBox::Ignore)
            return;
    }
    collapseSelection(ed);
    QStringList lines = ed->allLines();
    const int column = ed->caretColumn();
    const int line = ed->caretLine();
    const int top = ed->topLine();
    bool ok = false;
    QString why;
    // BeautiExecute rewrites `lines` in place and sets `ok`; on failure `why` holds the message
    // shown below.
    shell::BeautiExecute(lines, ok, &why);
    if (ok) {
        // Undo is emptied first, so the formatting itself stays one step that can be undone.
        ed->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        // The lines are joined with CRLF and end with one, so ["a", "b"] becomes "a\r\nb\r\n".
        ed->setDocumentBytes((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        ed->setTopLine(top);
        // The caret and first line get back their old numbers, which after reformatting may point
        // at other text.
        ed->setCaret(line, column);
        m_main->UpdateStatusLine();
    } else {
        QApplication::beep();
        kit::messageBox(m_main, QMessageBox::Warning, why);
    }
    // This beep follows success and failure alike, so a failure beeps twice.
    QApplication::beep();
    ed->viewport()->update();
}
