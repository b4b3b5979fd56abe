#pragma once
// A line the board printed, read as one sample for the plotter: numbers separated by blanks,
// commas or tabs, each optionally named ("temp:21.5", "temp: 21.5"). Unnamed values are named by
// their place in the line ("1", "2" ...), so "3 4" and "5 6" continue the same two curves.
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace serial {

struct PlotValue {
    QString name;
    double value = 0;
    bool operator==(const PlotValue&) const = default;
};

// The values of a line; nothing when the line is not a line of numbers (a greeting, a prompt).
std::optional<QList<PlotValue>> ParsePlotLine(QStringView line);

} // namespace serial
