#pragma once
// The "&Search" menu of the main window: Find, Replace, Find next, Go to line and the search
// across the open pages of the current slot with its results window; it owns "Find in files".
#include "search/GlobalSearch.h"
#include "search/ReplacePrompt.h"
#include "search/SearchOptions.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QsciScintilla;
class TDlgSearchRes;
namespace host {
class IdeServices;
}
class TIniEditor;
class TSearchDlg;
class TFindInFilesController;

class TSearchController : public QObject {
    Q_OBJECT
public:
    explicit TSearchController(host::IdeServices& ide);

    // Commands of the menu and the tool buttons.
    void FindItemClick();
    void ReplaceItemClick();
    void FindNextClick();
    void GotoLineClick();
    void ShowResults();
    // A click on line k of the results window.
    void JumpToMatch(int k);

    TSearchDlg* Dialog() const { return m_dlg; }
    TDlgSearchRes* ResultsWindow() const { return m_resultsWindow; }
    TFindInFilesController* FindInFiles() const { return m_findInFiles; }
    const search::GlobalSearchResults& Results() const { return m_results; }
    search::PromptMode Mode() const { return m_mode; }

    void ReadSettings(const TIniEditor& ini);
    void WriteSettings(TIniEditor& ini) const;

    // ---- questions to the user (tests answer them)
    // An information box; Retry is offered with `retry`. Answers the button pressed.
    std::function<QMessageBox::StandardButton(const QString& text, bool retry)> tell;
    // The replace confirmation with the buttons of `mode`, its box's top-left corner at `place`.
    std::function<search::PromptButton(search::PromptMode mode, const QString& question, QPoint place)> askReplace;
    // The line number typed, none when cancelled.
    std::function<std::optional<QString>(const QString& prompt)> askLine;

private:
    QsciScintilla* editor() const;
    void openDialog(bool replace);
    void runFind();
    void runReplace();
    // Searches the active page; when nothing is found, tells so, offering a retry from the other
    // end when "wrap" is on.
    void findWithWrap(const QString& text, search::SearchOptions options);
    void searchAcrossPages(const QString& text);
    int replaceAcrossPages(const QString& text, const QString& replacement, search::SearchOptions options);
    int replaceIn(QsciScintilla* ed, const QString& text, const QString& replacement, search::SearchOptions options);
    search::ReplaceAction confirm(QsciScintilla* ed, const QString& found, const QString& replacement);
    void notFound(const QString& text, bool beep);
    void focusEditor();
    void updateFoundListItem();

    host::IdeServices& m_ide;
    TFindInFilesController* m_findInFiles = nullptr;
    TSearchDlg* m_dlg;
    QPointer<QsciScintilla> m_markedEditor; // the page marked while the find dialog is open
    TDlgSearchRes* m_resultsWindow;
    search::GlobalSearchResults m_results;
    search::SearchOptions m_lastOptions = search::kInitialOptions;
    search::PromptMode m_mode = search::PromptMode::Cancelled;
};
