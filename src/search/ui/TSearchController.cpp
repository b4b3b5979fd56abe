/*
 * Connects the single-file search commands to the IDE: Find, Replace, Find next, Go to line and
 * the list of found items, and creates the find-in-files controller. openDialog runs the modal
 * TSearchDlg, marking the page's matches while it is open, then runFind or runReplace act on the
 * current editor or across pages. m_lastOptions carries the options of the last find or replace
 * into Find next, and m_mode carries the prompt mode from one confirm call to the next within a
 * replace. The message, replace question and line number question go through the replaceable
 * callbacks tell, askReplace and askLine. Wrap, histories and the results window's place are read
 * at startup and written with the other settings.
 */
#include "search/ui/TSearchController.h"

#include "commands/CommandIds.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeServices.h"
#include "kit/TIniEditor.h"
#include "kit/ui/MessageBox.h"
#include "search/GotoLine.h"
#include "search/SearchHistory.h"
#include "search/SearchProposal.h"
#include "search/ui/EditorSearch.h"
#include "search/ui/FindMarks.h"
#include "search/ui/TDlgSearchRes.h"
#include "search/ui/TFindInFilesController.h"
#include "search/ui/TSearchDlg.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>

#include <Qsci/qsciscintilla.h>

using namespace search;

namespace {

const QString kEditor = QStringLiteral("Editor");
const QString kFind = QStringLiteral("Find");
// The ini section of the replace history is named by the Replace command id.
const QString kReplace = QLatin1String(commands::Replace);

QString notFoundText(const QString& text)
{
    return QStringLiteral("Search string '") + text + QStringLiteral("' not found");
}

// Buttons are added in the order PromptButtons gives for the mode, each paired with its answer;
// the clicked one is mapped back. A Closed entry holds a null button, which matches when no button
// was clicked; otherwise the result is Closed as well.
PromptButton askReplaceBox(QWidget* owner, PromptMode mode, const QString& question, QPoint place)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Nordax QUARN"), kit::displayText(question),
                    QMessageBox::NoButton, owner);
    QList<std::pair<QAbstractButton*, PromptButton>> buttons;
    for (PromptButton b : PromptButtons(mode)) {
        QAbstractButton* button = nullptr;
        switch (b) {
        case PromptButton::Yes: button = box.addButton(QMessageBox::Yes); break;
        case PromptButton::No: button = box.addButton(QMessageBox::No); break;
        case PromptButton::Cancel: button = box.addButton(QMessageBox::Cancel); break;
        case PromptButton::All: button = box.addButton(QStringLiteral("&All"), QMessageBox::AcceptRole); break;
        case PromptButton::YesToAll: button = box.addButton(QMessageBox::YesToAll); break;
        case PromptButton::Closed: break;
        }
        buttons.append({button, b});
    }
    box.adjustSize();
    // place is in global coordinates, beside the caret as confirm works it out.
    box.move(place);
    box.exec();
    for (const auto& [button, b] : buttons)
        if (button == box.clickedButton())
            return b;
    return PromptButton::Closed;
}

} // namespace

TSearchController::TSearchController(host::IdeServices& ide)
    : QObject(ide.window()), m_ide(ide), m_dlg(new TSearchDlg(ide.window())), m_resultsWindow(new TDlgSearchRes(ide.window()))
{
    setObjectName(QStringLiteral("SearchController"));
    // Retry is offered only for the wrap question; the pressed button is returned.
    tell = [&ide = ide](const QString& text, bool retry) {
        return kit::messageBox(ide.window(), QMessageBox::Information, text,
                               retry ? QMessageBox::Ok | QMessageBox::Retry : QMessageBox::Ok);
    };
    askReplace = [&ide = ide](PromptMode mode, const QString& question, QPoint place) {
        return askReplaceBox(ide.window(), mode, question, place);
    };
    // nullopt on Cancel; otherwise the typed text unparsed, starting from "1".
    askLine = [&ide = ide](const QString& prompt) -> std::optional<QString> {
        bool ok = false;
        const QString typed = QInputDialog::getText(ide.window(), QStringLiteral("Go to Line Number"), prompt,
                                                    QLineEdit::Normal, QStringLiteral("1"), &ok);
        if (!ok)
            return std::nullopt;
        return typed;
    };
    // Acts only while the dialog is open, as m_markedEditor is set just then: marks the matches of
    // the live text and shows their count.
    connect(m_dlg, &TSearchDlg::liveSearchChanged, this, [this] {
        if (m_markedEditor)
            m_dlg->SetMatchCount(MarkMatches(m_markedEditor, m_dlg->LiveSearchText(), m_dlg->LiveOptions(), m_dlg->LiveWrap()));
    });
    m_resultsWindow->onJump = [this](int k) { JumpToMatch(k); };
    m_resultsWindow->onFocusBack = [this] { focusEditor(); };

    // Menu item and toolbar button of each command share one handler.
    for (const char* name : {commands::FindItem, commands::FindBtn})
        ide.onCommand(QLatin1String(name), [this] { FindItemClick(); });
    for (const char* name : {commands::Replace, commands::ReplaceBtn})
        ide.onCommand(QLatin1String(name), [this] { ReplaceItemClick(); });
    ide.onCommand(QLatin1String(commands::Findnext1), [this] { FindNextClick(); });
    ide.onCommand(QLatin1String(commands::Gotoline1), [this] { GotoLineClick(); });
    ide.onCommand(QLatin1String(commands::ShowFoundListItem), [this] { ShowResults(); });
    m_findInFiles = new TFindInFilesController(ide);

    // Settings are read at the ReadSettings startup step and written at the AfterDiverse stage.
    ide.onStartup(host::IdeServices::StartupStep::ReadSettings, [this, &ide = ide] { ReadSettings(ide.MainIni()); });
    ide.onWriteSettings(host::IdeServices::SettingsStage::AfterDiverse, [this](TIniEditor& ini) { WriteSettings(ini); });
    // At each button update: whether the dialog has a search text, and whether the found list item
    // is usable.
    ide.onUpdateButtons([this](ButtonInput& in) {
        in.findHasText = !m_dlg->SearchText().isEmpty();
        updateFoundListItem();
    });
}

void TSearchController::ReadSettings(const TIniEditor& ini)
{
    // Wrap defaults to on when the key is missing.
    m_dlg->SetWrap(ini.ReadBool(kEditor, QStringLiteral("SearchWrap"), true));
    m_dlg->SetHistories(ReadHistory(ini, kFind), ReadHistory(ini, kReplace));
    // Read with the other settings: a start with a file on the command line skips the last steps,
    // and the place written at the end must not be a default one then.
    m_resultsWindow->ReadPlacement(ini);
}

void TSearchController::WriteSettings(TIniEditor& ini) const
{
    ini.WriteBool(kEditor, QStringLiteral("SearchWrap"), m_dlg->Wrap());
    WriteHistory(ini, kFind, m_dlg->FindHistory());
    WriteHistory(ini, kReplace, m_dlg->ReplaceHistory());
    m_resultsWindow->WritePlacement(ini);
}

QsciScintilla* TSearchController::editor() const
{
    // Null when no editor is open; every command below then does nothing.
    return m_ide.editors().HaveEditor() ? m_ide.editors().CurrentEditor() : nullptr;
}

void TSearchController::updateFoundListItem()
{
    // Enabled only with stored results, a current editor and at least one page.
    if (QAction* item = m_ide.action(QLatin1String(commands::ShowFoundListItem)))
        item->setEnabled(!m_results.Empty() && m_ide.editors().CurrentEditor() && m_ide.CurrentPageControl()->count() > 0);
}

// ---- Find, Replace, Find next ---------------------------------------------------------------

void TSearchController::openDialog(bool replace)
{
    QsciScintilla* ed = editor();
    if (!ed)
        return;
    ProposalInput in;
    in.replace = replace;
    in.selectedText = ed->selectedText();
    if (auto* source = m_ide.editors().CurrentEditor())
        in.wordAtCaret = source->wordAtCaret();
    in.previousText = m_dlg->SearchText();
    in.options = m_dlg->Options();
    m_dlg->Prepare(ProposeSearch(in));
    // The page's matches are marked while the dialog is open, and only then.
    m_markedEditor = ed;
    const int answer = m_dlg->exec();
    // Marks are cleared on every answer, and the reset pointer makes later live changes mark
    // nothing.
    ClearMatchMarks(m_markedEditor);
    m_markedEditor = nullptr;
    if (answer != QDialog::Accepted)
        return;
    if (replace)
        runReplace();
    else
        runFind();
    // Buttons are updated after the search text may have changed.
    m_ide.UpdateButtons();
}

void TSearchController::FindItemClick() { openDialog(false); }
void TSearchController::ReplaceItemClick() { openDialog(true); }

void TSearchController::runFind()
{
    const QString text = withoutLeadingBreak(m_dlg->SearchText());
    if (text.isEmpty())
        return;
    // Replace-all is cleared in the kept options, so Find next never replaces.
    m_lastOptions = with(m_dlg->Options(), ssoReplaceAll, false);
    if (m_dlg->AllFiles())
        searchAcrossPages(text);
    else
        findWithWrap(text, m_lastOptions);
}

void TSearchController::FindNextClick()
{
    const QString text = withoutLeadingBreak(m_dlg->SearchText());
    if (!editor() || text.isEmpty())
        return;
    // Find next uses the dialog's last text without opening it, with options derived from the last
    // find or replace.
    findWithWrap(text, findNextOptions(m_lastOptions));
}

void TSearchController::findWithWrap(const QString& text, SearchOptions options)
{
    QsciScintilla* ed = editor();
    // A match ends it at once, without beep or box.
    if (!ed || SearchReplace(ed, text, QString(), options).found > 0)
        return;
    m_ide.Beep();
    // Wrap off: a plain "not found" box, nothing more.
    if (!m_dlg->Wrap()) {
        tell(notFoundText(text), false);
        return;
    }
    // The box asks "Abort?": Retry searches again from the other end, Ok stops.
    if (tell(notFoundText(text) + QStringLiteral("\r\nAbort?"), true) != QMessageBox::Retry)
        return;
    // From the other end: the very end of the text backwards, so that the last line counts too.
    if (has(options, ssoBackwards))
        ed->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    else
        ed->setCursorPosition(0, 0);
    // A second miss beeps again and shows the plain box.
    if (SearchReplace(ed, text, QString(), options).found == 0)
        notFound(text, true);
}

void TSearchController::notFound(const QString& text, bool beep)
{
    if (beep)
        m_ide.Beep();
    tell(notFoundText(text), false);
}

void TSearchController::runReplace()
{
    const QString text = withoutLeadingBreak(m_dlg->SearchText());
    QsciScintilla* ed = editor();
    if (text.isEmpty() || !ed)
        return;
    const SearchOptions options = m_dlg->Options();
    m_lastOptions = options;
    const QString replacement = m_dlg->ReplaceText();
    // prompt decides the starting mode and whether a miss beeps.
    const bool prompt = has(options, ssoPrompt);
    int found = 0;
    if (m_dlg->AllFiles()) {
        // Replacing across pages always starts in the AcrossFiles mode.
        m_mode = PromptMode::AcrossFiles;
        found = replaceAcrossPages(text, replacement, options);
    } else {
        // One page: OneFile when not prompting or replacing all, Single when asking match by
        // match; confirm may change it after each answer.
        m_mode = (!prompt || has(options, ssoReplaceAll)) ? PromptMode::OneFile : PromptMode::Single;
        found = replaceIn(ed, text, replacement, options);
    }
    // No match at all: the box, with a beep only when no prompt was asked for.
    if (found == 0)
        notFound(text, !prompt);
}

// Every match goes through confirm before it is replaced; the result is the number of matches
// found.
int TSearchController::replaceIn(QsciScintilla* ed, const QString& text, const QString& replacement, SearchOptions options)
{
    return SearchReplace(ed, text, replacement, options,
                         [this, ed](const QString& found, const QString& repl) { return confirm(ed, found, repl); })
        .found;
}

// Places the question next to the caret: caret pixel point, line height and viewport size give a
// point in the viewport, mapped to global coordinates.
ReplaceAction TSearchController::confirm(QsciScintilla* ed, const QString& found, const QString& replacement)
{
    // Scintilla positions are byte offsets; the caret's x and y and its line come from it.
    const long pos = ed->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const QPoint caret(int(ed->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                       int(ed->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)));
    const int line = int(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    const int lineHeight = int(ed->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    const QPoint place = ed->viewport()->mapToGlobal(PromptBoxPlace(caret, lineHeight, ed->viewport()->size()));
    // AnswerPrompt turns the button into an action and the next mode; the mode is kept for the
    // following matches of this replace.
    const PromptOutcome outcome = AnswerPrompt(m_mode, askReplace(m_mode, PromptQuestion(found, replacement), place));
    m_mode = outcome.mode;
    return outcome.action;
}

// ---- Go to line -----------------------------------------------------------------------------

void TSearchController::GotoLineClick()
{
    // Without an editor there is nothing to ask.
    QsciScintilla* ed = editor();
    if (!ed)
        return;
    // The empty line after a final line break is no line of the file.
    int lines = ed->lines();
    // E.g. "a\nb\n" gives lines() 3 with an empty last line, so 2 lines are offered; a single
    // empty line stays 1.
    if (lines > 1 && ed->lineLength(lines - 1) == 0)
        --lines;
    // Cancel returns without moving the caret or focusing.
    const std::optional<QString> typed = askLine(GotoLinePrompt(lines));
    if (!typed)
        return;
    // GotoLineTarget gives a 1-based line or nothing for input it rejects; then the caret stays
    // where it was.
    if (const std::optional<int> line = GotoLineTarget(*typed, lines)) {
        ed->setCursorPosition(*line - 1, 0);
        ed->ensureLineVisible(*line - 1);
    }
    // Focus goes back to the editor whether the input was used or not.
    ed->setFocus();
}
