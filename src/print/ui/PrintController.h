#pragma once
// The File menu's print, preview and page setup commands. The main window supplies the
// current editor and file through PrintHost; the controller owns the preview dialog (with the
// one engine and its hidden editor) and the page setup dialog.
#include "kit/Result.h"
#include "print/PasPrintHighlighter.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <memory>

class QWidget;
class QsciScintilla;
class TIniEditor;
class TPageSetupDlg;
class TPrintEngine;
class TPrintPreviewDlg;
class TSynPasSyn;

struct PrintHost {
    std::function<QsciScintilla*()> currentEditor;   // null: no editor open
    std::function<QString()> currentFileName;        // full path of the current page's file
    std::function<QString()> projectName;            // of the current slot
    std::function<QString()> compilerRevision;       // "0.00.00" when none is recorded
    std::function<TSynPasSyn*()> highlighter;        // the one Pascal highlighter, may be null
    std::function<bool(QColor* text, QColor* paper)> readOnlyColors; // false: use the editor's
    std::function<void(bool)> setReadOnlyChecked;    // the "File read only" menu check mark
};

// What the print dialog returned.
struct PrintChoice {
    enum Kind { Cancel, AllPages, PageRange, Selection } kind = Cancel;
    int from = 1, to = -1;
};

class PrintController : public QObject {
    Q_OBJECT
public:
    PrintController(QWidget* mainWindow, PrintHost host);
    ~PrintController() override;

    // Connects the actions or buttons named "PrintItem", "PrintBtn", "PreviewBtn" and
    // "PageSetupBtn" below `root`.
    void connectCommands(QObject* root);

    void LoadSettings(const TIniEditor& ini);
    Result SaveSettings(TIniEditor& ini);
    void DetachEditor(); // before a slot's editors close

    TPrintEngine& engine();
    PrintHost& host() { return m_host; }
    TPrintPreviewDlg* previewDialog() const { return m_preview; }
    TPageSetupDlg* pageSetupDialog(); // built on first use

    // The print dialog step; tests replace it.
    std::function<PrintChoice(int pageCount, bool hasSelection)> askPrintRange;

public slots:
    void PrintItemClick();
    void PreviewBtnClick();
    void PageSetupBtnClick();

private:
    bool prepareCopy(QsciScintilla* current, const QString& fileName, bool fromDisk);
    PrintChoice runPrintDialog(int pageCount, bool hasSelection);
    QsciScintilla* editorOrBeep() const; // no editor: a beep and nothing else
    QString currentFileName() const;
    void focusEditor(QsciScintilla* editor);

    QWidget* m_mainWindow;
    PrintHost m_host;
    TPrintPreviewDlg* m_preview = nullptr; // children of the main window
    TPageSetupDlg* m_pageSetup = nullptr; // built on first use
    std::unique_ptr<print::PasPrintHighlighter> m_highlighter;
    TSynPasSyn* m_highlighterSource = nullptr;
};
