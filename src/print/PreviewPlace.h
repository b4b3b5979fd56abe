#pragma once
// The size the print preview window opens with.
#include <QSize>

namespace print {

// `remembered` is the size the user left the window at (invalid or empty: none yet); `available`
// is the free area of the screen it opens on. Without a remembered size the window takes most of
// the screen; a remembered size is kept within the screen and never made too small to use.
QSize previewWindowSize(QSize remembered, QSize available);

} // namespace print
