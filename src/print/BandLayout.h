#pragma once
// Geometry of a header or footer band on a page, in dots: row heights, the band's frame and
// where each item's text goes. Font measuring is left to callbacks.
#include "print/THeaderFooter.h"
#include "print/TPrintMargins.h"

#include <functional>

namespace print {

struct RowMetrics {
    int height = 0; // greatest height of "W" among the row's items
    int ascent = 0; // greatest (character height - descent)
};

struct BandMetrics {
    QList<RowMetrics> rows;
    int height = -1; // -1: the band has no items and draws nothing
};

// `band` must be sorted and renumbered (sortAndRenumberRows); `measure` gives one item's metrics.
BandMetrics measureBand(const THeaderFooter& band,
                        const std::function<RowMetrics(const THeaderFooterItem&)>& measure,
                        int internalMargin);

struct BandRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The rectangle of box and shading, and the y of the frame line.
BandRect bandFrame(const THeaderFooter& band, const BandMetrics& m, const PageMargins& pm);
int bandLineY(const THeaderFooter& band, const PageMargins& pm);

// The small maker's mark written with the frame line, above the right end of the footer line.
// Its room is given in millimetres, so it lands at the same place on the paper at every printer
// resolution: its left edge 17 mm before the text's right edge, its top 3.4 mm above the line.
// A mark that does not fit that room moves left or up: it never passes the text's right edge
// and always ends above the line.
struct MarkPlace {
    int left = 0;
    int top = 0;
};
MarkPlace makerMarkPlace(const PageMargins& pm, double dotsPerMmX, double dotsPerMmY, int markWidth,
                         int markHeight);

struct PlacedText {
    int item = 0;
    QString text;
    int x = 0;
    int baseline = 0;
};

QList<PlacedText> placeBand(const THeaderFooter& band, const BandMetrics& m, const PageMargins& pm,
                            int page, const MacroValues& macros,
                            const std::function<int(const THeaderFooterItem&, const QString&)>& width);

} // namespace print
