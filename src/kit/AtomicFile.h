#pragma once
// The one way QUARN writes a file: a temporary file in the target's folder, every write checked,
// flushed and fsync'ed, then renamed over the target and the folder fsync'ed. A failure at any
// step leaves the old file as it was.
#include "kit/Result.h"
#include <QByteArray>
#include <QString>
#include <functional>

namespace kit {

Result writeFileAtomically(const QString& path, const QByteArray& data);

// Test seam: called before each step ("write", "fsync", "rename") with the temporary file's path;
// returning false makes that step fail as a real I/O error would.
using AtomicWriteFault = std::function<bool(const char* step, const QString& tempPath)>;
void setAtomicWriteFaultForTesting(AtomicWriteFault fault);

} // namespace kit
