/*
 * Keeps plot curves over a sliding window of sample numbers. Each add() call takes one new sample
 * number, appends every named value to its curve, then trims points older than firstSample() and
 * drops curves left empty. range() scans every kept point for the autoscale bounds.
 */
#include "serial/PlotSeries.h"

#include <algorithm>
#include <cmath>

namespace serial {

PlotSeries::PlotSeries(int maxSamples) : m_maxSamples(qMax(2, maxSamples)) {}

void PlotSeries::add(const QList<PlotValue>& values)
{
    const qint64 sample = m_next++;
    for (const PlotValue& v : values) {
        auto it = std::find_if(m_curves.begin(), m_curves.end(), [&](const PlotCurve& c) { return c.name == v.name; });
        if (it == m_curves.end()) {
            // A new name past MaxCurves is skipped for this sample only; once a curve empties and
            // is removed, its slot can go to a new name.
            if (m_curves.size() >= MaxCurves)
                continue;
            m_curves << PlotCurve{v.name, {}};
            it = m_curves.end() - 1;
        }
        it->points.push_back({sample, v.value});
    }
    // Example: with 500 samples kept, the call that takes sample 599 leaves m_next at 600, so
    // first is 100 and samples 100 to 599 stay.
    const qint64 first = firstSample();
    for (PlotCurve& c : m_curves)
        while (!c.points.empty() && c.points.front().sample < first)
            c.points.pop_front();
    m_curves.removeIf([](const PlotCurve& c) { return c.points.empty(); });
}

void PlotSeries::clear()
{
    m_curves.clear();
    m_next = 0;
}

PlotRange PlotSeries::range() const
{
    bool any = false;
    PlotRange r;
    for (const PlotCurve& c : m_curves)
        for (const PlotPoint& p : c.points) {
            r.low = any ? std::min(r.low, p.value) : p.value;
            r.high = any ? std::max(r.high, p.value) : p.value;
            any = true;
        }
    if (!any)
        return {0, 1};
    if (r.high == r.low) {
        // A flat line at 5 gets 4.5 to 5.5; one at 0 gets -1 to 1.
        const double room = r.low == 0 ? 1.0 : std::abs(r.low) * 0.1;
        r.low -= room;
        r.high += room;
    }
    return r;
}

} // namespace serial
