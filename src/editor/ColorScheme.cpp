#include "editor/ColorScheme.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

constexpr double ReadableText = 0.40;  // text at least this bright reads on a dark page
constexpr double DarkPage = 0.30;      // backgrounds up to this bright count as dark
constexpr double TargetPage = 0.22;    // a lightened background ends at most this bright
constexpr double MaxTextLightness = 0.90;

struct Hsl {
    double h, s, l; // hue 0..6 (sextants), saturation and lightness 0..1
};

double channel(quint32 bgr, int shift) { return double((bgr >> shift) & 0xFF) / 255.0; }

Hsl toHsl(quint32 bgr)
{
    const double r = channel(bgr, 0), g = channel(bgr, 8), b = channel(bgr, 16);
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hsl c{0, 0, (hi + lo) / 2};
    const double d = hi - lo;
    if (d <= 0)
        return c;
    c.s = d / (1 - std::abs(2 * c.l - 1));
    if (hi == r)
        c.h = std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
        c.h = (b - r) / d + 2;
    else
        c.h = (r - g) / d + 4;
    return c;
}

quint32 fromHsl(const Hsl& c)
{
    const double chroma = (1 - std::abs(2 * c.l - 1)) * c.s;
    const double x = chroma * (1 - std::abs(std::fmod(c.h, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(c.h) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    const double m = c.l - chroma / 2;
    auto byte = [m](double v) { return quint32(std::clamp(std::lround((v + m) * 255), 0L, 255L)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

} // namespace

double luminance(quint32 bgr)
{
    return 0.2126 * channel(bgr, 0) + 0.7152 * channel(bgr, 8) + 0.0722 * channel(bgr, 16);
}

quint32 darkForeground(quint32 bgr)
{
    bgr &= 0xFFFFFF;
    if (luminance(bgr) >= ReadableText)
        return bgr;
    Hsl c = toHsl(bgr);
    c.l = std::min(1 - c.l, MaxTextLightness);
    quint32 out = fromHsl(c);
    // A little above the threshold, so that rounding to bytes cannot fall back below it.
    while (luminance(out) < ReadableText + 0.01 && c.l < 1) {
        c.l = std::min(1.0, c.l + 0.02);
        out = fromHsl(c);
    }
    return out;
}

quint32 darkBackground(quint32 bgr)
{
    bgr &= 0xFFFFFF;
    if (luminance(bgr) <= DarkPage)
        return bgr;
    Hsl c = toHsl(bgr);
    c.l = 0.1 + (1 - c.l) * 0.3;
    quint32 out = fromHsl(c);
    while (luminance(out) > TargetPage && c.l > 0) {
        c.l = std::max(0.0, c.l - 0.02);
        out = fromHsl(c);
    }
    return out;
}

} // namespace editor
