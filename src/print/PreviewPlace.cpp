/*
 * Picks the preview window's opening size: 90% of the free area without a remembered size,
 * otherwise the remembered size clipped to that area, never under 480 by 360 where the screen
 * allows.
 */
#include "print/PreviewPlace.h"

#include <algorithm>

namespace print {

QSize previewWindowSize(QSize remembered, QSize available)
{
    const QSize smallest(std::min(480, available.width()), std::min(360, available.height()));
    if (remembered.width() <= 0 || remembered.height() <= 0)
        return QSize(available.width() * 9 / 10, available.height() * 9 / 10).expandedTo(smallest);
    return remembered.boundedTo(available).expandedTo(smallest);
}

} // namespace print
