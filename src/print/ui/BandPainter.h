#pragma once
// Measures and draws one header or footer band on a painter working in printer dots.
#include "print/BandLayout.h"

class QPainter;

namespace print {

class BandPainter {
public:
    // Sorts and renumbers the band's rows, then measures them with fonts for a device of
    // `dpiX` by `dpiY` dots per inch.
    void prepare(THeaderFooter& band, int dpiX, int dpiY, int internalMargin, const MacroValues& macros);
    void paint(QPainter& p, const THeaderFooter& band, const PageMargins& pm, int page) const;

    const BandMetrics& metrics() const { return m_metrics; }

private:
    void paintFrame(QPainter& p, const THeaderFooter& band, const PageMargins& pm) const;

    BandMetrics m_metrics;
    MacroValues m_macros;
    int m_dpiX = 300;
    int m_dpiY = 300;
};

} // namespace print
