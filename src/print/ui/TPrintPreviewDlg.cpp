/*
 * Builds the print preview dialog: a tool bar of page, zoom, selection and print buttons, the
 * preview view drawn from the dialog's own engine, and a status bar showing the hovered button's
 * hint and the current page. Buttons are made by addButton and then looked up again by object name
 * to connect them, so the names passed to both must match. Each show that the program itself
 * triggers resets the engine to the usable printer and whole-page mode, refreshes the selection
 * button and the print hint, and recomputes the view. Printing always goes through printRange,
 * from either the current-page button or the printer dialog opened by printCmdClick.
 */
#include "print/ui/TPrintPreviewDlg.h"

#include "print/PreviewPlace.h"
#include "print/ui/PrintDevice.h"
#include "print/ui/PrintHints.h"
#include "print/ui/PrintPreviewView.h"

#include <Qsci/qsciscintilla.h>

#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using print::setHint;

TPrintPreviewDlg::TPrintPreviewDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrintPreviewDlg"));
    setWindowTitle(QStringLiteral("Nordax QUARN Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_editor = new QsciScintilla(this);
    m_editor->setObjectName(QStringLiteral("Editor"));
    // The editor is never shown here; it is only reached through Editor().
    m_editor->hide();

    // A tool bar, so that on a narrow screen the buttons that do not fit go to its overflow
    // menu instead of making the window wider than the screen.
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_toolBar->setFloatable(false);
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The view reads its pages from this dialog's engine member rather than one of its own.
    m_view = new PrintPreviewView(&m_engine, this);

    addButton("FirstPageBtn", "goto first page|goto first page", QStyle::SP_MediaSkipBackward, "First");
    addButton("PrevPageBtn", "goto previous page|goto previous page", QStyle::SP_MediaSeekBackward, "Previous");
    addButton("NextPageBtn", "goto next page|goto next page", QStyle::SP_MediaSeekForward, "Next");
    addButton("LastPageBtn", "goto last page|goto last page", QStyle::SP_MediaSkipForward, "Last");
    m_toolBar->addSeparator();
    addButton("ZoomOutBtn", "zoom out|zoom out", QStyle::SP_ArrowDown, "Zoom out");
    addButton("ZoomFullBtn", "zoom full|zoom full", QStyle::SP_TitleBarMaxButton, "Whole page");
    addButton("ZoomInBtn", "zoom in|zoom in", QStyle::SP_ArrowUp, "Zoom in");
    m_toolBar->addSeparator();
    // These two are kept for showEvent, which enables one and checks the other on every opening.
    m_nonSelect = addButton("NonSelectPrintBtn", "show entire pages|show entire pages", QStyle::SP_FileIcon, "Entire pages");
    m_select = addButton("SelectPrintBtn", "show selection only|show selection only", QStyle::SP_FileDialogDetailedView, "Selection");
    for (QToolButton* b : {m_nonSelect, m_select})
        b->setCheckable(true);
    // The exclusive group makes the pair behave like radio buttons, so checking one unchecks the
    // other.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_nonSelect);
    group->addButton(m_select);
    m_toolBar->addSeparator();
    addButton("CurPageBtn", "print current page|print current page", QStyle::SP_DialogSaveButton, "Print page");
    m_printCmd = addButton("PrintCmd", "open printer dialog|open printer dialog", QStyle::SP_DialogOkButton, "Print...");
    // An expanding spacer pushes the Close button to the far end of the tool bar.
    auto* stretch = new QWidget(m_toolBar);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(stretch);
    addButton("CloseBtn", "Close preview|Close preview", QStyle::SP_DialogCloseButton, "Close");

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    m_hintPanel = new QLabel(status);
    m_hintPanel->setFixedWidth(400);
    m_pagePanel = new QLabel(status);
    m_pagePanel->setFixedWidth(100);
    status->addWidget(m_hintPanel);
    status->addWidget(m_pagePanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(status);

    // Finds a button by the object name addButton gave it; a name that matches none gives null,
    // and connecting a null sender makes no connection.
    const auto button = [this](const char* name) { return findChild<QToolButton*>(QLatin1String(name)); };
    connect(button("FirstPageBtn"), &QToolButton::clicked, this, [this] { showPage(1); });
    connect(button("PrevPageBtn"), &QToolButton::clicked, this, [this] { showPage(m_view->page() - 1); });
    connect(button("NextPageBtn"), &QToolButton::clicked, this, [this] { showPage(m_view->page() + 1); });
    connect(button("LastPageBtn"), &QToolButton::clicked, this, [this] { showPage(m_view->pageCount()); });
    // Each step changes the scale by a quarter of its current value in integer arithmetic: 100
    // becomes 75 on zoom out and 125 on zoom in.
    connect(button("ZoomOutBtn"), &QToolButton::clicked, this,
            [this] { m_view->setScalePercent(m_view->scalePercent() - m_view->scalePercent() / 4); });
    connect(button("ZoomInBtn"), &QToolButton::clicked, this,
            [this] { m_view->setScalePercent(m_view->scalePercent() + m_view->scalePercent() / 4); });
    connect(button("ZoomFullBtn"), &QToolButton::clicked, this,
            [this] { m_view->setScaleMode(PrintPreviewView::WholePage); });
    connect(m_nonSelect, &QToolButton::clicked, this, [this] { selectShow(false); });
    connect(m_select, &QToolButton::clicked, this, [this] { selectShow(true); });
    // The current page is printed as a range that starts and ends on it.
    connect(button("CurPageBtn"), &QToolButton::clicked, this,
            [this] { printRange(m_view->page(), m_view->page()); });
    connect(m_printCmd, &QToolButton::clicked, this, &TPrintPreviewDlg::printCmdClick);
    connect(button("CloseBtn"), &QToolButton::clicked, this, &QDialog::accept);
    // Keeps the page panel in step with the view after any page change, including ones made by the
    // view itself.
    connect(m_view, &PrintPreviewView::pageChanged, this,
            [this](int page) { m_pagePanel->setText(QStringLiteral(" Page: %1").arg(page)); });
    buildPopupMenu();
}

QToolButton* TPrintPreviewDlg::addButton(const QString& name, const QString& hint,
                                         QStyle::StandardPixmap icon, const QString& text)
{
    auto* b = new QToolButton(m_toolBar);
    b->setObjectName(name);
    b->setText(text);
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    setHint(b, hint);
    m_toolBar->addWidget(b);
    return b;
}

void TPrintPreviewDlg::placeOnScreen(QSize remembered)
{
    // The parent's screen is preferred so the preview opens where the main window is; without a
    // screen at all a 1024 by 768 area is assumed.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = print::previewWindowSize(remembered, available.size());
    resize(size);
    // Centres a rectangle of the final size on the available area: for a 1600 by 900 window on a
    // 1920 by 1040 area at the origin, the top-left lands at (160, 70).
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

void TPrintPreviewDlg::buildPopupMenu()
{
    // The menu is built once, owned by the dialog, and popped up again on every right click.
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Whole page"), this, [this] { m_view->setScaleMode(PrintPreviewView::WholePage); });
    menu->addAction(QStringLiteral("Page width"), this, [this] { m_view->setScaleMode(PrintPreviewView::PageWidth); });
    menu->addSeparator();
    for (int percent : {25, 50, 100, 200, 400})
        menu->addAction(QStringLiteral("%1%").arg(percent), this, [this, percent] { m_view->setScalePercent(percent); });
    // With a custom policy the view emits customContextMenuRequested with a position in its own
    // coordinates, hence mapToGlobal before popping up.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(m_view->mapToGlobal(pos)); });
}

void TPrintPreviewDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shows coming from the window system, such as restoring a minimised window, keep the current
    // state; only a show the program asks for resets it.
    if (e->spontaneous())
        return;
    // This first call to printer() creates it; the engine gets null when it is not usable.
    m_engine.setPrinter(print::printerUsable(&printer()) ? &printer() : nullptr);
    m_engine.SetSelectedOnly(false);
    m_nonSelect->setChecked(true);
    // Selection-only preview is offered only while the engine reports a selection in the editor.
    m_select->setEnabled(m_engine.editorHasSelection());
    // Without a printer name the print button keeps whatever hint it already had.
    if (print::printerUsable(&printer()) && !printer().printerName().isEmpty()) {
        const QString name = printer().printerName();
        setHint(m_printCmd, QStringLiteral("Print (") + name + QStringLiteral(")|Print the document on ") + name);
    }
    m_view->recompute();
    m_pagePanel->setText(QStringLiteral(" Page: %1").arg(m_view->page()));
}

bool TPrintPreviewDlg::event(QEvent* e)
{
    // Status tips from hovered children propagate up to the dialog; it shows them in its own panel
    // and returns true so they go no further.
    if (e->type() == QEvent::StatusTip) {
        m_hintPanel->setText(QStringLiteral("  ") + static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

void TPrintPreviewDlg::showPage(int page) { m_view->setPage(page); }

void TPrintPreviewDlg::selectShow(bool selectionOnly)
{
    // Choosing the mode already in force does nothing, which avoids an unneeded recompute.
    if (m_engine.SelectedOnly() == selectionOnly)
        return;
    m_engine.SetSelectedOnly(selectionOnly);
    m_view->recompute();
}

bool TPrintPreviewDlg::printRange(int first, int last)
{
    const bool ok = m_engine.PrintPages(printer(), first, last);
    // This runs before the result is checked, so the preview is restored whether or not the job
    // started.
    m_view->relayout(); // the job laid the pages out for the printer
    if (ok)
        return true;
    QMessageBox::warning(this, windowTitle(), QStringLiteral("The printer could not start the print job."));
    return false;
}

void TPrintPreviewDlg::printCmdClick()
{
    const int count = m_engine.CountPages();
    QPrintDialog dialog(&printer(), this);
    QPrintDialog::PrintDialogOptions options = QPrintDialog::PrintToFile;
    // A page range is offered only with two or more pages; for one page the dialog prints
    // everything.
    if (count >= 2) {
        options |= QPrintDialog::PrintPageRange;
        dialog.setMinMax(1, count);
        dialog.setFromTo(1, count);
    }
    dialog.setOptions(options);
    // Resetting to all pages keeps a range chosen last time from being preselected.
    printer().setPrintRange(QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Any choice other than a page range is passed as first 1, last -1; the warning for a failed
    // job comes from printRange itself.
    if (printer().printRange() == QPrinter::PageRange)
        printRange(printer().fromPage(), printer().toPage());
    else
        printRange(1, -1);
}
