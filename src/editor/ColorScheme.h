#pragma once
// The dark colour scheme: colours chosen for a light page (the settings, the language file) are
// carried over to a dark page by keeping their hue and saturation and moving their lightness.
// Both transforms leave a colour alone that already suits a dark page, so applying one twice
// gives the same colour as applying it once. Colours are 0x00BBGGRR.
#include <QtGlobal>

namespace editor {

// Perceived brightness of a colour, 0 (black) to 1 (white).
double luminance(quint32 bgr);

// Text on a dark page: a colour too dark to read there gets its lightness mirrored and raised
// until it reads well (navy becomes light blue, black becomes near white).
quint32 darkForeground(quint32 bgr);

// A page or line background: a light colour becomes a dark one of the same hue (white becomes
// near black, yellow becomes dark olive); dark colours stay.
quint32 darkBackground(quint32 bgr);

} // namespace editor
