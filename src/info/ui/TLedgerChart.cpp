/*
 * Paints an info::LedgerChart that was worked out elsewhere. setChart keeps a copy and schedules a
 * repaint, and paintEvent draws everything from that copy. paintEvent sizes the plot from the font
 * metrics, leaving a margin for the value labels on the left, a legend row above and build numbers
 * below. xAt and yAt map a build index and a value into that rectangle. Each series becomes one
 * path that breaks where a value is unknown, and its legend entry is placed to the right of the
 * previous one.
 */
#include "info/ui/TLedgerChart.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A fixed colour for each memory kind; a value outside the three cases falls through to black.
QColor colourOf(info::Memory m)
{
    switch (m) {
    case info::Memory::Flash:
        return QColor(0x1F, 0x5F, 0xBF);
    case info::Memory::Ram:
        return QColor(0x2E, 0x8B, 0x3E);
    case info::Memory::Eeprom:
        return QColor(0xD0, 0x7A, 0x00);
    }
    return Qt::black;
}

// Per cent values keep up to four significant digits and get a '%' sign, so 62.5 gives "62.5%".
// Byte values are truncated to a whole number, so 1023.9 gives "1023".
QString axisText(double v, bool percent)
{
    return percent ? QString::number(v, 'g', 4) + QLatin1Char('%') : QString::number(qint64(v));
}

} // namespace

TLedgerChart::TLedgerChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LedgerChart"));
    // The widget fills itself with the palette's Base colour before paintEvent runs, so the chart
    // needs no background pass of its own.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TLedgerChart::setChart(const info::LedgerChart& chart)
{
    // Stored by value; update() only schedules a repaint, and repeated calls are merged into one
    // paint.
    m_chart = chart;
    update();
}

void TLedgerChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    // The number of builds sets the x positions, and every series is read up to this many entries.
    const int n = int(m_chart.builds.size());
    // With no builds only the placeholder is drawn, so yAt and its division by m_chart.top are
    // never reached.
    if (n == 0) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("No builds recorded yet"));
        return;
    }

    // The left margin fits the top value's label plus 8 px. One text line plus 6 px is left above
    // for the legend, one line plus 8 px below for the build numbers, and 10 px on the right.
    const int left = fm.horizontalAdvance(axisText(m_chart.top, m_chart.percent)) + 8;
    const QRect plot(left, fm.height() + 6, width() - left - 10, height() - 2 * fm.height() - 14);
    // Below 20 px in either direction nothing but the background is painted.
    if (plot.width() < 20 || plot.height() < 20)
        return;
    // A single build sits in the middle. Otherwise builds are spread evenly from edge to edge:
    // with n = 5 and a width of 400, build 2 lands at left + 200.
    auto xAt = [&](int i) { return n == 1 ? plot.center().x() : plot.left() + plot.width() * double(i) / (n - 1); };
    // The value is taken as a share of top and clamped to 0..1.05, so an overshoot can rise at
    // most 5% above the frame. For example, with top = 100, v = 50 and a height of 200, y is
    // bottom − 100; negative values sit on the bottom edge.
    auto yAt = [&](double v) { return plot.bottom() - plot.height() * qBound(0.0, v / m_chart.top, 1.05); };

    // Axes with the top and half-way marks, and the first and last build under the axis.
    const QColor text = palette().color(QPalette::Text);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawRect(plot);
    p.setPen(QPen(palette().color(QPalette::Midlight), 1, Qt::DotLine));
    // A dotted guide line at half of top, drawn at the same height as the middle axis label.
    p.drawLine(QPointF(plot.left(), yAt(m_chart.top / 2)), QPointF(plot.right(), yAt(m_chart.top / 2)));
    p.setPen(text);
    // Labels for 0, half and top are right-aligned in the margin and centred on their own y.
    for (double v : {0.0, m_chart.top / 2, m_chart.top})
        p.drawText(QRectF(0, yAt(v) - fm.height() / 2.0, left - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   axisText(v, m_chart.percent));
    const QRectF under(plot.left(), plot.bottom() + 2, plot.width(), fm.height());
    // The first build goes under the left end. The last build goes under the right end only when
    // there are two or more, so one build is not labelled twice.
    p.drawText(under, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("build %1").arg(m_chart.builds.first()));
    if (n > 1)
        p.drawText(under, Qt::AlignRight | Qt::AlignTop, QStringLiteral("build %1").arg(m_chart.builds.last()));

    if (m_chart.budgetLine) {
        p.setPen(QPen(Qt::red, 1.5, Qt::DashLine));
        const double y = yAt(*m_chart.budgetLine);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // The budget label is rounded to whole per cent, so 80.4 shows as "budget 80%".
        p.drawText(QPointF(plot.left() + 4, y - 3), QStringLiteral("budget %1%").arg(*m_chart.budgetLine, 0, 'f', 0));
    }

    // One line per memory; an unknown figure breaks the line, a lone point is a dot.
    int legendX = plot.left();
    for (const info::ChartSeries& s : m_chart.series) {
        const QColor c = colourOf(s.memory);
        p.setPen(QPen(c, 2));
        // The brush fills the dots only; it is cleared before drawPath so the line path is not
        // filled.
        p.setBrush(c);
        QPainterPath path;
        // `open` says whether the path has a point to join to. An unknown value clears it, so the
        // next known value starts a new subpath with moveTo. For values 5, –, 7, 8 the subpaths
        // are {5} and {7, 8}, and the lone 5 gets no segment.
        bool open = false;
        // The loop stops at whichever ends first, the builds or the series, so a short series
        // simply ends early.
        for (int i = 0; i < n && i < s.values.size(); ++i) {
            if (!s.values[i]) {
                open = false;
                continue;
            }
            const QPointF pt(xAt(i), yAt(*s.values[i]));
            if (open)
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
            // Dots are drawn only up to 30 builds; denser charts show lines alone.
            if (n <= 30)
                p.drawEllipse(pt, 2.5, 2.5);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);

        p.fillRect(QRect(legendX, 3, 12, fm.height() - 4), c);
        p.setPen(text);
        // In byte mode each legend label says " (bytes)"; in per cent mode the axis labels carry
        // the unit.
        const QString label = s.name + (m_chart.percent ? QString() : QStringLiteral(" (bytes)"));
        p.drawText(QPointF(legendX + 16, fm.ascent() + 1), label);
        // The next legend entry starts after the 12 px swatch, a 4 px gap, this label's width and
        // a 14 px gap.
        legendX += 16 + fm.horizontalAdvance(label) + 14;
    }
}
