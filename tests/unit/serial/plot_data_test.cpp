/*
 * Checks how numeric lines from the serial port become plot data. ParsePlotLine turns one text
 * line into named values, or into nothing if any token is not a number. PlotSeries collects these
 * values into one curve per name, keeps only a sliding window of recent sample numbers, and
 * computes the autoscaled value range over what it still holds. It also caps how many curves one
 * line can create.
 */
#include "serial/PlotSeries.h"

#include <gtest/gtest.h>

using namespace serial;

// Spaces, commas and tabs separate values, and a trailing CR is ignored. A "name:value" pair keeps
// its name, and an unnamed value is named by its one-based position in the line, so "a:1 7" names
// 7 as "2". Any token that is not a finite number rejects the whole line, including a time such as
// "12:30:45".
TEST(ParsePlotLine, ReadsLinesOfNumbers)
{
    struct Case {
        const char* line;
        std::optional<QList<PlotValue>> values;
    };
    using V = QList<PlotValue>;
    const Case cases[] = {
        {"42", V{{"1", 42}}},
        {"1 2.5 -3", V{{"1", 1}, {"2", 2.5}, {"3", -3}}},
        {"1,2\t3", V{{"1", 1}, {"2", 2}, {"3", 3}}},
        {"1, 2,  3\r", V{{"1", 1}, {"2", 2}, {"3", 3}}},
        {"temp:21.5 hum:40", V{{"temp", 21.5}, {"hum", 40}}},
        {"temp: 21.5, hum: 40", V{{"temp", 21.5}, {"hum", 40}}},
        {"a:1 7", V{{"a", 1}, {"2", 7}}},
        {"1e3 +2", V{{"1", 1000}, {"2", 2}}},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"Booting...", std::nullopt},
        {"value 3", std::nullopt},
        {"12:30:45", std::nullopt},
        {":5", std::nullopt},
        {"temp:", std::nullopt},
        {"nan inf", std::nullopt},
        {"1,5", V{{"1", 1}, {"2", 5}}}, // a comma separates, it is no decimal mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePlotLine(QString::fromUtf8(c.line)), c.values) << c.line;
}

// With a window of 3, five additions keep samples 2 to 4. Curve a holds 2 to 4 and b holds 20 to
// 40, so the range is {2, 40}. Three more lines with only b push samples 5 to 7. The last sample
// of a was 4, so a drops out. b is then flat at 1, which widens to {0.9, 1.1}.
TEST(PlotSeries, KeepsTheLastSamplesOfEachCurve)
{
    PlotSeries s(3);
    for (int i = 0; i < 5; ++i)
        s.add({{"a", double(i)}, {"b", double(10 * i)}});
    ASSERT_EQ(s.curves().size(), 2);
    EXPECT_EQ(s.curves()[0].name, "a");
    EXPECT_EQ(s.curves()[1].name, "b");
    EXPECT_EQ(s.firstSample(), 2);
    EXPECT_EQ(s.nextSample(), 5);
    ASSERT_EQ(s.curves()[0].points.size(), 3u);
    EXPECT_EQ(s.curves()[0].points.front().sample, 2);
    EXPECT_EQ(s.curves()[0].points.back().value, 4);
    // Autoscale: the range of what is kept, not of what was ever seen.
    EXPECT_EQ(s.range(), (PlotRange{2, 40}));

    // A curve no longer printed leaves once its last sample is out of the window.
    for (int i = 0; i < 3; ++i)
        s.add({{"b", 1}});
    ASSERT_EQ(s.curves().size(), 1);
    EXPECT_EQ(s.curves()[0].name, "b");
    EXPECT_EQ(s.range(), (PlotRange{0.9, 1.1}));
}

// Empty data gives {0, 1}. A flat curve is widened by a tenth of its value on each side, so -5
// gives {-5.5, -4.5}, while a flat 0 is widened by 1 instead.
TEST(PlotSeries, RangeOfFlatAndMissingData)
{
    PlotSeries s;
    EXPECT_EQ(s.range(), (PlotRange{0, 1}));
    s.add({{"z", 0}});
    EXPECT_EQ(s.range(), (PlotRange{-1, 1}));
    s.clear();
    s.add({{"n", -5}});
    EXPECT_EQ(s.range(), (PlotRange{-5.5, -4.5}));
}

// One line with more values than MaxCurves creates only MaxCurves curves.
TEST(PlotSeries, BoundsTheNumberOfCurves)
{
    PlotSeries s;
    QList<PlotValue> many;
    for (int i = 0; i < PlotSeries::MaxCurves + 5; ++i)
        many << PlotValue{QString::number(i), double(i)};
    s.add(many);
    EXPECT_EQ(s.curves().size(), PlotSeries::MaxCurves);
}
