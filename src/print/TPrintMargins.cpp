/*
 * Converts margin settings between units and turns them into dot positions on a page.
 * TPrintMargins stores millimetres and converts only when values are read or written in the chosen
 * unit. pageMargins combines those millimetres with a PrinterInfo's resolution and unprintable
 * offsets, and swaps the sides on even pages when margins are mirrored.
 */
#include "print/TPrintMargins.h"

#include <cmath>

namespace print {

namespace {

struct FieldInfo {
    const char* name;
    double mm;
};

// The entries follow the order of TPrintMargins::Field and give each field its settings key and
// its default in millimetres.
constexpr FieldInfo kFields[TPrintMargins::FieldCount] = {
    {"Left", 25}, {"Right", 15}, {"Top", 25}, {"Bottom", 25}, {"Gutter", 0}, {"Header", 15},
    {"Footer", 18}, {"LeftHFTextIndent", 2}, {"RightHFTextIndent", 2}, {"HFInternalMargin", 0.5},
};

int roundDots(double v) { return int(std::lround(v)); }

} // namespace

double millimetresToUnit(double mm, int unit)
{
    switch (unit) {
    case UnitCentimetres: return mm / 10.0;
    case UnitInches: return mm / 25.4;
    case UnitThousandths: return mm * 1000.0 / 25.4;
    default: return mm;
    }
}

double unitToMillimetres(double value, int unit)
{
    switch (unit) {
    case UnitCentimetres: return value * 10.0;
    case UnitInches: return value * 25.4;
    case UnitThousandths: return value * 25.4 / 1000.0;
    default: return value;
    }
}

TPrintMargins::TPrintMargins() { resetToDefaults(); }

const char* TPrintMargins::fieldName(Field f) { return kFields[f].name; }
double TPrintMargins::defaultMillimetres(Field f) { return kFields[f].mm; }

void TPrintMargins::SetUnitSystem(int unit)
{
    // An unknown unit falls back to millimetres; the stored millimetres are not changed.
    m_unit = (unit >= UnitMillimetres && unit <= UnitThousandths) ? unit : UnitMillimetres;
}

void TPrintMargins::resetToDefaults()
{
    m_unit = UnitMillimetres;
    for (int f = 0; f < FieldCount; ++f)
        m_mm[f] = kFields[f].mm;
    MirrorMargins = false;
}

PrinterInfo PrinterInfo::fromDevice(int paperW, int paperH, int printW, int printH, int left,
                                    int top, int dpiX, int dpiY)
{
    PrinterInfo i;
    i.paperWidth = paperW;
    i.paperHeight = paperH;
    i.printableWidth = printW;
    i.printableHeight = printH;
    i.leftOffset = left;
    i.topOffset = top;
    i.rightOffset = paperW - printW - left;
    i.bottomOffset = paperH - printH - top;
    // A resolution of zero or less is replaced by 300 dpi.
    i.dpiX = dpiX > 0 ? dpiX : 300;
    i.dpiY = dpiY > 0 ? dpiY : 300;
    return i;
}

PrinterInfo PrinterInfo::fallback(bool landscape)
{
    if (landscape)
        return fromDevice(3507, 2481, 3407, 2358, 50, 58, 300, 300);
    return fromDevice(2481, 3507, 2358, 3407, 65, 50, 300, 300);
}

PageMargins pageMargins(const TPrintMargins& m, const PrinterInfo& info, int page,
                        int numberLabelWidth)
{
    using F = TPrintMargins;
    const double dx = info.dotsPerMmX();
    const double dy = info.dotsPerMmY();
    // The gutter widens the bound edge, which is on the left unless the margins are mirrored on an
    // even page, where it moves to the right.
    const double bound = m.millimetres(F::Left) + m.millimetres(F::Gutter);
    const bool mirrored = m.MirrorMargins && page % 2 == 0;
    const double leftMm = mirrored ? m.millimetres(F::Right) : bound;
    const double rightMm = mirrored ? bound : m.millimetres(F::Right);

    PageMargins p;
    // Distances from the paper edge become dots minus the unprintable offset, because positions
    // are relative to the printable area: with the portrait fallback, a 25 mm left margin gives
    // round(295.28 - 65) = 230, plus the label width.
    p.textLeft = roundDots(leftMm * dx - info.leftOffset) + numberLabelWidth;
    p.textRight = info.printableWidth - roundDots(rightMm * dx - info.rightOffset);
    p.textTop = roundDots(m.millimetres(F::Top) * dy - info.topOffset);
    p.textBottom = info.printableHeight - roundDots(m.millimetres(F::Bottom) * dy - info.bottomOffset);
    p.headerLine = roundDots(m.millimetres(F::Header) * dy - info.topOffset);
    p.footerLine = info.printableHeight - roundDots(m.millimetres(F::Footer) * dy - info.bottomOffset);
    // The internal margin and the gutter are lengths, not positions, so no offset is subtracted.
    p.internalMargin = roundDots(m.millimetres(F::HFInternalMargin) * dy);
    p.gutter = roundDots(m.millimetres(F::Gutter) * dx);
    p.hfLeftTextX = p.textLeft + roundDots(m.millimetres(F::LeftHFTextIndent) * dx);
    p.hfRightTextX = p.textRight - roundDots(m.millimetres(F::RightHFTextIndent) * dx);
    return p;
}

} // namespace print
