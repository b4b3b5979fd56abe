/*
 * Hands an existing local file to the desktop's associated program; empty or missing paths fail.
 */
#include "kit/ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kit {

bool openWithDesktop(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kit
