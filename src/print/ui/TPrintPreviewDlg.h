#pragma once
// The print preview: owns the one print engine and the hidden editor the print and preview
// commands copy the current file into, so printing never touches the user's editor.
#include "print/ui/TPrintEngine.h"

#include <QDialog>
#include <QPrinter>
#include <QStyle>
#include <memory>

class QLabel;
class QToolBar;
class QToolButton;
class QsciScintilla;
class PrintPreviewView;

class TPrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPreviewDlg(QWidget* parent = nullptr);

    TPrintEngine& engine() { return m_engine; }
    QsciScintilla* Editor() const { return m_editor; }
    // Built on first use: setting up a printer asks the print system, which the start need not wait for.
    QPrinter& printer()
    {
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_printer;
    }
    PrintPreviewView* view() const { return m_view; }

    // Sizes the window for the screen it opens on: the user's last size when there is one
    // (empty: none yet), else most of the screen; centred on that screen.
    void placeOnScreen(QSize remembered);

    // Prints with the dialog's printer, reporting a printer that cannot start.
    bool printRange(int first, int last);

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    QToolButton* addButton(const QString& name, const QString& hint, QStyle::StandardPixmap icon,
                           const QString& text);
    void buildPopupMenu();
    void showPage(int page);
    void selectShow(bool selectionOnly);
    void printCmdClick();

    TPrintEngine m_engine;
    QsciScintilla* m_editor = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    PrintPreviewView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolButton* m_nonSelect = nullptr;
    QToolButton* m_select = nullptr;
    QToolButton* m_printCmd = nullptr;
    QLabel* m_hintPanel = nullptr;
    QLabel* m_pagePanel = nullptr;
};
