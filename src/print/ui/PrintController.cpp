/*
 * Runs the print, preview and page setup commands against a hidden copy of the current editor held
 * by the preview dialog. Each command first asks the host for the current editor and only beeps
 * when there is none. prepareCopy fills the hidden editor with text, font, colours and selection,
 * sets the macro values and attaches it to the engine, whose layout is invalidated after each
 * change. Printing asks for a range through askPrintRange; preview runs the dialog modally and
 * keeps its size; page setup edits the engine's setup in a dialog built on first use.
 */
#include "print/ui/PrintController.h"

#include "commands/CommandIds.h"
#include "kit/TIniEditor.h"
#include "kit/TextCodec.h"
#include "print/ui/TPageSetupDlg.h"
#include "print/ui/PrintDevice.h"
#include "print/ui/TPrintPreviewDlg.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qscilexer.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QToolButton>

using namespace print;

PrintController::PrintController(QWidget* mainWindow, PrintHost host)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_host(std::move(host))
{
    // Built at once because it owns the engine that every command uses.
    m_preview = new TPrintPreviewDlg(mainWindow);
    // The page setup dialog is built when it is first asked for: the start does not wait for it.
    askPrintRange = [this](int pages, bool sel) { return runPrintDialog(pages, sel); };
}

PrintController::~PrintController() = default;

TPrintEngine& PrintController::engine() { return m_preview->engine(); }

TPageSetupDlg* PrintController::pageSetupDialog()
{
    if (!m_pageSetup)
        m_pageSetup = new TPageSetupDlg(m_mainWindow);
    return m_pageSetup;
}

void PrintController::connectCommands(QObject* root)
{
    const struct {
        const char* name;
        void (PrintController::*slot)();
    } commands[] = {{commands::PrintItem, &PrintController::PrintItemClick},
                    {commands::PrintBtn, &PrintController::PrintItemClick},
                    {commands::PreviewBtn, &PrintController::PreviewBtnClick},
                    {commands::PageSetupBtn, &PrintController::PageSetupBtnClick}};
    for (const auto& c : commands) {
        const QString name = QLatin1String(c.name);
        // Actions and buttons carrying the command name are both wired. A tool button with a
        // default action is skipped and left to that action.
        for (QAction* a : root->findChildren<QAction*>(name))
            connect(a, &QAction::triggered, this, c.slot);
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>(name))
            if (auto* tool = qobject_cast<QToolButton*>(b); !tool || !tool->defaultAction())
                connect(b, &QAbstractButton::clicked, this, c.slot);
    }
}

void PrintController::LoadSettings(const TIniEditor& ini)
{
    loadPrintSetup(ini, engine().setup());
    // New settings can change margins, fonts and bands, so the cached layout is dropped.
    engine().invalidateLayout();
}

Result PrintController::SaveSettings(TIniEditor& ini)
{
    // The page setup dialog keeps the printer font size in the setup as it changes.
    return savePrintSetup(ini, engine().setup());
}

void PrintController::DetachEditor() { engine().AttachEditor(nullptr); }

bool PrintController::prepareCopy(QsciScintilla* current, const QString& fileName, bool fromDisk)
{
    // The preview dialog's hidden editor is reused; each call clears and refills it.
    QsciScintilla* hidden = m_preview->Editor();
    QString text;
    // Preview reads the file from disk, so unsaved edits do not appear; printing takes the
    // editor's current text.
    if (fromDisk) {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly)) {
            QMessageBox::critical(m_mainWindow, QApplication::applicationName(),
                                  QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
            return false;
        }
        text = kit::decodeText(f.readAll()).text;
    } else {
        text = current->text();
    }
    hidden->clear();
    QsciLexer* lexer = current->lexer();
    // The lexer's default font is used when there is a lexer, otherwise the editor's own font.
    QFont font = lexer ? lexer->defaultFont() : current->font();
    const int prnSize = engine().setup().prnFontSize;
    // A printer font size of 5 or below keeps the editor's size.
    if (prnSize > 5)
        font.setPointSize(prnSize);
    hidden->setFont(font);
    QColor textColor = lexer ? lexer->defaultColor() : current->color();
    QColor paper = lexer ? lexer->defaultPaper() : current->paper();
    // Counts as read-only only for an existing file read from disk that cannot be written; the
    // host may then replace both colours.
    const bool readOnly = fromDisk && QFileInfo::exists(fileName) && !QFileInfo(fileName).isWritable();
    if (readOnly && m_host.readOnlyColors)
        m_host.readOnlyColors(&textColor, &paper);
    hidden->setColor(textColor);
    hidden->setPaper(paper);
    hidden->setTabWidth(current->tabWidth());
    hidden->setText(text);

    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    current->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // The editor's selection is copied so a selection-only print has it; without one the caret
    // goes to the start.
    if (current->hasSelectedText() && lineFrom >= 0)
        hidden->setSelection(lineFrom, indexFrom, lineTo, indexTo);
    else
        hidden->setCursorPosition(0, 0);

    const QString ext = QFileInfo(fileName).suffix().toUpper();
    TSynPasSyn* syn = m_host.highlighter ? m_host.highlighter() : nullptr;
    // Pascal highlighting is used only for these extensions, compared in upper case; for example,
    // "unit.pas" gives PAS.
    const bool pascal = ext == QLatin1String("PAS") || ext == QLatin1String("PPAS") || ext == QLatin1String("INC");
    // The print highlighter wraps the host's highlighter and is rebuilt only when the host returns
    // a different object, or null.
    if (syn != m_highlighterSource) {
        m_highlighter = syn ? std::make_unique<PasPrintHighlighter>(syn) : nullptr;
        m_highlighterSource = syn;
    }
    TPrintEngine& e = engine();
    e.AttachEditor(hidden, pascal ? m_highlighter.get() : nullptr);
    e.SetFont(font, textColor);
    const QFileInfo info(fileName);
    e.Title = info.fileName();
    e.Project = m_host.projectName ? m_host.projectName() : QString();
    // The path macro is the absolute directory in native form followed by a separator.
    e.FilePath = QDir::toNativeSeparators(info.absolutePath()) + QDir::separator();
    // A missing callback and an empty revision both give "0.00.00".
    e.CompRev = m_host.compilerRevision ? m_host.compilerRevision() : QStringLiteral("0.00.00");
    if (e.CompRev.isEmpty())
        e.CompRev = QStringLiteral("0.00.00");
    e.invalidateLayout();
    return true;
}

PrintChoice PrintController::runPrintDialog(int pageCount, bool hasSelection)
{
    QPrinter& printer = m_preview->printer();
    QPrintDialog dialog(&printer, m_mainWindow);
    // Printing to a file is always offered. The selection option appears only when there is a
    // selection, and the page range only for two or more pages, preset to the whole document (for
    // example 1 to 7).
    QPrintDialog::PrintDialogOptions options = QPrintDialog::PrintToFile;
    if (hasSelection)
        options |= QPrintDialog::PrintSelection;
    if (pageCount >= 2) {
        options |= QPrintDialog::PrintPageRange;
        dialog.setMinMax(1, pageCount);
        dialog.setFromTo(1, pageCount);
    }
    dialog.setOptions(options);
    // Preselects the selection when there is one, so the dialog's default prints it.
    printer.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    switch (printer.printRange()) {
    case QPrinter::Selection: return {PrintChoice::Selection};
    case QPrinter::PageRange: return {PrintChoice::PageRange, printer.fromPage(), printer.toPage()};
    // Any other range the dialog returns is printed as all pages.
    default: return {PrintChoice::AllPages};
    }
}

QsciScintilla* PrintController::editorOrBeep() const
{
    QsciScintilla* current = m_host.currentEditor ? m_host.currentEditor() : nullptr;
    if (!current)
        QApplication::beep();
    return current;
}

QString PrintController::currentFileName() const
{
    return m_host.currentFileName ? m_host.currentFileName() : QString();
}

void PrintController::focusEditor(QsciScintilla* editor)
{
    if (editor)
        editor->setFocus();
}

void PrintController::PrintItemClick()
{
    QsciScintilla* current = editorOrBeep();
    if (!current)
        return;
    const QString fileName = currentFileName();
    // Files whose name starts with NONAME, in any case, are skipped with no message.
    if (QFileInfo(fileName).fileName().startsWith(QLatin1String("NONAME"), Qt::CaseInsensitive))
        return;
    TPrintEngine& e = engine();
    // Selected-only is cleared before pages are counted, so the dialog receives the full page
    // count.
    e.SetSelectedOnly(false);
    if (!prepareCopy(current, fileName, false))
        return;
    // An unusable printer is handed to the engine as null.
    e.setPrinter(print::printerUsable(&m_preview->printer()) ? &m_preview->printer() : nullptr);
    const PrintChoice choice = askPrintRange(e.CountPages(), current->hasSelectedText());
    bool ok = true;
    switch (choice.kind) {
    case PrintChoice::Cancel:
        return;
    case PrintChoice::AllPages:
        e.SetSelectedOnly(false);
        ok = e.PrintPages(m_preview->printer(), 1, -1);
        break;
    case PrintChoice::PageRange:
        e.SetSelectedOnly(false);
        ok = e.PrintPages(m_preview->printer(), choice.from, choice.to);
        break;
    case PrintChoice::Selection:
        // Selected-only is switched on for this choice alone; the other choices clear it before
        // printing.
        e.SetSelectedOnly(true);
        ok = e.PrintPages(m_preview->printer(), 1, -1);
        break;
    }
    if (!ok)
        QMessageBox::warning(m_mainWindow, QApplication::applicationName(),
                             QStringLiteral("The printer could not start the print job."));
    focusEditor(current);
}

void PrintController::PreviewBtnClick()
{
    QsciScintilla* current = editorOrBeep();
    if (!current)
        return;
    const QString fileName = currentFileName();
    if (!prepareCopy(current, fileName, true))
        return;
    // The host's read-only check mark follows whether the file exists on disk and cannot be
    // written.
    if (m_host.setReadOnlyChecked)
        m_host.setReadOnlyChecked(QFileInfo::exists(fileName) && !QFileInfo(fileName).isWritable());
    PrintSetup& setup = engine().setup();
    m_preview->placeOnScreen(setup.previewSize);
    m_preview->exec();
    // A maximised window is remembered at its full size: it opens filling the screen again.
    setup.previewSize = m_preview->size();
    focusEditor(current);
}

void PrintController::PageSetupBtnClick()
{
    QsciScintilla* current = editorOrBeep();
    if (!current)
        return;
    TPageSetupDlg* dialog = pageSetupDialog();
    // The dialog reloads from the setup on every run, so a cancel discards its edits; only Apply
    // writes them back, and the layout is then reset.
    dialog->LoadFrom(&engine().setup());
    if (dialog->exec() == QDialog::Accepted) {
        dialog->Apply();
        engine().invalidateLayout();
    }
    focusEditor(current);
}
