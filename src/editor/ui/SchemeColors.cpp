/*
 * Decides whether a palette's window is dark and, on a dark one, converts a colour to 0x00BBGGRR,
 * maps it through the dark scheme's foreground rule and converts it back.
 */
#include "editor/ui/SchemeColors.h"

#include "editor/ColorScheme.h"

namespace editor {

bool isDarkPalette(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so 128 splits it in half.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor readableOn(const QColor& light, const QPalette& palette)
{
    if (!isDarkPalette(palette))
        return light;
    const quint32 bgr = static_cast<quint32>(light.red()) | static_cast<quint32>(light.green()) << 8
                        | static_cast<quint32>(light.blue()) << 16;
    const quint32 dark = darkForeground(bgr);
    return QColor(dark & 0xFF, dark >> 8 & 0xFF, dark >> 16 & 0xFF);
}

} // namespace editor
