#pragma once
// The "Plotter" view: the curves of the lines of numbers the board prints, over the last samples,
// scaled to what they hold, with a legend naming each curve in its colour.
#include "serial/PlotSeries.h"

#include <QWidget>

namespace serial {

class TSerialPlotter : public QWidget {
    Q_OBJECT
public:
    explicit TSerialPlotter(const PlotSeries& series, QWidget* parent = nullptr);

    static QColor curveColor(int index);
    QSize sizeHint() const override { return {480, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PlotSeries& m_series;
};

} // namespace serial
