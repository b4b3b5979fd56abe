#pragma once
// Marks drawn in a fixed colour (navy for the active page, maroon for a protected one) stay
// readable when the window is dark: on a dark palette they are lightened the way the editor's
// dark scheme lightens highlighter colours.
#include <QColor>
#include <QPalette>

namespace editor {

bool isDarkPalette(const QPalette& palette);

// `light` as chosen for a light window, made readable on `palette`'s window and base colours.
QColor readableOn(const QColor& light, const QPalette& palette);

} // namespace editor
