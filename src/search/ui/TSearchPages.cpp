// The search and the replacement across the open pages of the current slot, the results window
// and the jump to a match.
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "search/ui/EditorSearch.h"
#include "search/ui/TDlgSearchRes.h"
#include "search/ui/TSearchController.h"
#include "search/ui/TSearchDlg.h"
#include "search/TextSearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>

#include <Qsci/qsciscintilla.h>

using namespace search;

// Searches every page of the current page control that has an editor and passes the dialog's
// file-type filter, using m_lastOptions rather than the dialog's options. It rebuilds m_results
// and the results window, and clears the dialog's all-files flag.
void TSearchController::searchAcrossPages(const QString& text)
{
    QTabWidget* pages = m_ide.CurrentPageControl();
    const FileTypeFilter filter = m_dlg->FileTypes();
    QList<PageText> texts;
    for (int i = 0; i < pages->count(); ++i) {
        QsciScintilla* ed = m_ide.editors().EditorOfPage(i);
        const QString file = host::EditorHost::EditorFileName(ed);
        if (!ed || !filter.Passes(file))
            continue;
        // A page with the highlighter has its identifier characters as word characters.
        texts.append({file, ed->text(), ed->lexer() ? IsHighlighterWordChar : editor::isDefaultWordChar});
    }
    const int found = SearchPages(m_results, texts, text, m_lastOptions, filter);
    // The results window is refilled even when nothing was found, so an earlier list does not stay
    // on screen.
    m_resultsWindow->SetLines(m_results.DisplayLines());
    m_dlg->ClearAllFiles();
    updateFoundListItem();
    // With no match the user is told without a retry, and the results window is neither shown nor
    // hidden.
    if (found == 0) {
        tell(QStringLiteral("Search string '") + text + QStringLiteral("' not found"), false);
        return;
    }
    m_resultsWindow->show();
    focusEditor();
}

// Each page that passes the filter is brought to the front so its replacements and prompts are
// seen there, and each is searched over its entire scope. The loop condition is checked before
// every page, so once m_mode becomes Cancelled the remaining pages are skipped, and none are
// touched if it is already Cancelled on entry. The return value is the sum of the counts from
// replaceIn().
int TSearchController::replaceAcrossPages(const QString& text, const QString& replacement, SearchOptions options)
{
    QTabWidget* pages = m_ide.CurrentPageControl();
    const FileTypeFilter filter = m_dlg->FileTypes();
    int found = 0;
    for (int i = 0; i < pages->count() && m_mode != PromptMode::Cancelled; ++i) {
        QsciScintilla* ed = m_ide.editors().EditorOfPage(i);
        if (!ed || !filter.Passes(host::EditorHost::EditorFileName(ed)))
            continue;
        pages->setCurrentIndex(i);
        m_ide.editors().HaveEditor();
        ed->setFocus();
        SearchOptions o = SearchOptions(options | ssoEntireScope);
        // After "yes to all" across files, the remaining pages are replaced without prompts.
        if (m_mode == PromptMode::AcrossFilesYesToAll)
            o = with(o, ssoPrompt, false);
        found += replaceIn(ed, text, replacement, o);
    }
    return found;
}

void TSearchController::ShowResults()
{
    if (m_results.Empty())
        return;
    m_resultsWindow->show();
    focusEditor();
}

void TSearchController::focusEditor()
{
    if (!m_ide.editors().HaveEditor())
        return;
    m_ide.window()->activateWindow();
    m_ide.editors().CurrentEditor()->setFocus();
}

// Returns silently when line k has no target, the file no longer exists, it cannot be opened, or
// no editor results.
void TSearchController::JumpToMatch(int k)
{
    const std::optional<TSrchRec> target = m_results.JumpTarget(k);
    if (!target || !QFileInfo::exists(target->file))
        return;
    if (!m_ide.editors().OpenFile(target->file))
        return;
    // Lets the page of the opened file become current before the current editor is asked for.
    QApplication::processEvents();
    if (!m_ide.editors().HaveEditor())
        return;
    TSourceEditor* ed = m_ide.editors().CurrentEditor();
    const int visible = int(ed->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    ed->setTopLine(std::max(1, target->line - visible / 2));
    ed->setCaret(target->line, target->column);
    // The whole line is selected, the caret at its start (the caret is always one end of a selection).
    ed->setSelection(target->line, 0, target->line - 1, 0);
    m_ide.window()->activateWindow();
    ed->setFocus();
}
