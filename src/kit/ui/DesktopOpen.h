#pragma once
// Opens an existing file with the program the desktop associates with its type. False when the
// file is not there or no program took it.
#include <QString>

namespace kit {

bool openWithDesktop(const QString& path);

} // namespace kit
