#pragma once
// Shows one page of the print engine as a white sheet with a shadow: whole page, page width
// or a percentage of the sheet's real size. In whole-page mode the vertical scroll bar steps
// through the pages.
#include <QAbstractScrollArea>

class TPrintEngine;

class PrintPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ScaleMode { WholePage, PageWidth, Percent };

    explicit PrintPreviewView(TPrintEngine* engine, QWidget* parent = nullptr);

    void recompute(); // lays out again and shows page 1
    void relayout();  // lays out again and keeps the page
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    void setPage(int page);

    ScaleMode scaleMode() const { return m_mode; }
    void setScaleMode(ScaleMode mode);
    int scalePercent() const { return m_percent; }
    void setScalePercent(int percent); // switches to percent mode

    // Screen pixels per printer dot in the current mode.
    double zoomFactor() const;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QSize sheetSize() const;
    void updateScrollBars();

    TPrintEngine* m_engine;
    ScaleMode m_mode = WholePage;
    int m_percent = 100;
    int m_page = 1;
    int m_pageCount = 1;
    bool m_syncing = false;
};
