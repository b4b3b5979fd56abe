/*
 * Computes a header or footer band's geometry in printer dots: measureBand sizes the rows from
 * metrics the caller supplies, bandFrame and bandLineY place the band against its frame line, and
 * placeBand turns each item into a positioned text with its macros expanded. Header bands extend
 * upward from headerLine, footer bands downward from footerLine, and placeBand needs the metrics
 * measureBand produced for the same band.
 */
#include "print/BandLayout.h"

#include <algorithm>
#include <cmath>

namespace print {

BandMetrics measureBand(const THeaderFooter& band,
                        const std::function<RowMetrics(const THeaderFooterItem&)>& measure,
                        int internalMargin)
{
    BandMetrics m;
    if (band.items().isEmpty())
        return m;
    for (const THeaderFooterItem& item : band.items()) {
        // Row numbers below 1 count as row 1; the list grows to the highest row, a row without
        // items keeping height 0.
        const int row = std::max(item.row, 1);
        while (m.rows.size() < row)
            m.rows << RowMetrics {};
        const RowMetrics r = measure(item);
        RowMetrics& slot = m.rows[row - 1];
        slot.height = std::max(slot.height, r.height);
        slot.ascent = std::max(slot.ascent, r.ascent);
    }
    // The internal margin lies above and below the rows: margin 4 with rows of 20 and 18 gives 46.
    m.height = 2 * internalMargin;
    for (const RowMetrics& r : m.rows)
        m.height += r.height;
    return m;
}

BandRect bandFrame(const THeaderFooter& band, const BandMetrics& m, const PageMargins& pm)
{
    if (band.kind() == THeaderFooter::HeaderKind)
        return {pm.textLeft, pm.headerLine - m.height, pm.textRight, pm.headerLine};
    return {pm.textLeft, pm.footerLine, pm.textRight, pm.footerLine + m.height};
}

int bandLineY(const THeaderFooter& band, const PageMargins& pm)
{
    return band.kind() == THeaderFooter::HeaderKind ? pm.headerLine : pm.footerLine;
}

MarkPlace makerMarkPlace(const PageMargins& pm, double dotsPerMmX, double dotsPerMmY, int markWidth,
                         int markHeight)
{
    constexpr double kRoomMm = 17.0;  // width left for the mark before the text's right edge
    constexpr double kRiseMm = 3.4;   // height of its room above the line
    constexpr double kClearMm = 0.3;  // least space between the mark and the line
    // Millimetres are rounded to whole dots: at about 23.6 dots per mm, 17 mm is 402 dots, 3.4 mm
    // 80 dots and 0.3 mm 7 dots.
    const auto dots = [](double mm, double perMm) { return int(std::lround(mm * perMm)); };
    MarkPlace place;
    place.left = pm.textRight - std::max(dots(kRoomMm, dotsPerMmX), markWidth);
    // With those numbers a mark taller than 73 dots is raised so that 7 dots stay between it and
    // the line.
    place.top = pm.footerLine - std::max(dots(kRiseMm, dotsPerMmY), markHeight + dots(kClearMm, dotsPerMmY));
    return place;
}

QList<PlacedText> placeBand(const THeaderFooter& band, const BandMetrics& m, const PageMargins& pm,
                            int page, const MacroValues& macros,
                            const std::function<int(const THeaderFooterItem&, const QString&)>& width)
{
    QList<PlacedText> placed;
    // Also covers the -1 of a band without items.
    if (m.height <= 0)
        return placed;
    int rowTop = (band.kind() == THeaderFooter::HeaderKind ? pm.headerLine - m.height : pm.footerLine)
        + pm.internalMargin;
    int current = 1;
    for (int i = 0; i < band.items().size(); ++i) {
        const THeaderFooterItem& item = band.items().at(i);
        // Items come sorted by row; when the row changes, the top moves down by the height of the
        // row just finished.
        if (item.row != current) {
            if (current >= 1 && current <= m.rows.size())
                rowTop += m.rows.at(current - 1).height;
            current = item.row;
        }
        const int ascent = (current >= 1 && current <= m.rows.size()) ? m.rows.at(current - 1).ascent : 0;
        PlacedText t;
        t.item = i;
        t.text = expandMacros(item.text, page, macros);
        const int w = width(item, t.text);
        switch (band.alignmentOnPage(item, page)) {
        case AlignRight: t.x = pm.hfRightTextX - w; break;
        case AlignCenter: t.x = (pm.hfLeftTextX + pm.hfRightTextX - w) / 2; break;
        default: t.x = pm.hfLeftTextX; break;
        }
        // The baseline lies the row's greatest ascent below its top, so items of different fonts
        // in one row share it.
        t.baseline = rowTop + ascent;
        placed << t;
    }
    return placed;
}

} // namespace print
