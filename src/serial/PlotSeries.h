#pragma once
// The plotter's data: one curve per value name, in the order the names first came, each holding
// the values of the last samples. The vertical range follows what is kept (autoscale).
#include "serial/PlotLine.h"

#include <QList>
#include <QString>
#include <deque>

namespace serial {

struct PlotPoint {
    qint64 sample = 0; // number of the sample (line of numbers) since the start
    double value = 0;
};

struct PlotCurve {
    QString name;
    std::deque<PlotPoint> points;
};

struct PlotRange {
    double low = 0;
    double high = 1;
    bool operator==(const PlotRange&) const = default;
};

class PlotSeries {
public:
    static constexpr int DefaultMaxSamples = 500;
    // Names beyond this many are not plotted: a board printing garbage cannot make a thousand curves.
    static constexpr int MaxCurves = 12;

    explicit PlotSeries(int maxSamples = DefaultMaxSamples);

    void add(const QList<PlotValue>& values);
    void clear();

    const QList<PlotCurve>& curves() const { return m_curves; }
    // Sample numbers shown: the window of the last maxSamples() samples.
    qint64 firstSample() const { return qMax<qint64>(0, m_next - m_maxSamples); }
    qint64 nextSample() const { return m_next; }
    int maxSamples() const { return m_maxSamples; }
    // The lowest and highest kept value; a flat line gets room around it, no data gives 0..1.
    PlotRange range() const;

private:
    int m_maxSamples;
    qint64 m_next = 0;
    QList<PlotCurve> m_curves;
};

} // namespace serial
