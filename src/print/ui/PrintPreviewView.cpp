/*
 * Draws one page of the print engine scaled into a scroll area. zoomFactor turns printer dots into
 * screen pixels for the current mode; sheetSize and updateScrollBars size the scroll ranges from
 * it; paintEvent sets up the painter so the engine can draw in dots. In whole-page mode the
 * vertical scroll bar holds the page number (range 1..page count) instead of a pixel offset, and
 * setPage, the wheel and bar movement keep it and m_page in step. recompute or relayout must run
 * after layout settings change, since only they fetch a new page count.
 */
#include "print/ui/PrintPreviewView.h"

#include "print/ui/TPrintEngine.h"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Grey gap in screen pixels around the sheet, used both for centring and for the scroll ranges.
constexpr int kBorder = 13;
// Offset of the shadow rectangle behind the sheet.
constexpr int kShadow = 4;
}

PrintPreviewView::PrintPreviewView(TPrintEngine* engine, QWidget* parent)
    : QAbstractScrollArea(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("PreviewControl"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PrintPreviewView::recompute()
{
    m_engine->PrepareLayout();
    // At least one page, so the clamp range 1..count in setPage stays valid for an empty document.
    m_pageCount = std::max(1, m_engine->CountPages());
    // Zeroing m_page makes setPage(1) count as a change, so pageChanged is emitted even if page 1
    // was already shown.
    m_page = 0;
    setPage(1);
}

void PrintPreviewView::relayout()
{
    m_engine->PrepareLayout();
    m_pageCount = std::max(1, m_engine->CountPages());
    // setPage clamps to the new count: on page 5 with the count dropping to 3, the view moves to
    // page 3 and emits pageChanged.
    setPage(m_page);
}

void PrintPreviewView::setPage(int page)
{
    page = std::clamp(page, 1, m_pageCount);
    const bool changed = page != m_page;
    m_page = page;
    // Runs even when the page is unchanged, because in whole-page mode the bar's value is the
    // page.
    updateScrollBars();
    viewport()->update();
    if (changed)
        emit pageChanged(m_page);
}

void PrintPreviewView::setScaleMode(ScaleMode mode)
{
    m_mode = mode;
    updateScrollBars();
    viewport()->update();
}

void PrintPreviewView::setScalePercent(int percent)
{
    // Out-of-range values are pulled into 5..1600, e.g. 3 becomes 5 and 2000 becomes 1600.
    m_percent = std::clamp(percent, 5, 1600);
    setScaleMode(Percent);
}

double PrintPreviewView::zoomFactor() const
{
    const print::PrinterInfo info = m_engine->printerInfo();
    // The sheet must fit inside the viewport less one border on each side.
    const QSize avail = viewport()->size() - QSize(2 * kBorder, 2 * kBorder);
    switch (m_mode) {
    case WholePage:
        // The smaller ratio makes both width and height fit; the 0.01 floor keeps the scale
        // positive when the viewport is smaller than the borders.
        return std::max(0.01, std::min(double(avail.width()) / info.paperWidth,
                                       double(avail.height()) / info.paperHeight));
    case PageWidth:
        return std::max(0.01, double(avail.width()) / info.paperWidth);
    case Percent:
        break;
    }
    // 100 percent shows the sheet at real size: dots / dpiX gives inches, times screen dpi gives
    // pixels. At 96 screen dpi and a 600 dpi printer that is 0.16.
    const double screenDpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    return m_percent / 100.0 * screenDpi / info.dpiX;
}

QSize PrintPreviewView::sheetSize() const
{
    const print::PrinterInfo info = m_engine->printerInfo();
    const double z = zoomFactor();
    return QSize(int(info.paperWidth * z), int(info.paperHeight * z));
}

void PrintPreviewView::updateScrollBars()
{
    // Setting ranges and values can call scrollContentsBy; the flag stops those calls from feeding
    // back into setPage.
    m_syncing = true;
    const QSize sheet = sheetSize() + QSize(2 * kBorder, 2 * kBorder);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, sheet.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    if (m_mode == WholePage) {
        verticalScrollBar()->setRange(1, m_pageCount);
        verticalScrollBar()->setPageStep(1);
        verticalScrollBar()->setValue(m_page);
    } else {
        // Pixel offset range: a sheet plus borders 1200 high in an 800 high view gives 0..400.
        verticalScrollBar()->setRange(0, std::max(0, sheet.height() - view.height()));
        verticalScrollBar()->setPageStep(view.height());
    }
    m_syncing = false;
}

void PrintPreviewView::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    // A bar move by the user in whole-page mode means a new page number.
    if (m_mode == WholePage && verticalScrollBar()->value() != m_page) {
        setPage(verticalScrollBar()->value());
        return;
    }
    viewport()->update();
}

void PrintPreviewView::wheelEvent(QWheelEvent* e)
{
    if (m_mode == WholePage) {
        // Scrolling down (negative y) goes to the next page; setPage clamps at the first and last
        // page.
        setPage(m_page + (e->angleDelta().y() < 0 ? 1 : -1));
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void PrintPreviewView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // In the fitting modes the zoom depends on the viewport size, so the ranges change with it.
    updateScrollBars();
}

void PrintPreviewView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QSize sheet = sheetSize();
    // Centred when the sheet fits or in whole-page mode, never closer than kBorder; otherwise
    // shifted by the horizontal scroll offset.
    const int dx = m_mode == WholePage || sheet.width() + 2 * kBorder <= viewport()->width()
        ? std::max(kBorder, (viewport()->width() - sheet.width()) / 2)
        : kBorder - horizontalScrollBar()->value();
    const int dy = m_mode == WholePage ? std::max(kBorder, (viewport()->height() - sheet.height()) / 2)
                                       : kBorder - verticalScrollBar()->value();
    const QRect sheetRect(QPoint(dx, dy), sheet);
    // The shadow is filled first so the sheet covers all of it except the offset strip.
    p.fillRect(sheetRect.translated(kShadow, kShadow), Qt::gray);
    p.fillRect(sheetRect, Qt::white);

    const print::PrinterInfo info = m_engine->printerInfo();
    const double z = zoomFactor();
    // Order matters: clip in screen pixels, move the origin to the sheet corner, scale to dots,
    // then shift by the printable-area offsets, because RenderPage draws from the printable area's
    // corner.
    p.setClipRect(sheetRect);
    p.translate(sheetRect.topLeft());
    p.scale(z, z);
    p.translate(info.leftOffset, info.topOffset);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    m_engine->RenderPage(p, m_page);
}
