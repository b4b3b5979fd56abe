#pragma once
// How the tools replace a file: the new bytes go to a temporary file beside it, reach the disk,
// then take the old file's place, so a failed write leaves the old file as it was. A file the
// user may not write is left alone.
#include "ToolResult.h"
#include <QByteArray>
#include <QString>

namespace tools {

Result writeFileAtomically(const QString& path, const QByteArray& data);

} // namespace tools
