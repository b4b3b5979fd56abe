#pragma once
// What this program was built from; the build writes the values (cmake/BuildInfo.cmake).
#include <QString>

namespace kit {
QString BuildVersion(); // "0.1"
QString BuildCommit();  // the short commit hash, "+" when the tree had changes; "unknown" outside git
} // namespace kit
