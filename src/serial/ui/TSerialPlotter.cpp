/*
 * Draws the curves of a PlotSeries. It first sizes a left margin for the range labels and a legend
 * strip on top, then maps each point's sample number and value into the plot rectangle. The widget
 * holds only a reference to the series, so the series must outlive it. Each repaint reads the
 * series' current range, first sample and curves afresh.
 */
#include "serial/ui/TSerialPlotter.h"

#include <QPainter>
#include <QPainterPath>
#include <iterator>

namespace serial {

TSerialPlotter::TSerialPlotter(const PlotSeries& series, QWidget* parent) : QWidget(parent), m_series(series)
{
    setObjectName(QStringLiteral("SerialPlot"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumHeight(120);
}

// Colours repeat every eight curves, so for a non-negative index, index 9 gets the same colour as
// index 1.
QColor TSerialPlotter::curveColor(int index)
{
    static const QColor colors[] = {QColor(32, 74, 135), QColor(204, 0, 0), QColor(78, 154, 6), QColor(206, 92, 0),
                                    QColor(117, 80, 123), QColor(196, 160, 0), QColor(6, 152, 154), QColor(85, 87, 83)};
    return colors[index % int(std::size(colors))];
}

void TSerialPlotter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = p.fontMetrics();
    const PlotRange range = m_series.range();
    const QString highText = QString::number(range.high, 'g', 6);
    const QString lowText = QString::number(range.low, 'g', 6);
    // The left margin is the wider of the high and low labels plus an 8 px gap, so both labels fit
    // right-aligned beside the plot.
    const int left = qMax(fm.horizontalAdvance(highText), fm.horizontalAdvance(lowText)) + 8;
    const int legendHeight = fm.height() + 6;
    // For a 480×240 widget with a 16 px font height: legendHeight is 22, the plot top is 26, its
    // height is 240−22−12 = 206 and its bottom is 232, leaving 8 px below.
    const QRectF plot(left, legendHeight + 4, width() - left - 8, height() - legendHeight - 12);
    // A widget too small to draw in gets nothing painted, not even the legend or the placeholder.
    if (plot.width() < 10 || plot.height() < 10)
        return;

    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(plot);
    p.setPen(palette().color(QPalette::Text));
    // Each range label is centred vertically on the top or bottom edge of the plot.
    p.drawText(QRectF(0, plot.top() - fm.height() / 2.0, left - 4, fm.height()), Qt::AlignRight, highText);
    p.drawText(QRectF(0, plot.bottom() - fm.height() / 2.0, left - 4, fm.height()), Qt::AlignRight, lowText);

    const qint64 first = m_series.firstSample();
    // This is the distance from the first sample to the last slot of a full window. With
    // maxSamples 100 the span is 99, and sample first+99 lands on the right edge. The floor of 1
    // keeps the division defined when maxSamples is 1 or less.
    const double span = qMax(1, m_series.maxSamples() - 1);
    // From here on, this local shadows QWidget::height() for the rest of the function, including
    // inside the lambda.
    const double height = range.high - range.low;
    // With low 0, high 50, plot bottom 232 and height 206, a value of 25 maps to y = 232 − 103 =
    // 129.
    auto at = [&](const PlotPoint& pt) {
        return QPointF(plot.left() + double(pt.sample - first) * plot.width() / span,
                       plot.bottom() - (pt.value - range.low) * plot.height() / height);
    };
    const QList<PlotCurve>& curves = m_series.curves();
    int legendX = left;
    for (int i = 0; i < curves.size(); ++i) {
        const QColor color = curveColor(i);
        QPainterPath path;
        // The first point opens the path with moveTo and each later one extends it. An empty curve
        // draws no line but still gets its legend entry.
        bool started = false;
        for (const PlotPoint& pt : curves[i].points) {
            if (started)
                path.lineTo(at(pt));
            else
                path.moveTo(at(pt));
            started = true;
        }
        p.setPen(QPen(color, 1.5));
        p.drawPath(path);
        // Legend: a colour mark and the name, left to right above the plot.
        p.fillRect(QRectF(legendX, 3 + fm.height() / 2.0 - 2, 14, 4), color);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QPointF(legendX + 18, 3 + fm.ascent()), curves[i].name);
        // The next legend entry starts after the 18 px mark and gap, the name's width and 14 px of
        // spacing.
        legendX += 18 + fm.horizontalAdvance(curves[i].name) + 14;
    }
    // The usage hint is shown only when the series has no curves at all.
    if (curves.isEmpty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("Lines of numbers the board prints are drawn here\n"
                                                         "(\"12 34\", \"1,2,3\" or \"temp:21.5 hum:40\")."));
    }
}

} // namespace serial
