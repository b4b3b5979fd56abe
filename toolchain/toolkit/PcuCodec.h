#pragma once
// Compiled units are gzip members whose two identification bytes carry the 16-bit unit password
// (low byte first) instead of 1F 8B, so a plain gzip tool does not take them for its own.
#include "ToolResult.h"
#include <QByteArray>

namespace tools {

QByteArray packUnit(const QByteArray& text, quint16 password, bool passwordEnabled);
// Inflates every member; fails on other identification bytes, damaged data or a wrong CRC/length.
ValueResult<QByteArray> unpackUnit(const QByteArray& packed, quint16 password, bool passwordEnabled);

} // namespace tools
