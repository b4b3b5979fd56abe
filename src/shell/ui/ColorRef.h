#pragma once
// Colours are stored as 0x00BBGGRR (red in the low byte); widgets want QColor.
#include "shell/IdeOptions.h"

#include <QColor>

inline QColor ToQColor(TColorRef c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline TColorRef FromQColor(const QColor& c)
{
    return TColorRef(c.red()) | (TColorRef(c.green()) << 8) | (TColorRef(c.blue()) << 16);
}
