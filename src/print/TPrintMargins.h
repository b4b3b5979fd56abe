#pragma once
// Page margins of the print engine, held in millimetres and read/written in the chosen unit,
// plus the device figures of a printer and the per-page positions derived from both (in dots).
#include <array>

namespace print {

enum PrintUnit { UnitMillimetres = 0, UnitCentimetres = 1, UnitInches = 2, UnitThousandths = 3 };

double millimetresToUnit(double mm, int unit);
double unitToMillimetres(double value, int unit);

class TPrintMargins {
public:
    // In the order the page setup dialog reads its fields and the settings file stores them.
    enum Field {
        Left, Right, Top, Bottom, Gutter, Header, Footer, LeftHFTextIndent, RightHFTextIndent,
        HFInternalMargin, FieldCount
    };

    TPrintMargins();

    static const char* fieldName(Field f);
    static double defaultMillimetres(Field f);

    int UnitSystem() const { return m_unit; }
    void SetUnitSystem(int unit);

    double value(Field f) const { return millimetresToUnit(m_mm[f], m_unit); }
    void setValue(Field f, double v) { m_mm[f] = unitToMillimetres(v, m_unit); }
    double millimetres(Field f) const { return m_mm[f]; }
    void setMillimetres(Field f, double mm) { m_mm[f] = mm; }

    bool MirrorMargins = false;

    void resetToDefaults();
    bool operator==(const TPrintMargins&) const = default;

private:
    int m_unit = UnitMillimetres;
    std::array<double, FieldCount> m_mm {};
};

// Device figures of the printer (dots); without a printer the fallback sheet is used.
struct PrinterInfo {
    int paperWidth = 0, paperHeight = 0;
    int printableWidth = 0, printableHeight = 0;
    int leftOffset = 0, topOffset = 0, rightOffset = 0, bottomOffset = 0;
    int dpiX = 300, dpiY = 300;

    double dotsPerMmX() const { return dpiX / 25.4; }
    double dotsPerMmY() const { return dpiY / 25.4; }

    // Right and bottom offsets follow from paper size, printable size and the left/top offsets.
    static PrinterInfo fromDevice(int paperW, int paperH, int printW, int printH, int left, int top,
                                  int dpiX, int dpiY);
    static PrinterInfo fallback(bool landscape = false);
};

// Positions of one page relative to the top-left corner of the printable area, in dots.
struct PageMargins {
    int textLeft = 0, textRight = 0, textTop = 0, textBottom = 0;
    int headerLine = 0, footerLine = 0, internalMargin = 0, gutter = 0;
    int hfLeftTextX = 0, hfRightTextX = 0;
};

// `numberLabelWidth` is the width of the widest line-number label when numbers push the text
// right (0 otherwise).
PageMargins pageMargins(const TPrintMargins& m, const PrinterInfo& info, int page,
                        int numberLabelWidth);

} // namespace print
