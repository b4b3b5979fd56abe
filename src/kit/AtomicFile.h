#pragma once
// The one way QUARN writes a file: a temporary file in the target's folder, every write checked,
// flushed and fsync'ed, then renamed over the target and the folder fsync'ed. A failure at any
// step leaves the old file as it was. A file this user may not write is never replaced (renaming
// needs only the folder's permission).
#include "kit/Result.h"
#include <QByteArray>
#include <QString>
#include <functional>

namespace kit {

Result writeFileAtomically(const QString& path, const QByteArray& data);

// As above; `beforeReplace` runs once the new content is safely on disk, right before it takes
// the target's place (backups are rotated there, so a failed write rotates nothing).
Result writeFileAtomically(const QString& path, const QByteArray& data,
                           const std::function<void()>& beforeReplace);

// Removes what writes of `path` that were killed half way left behind: files named like the
// writer's temporary files for `path` that no running writer holds. Returns how many went.
int removeStaleTemporaries(const QString& path);

// Test seam: called before each step ("write", "fsync", "rename") with the temporary file's path;
// returning false makes that step fail as a real I/O error would.
using AtomicWriteFault = std::function<bool(const char* step, const QString& tempPath)>;
void setAtomicWriteFaultForTesting(AtomicWriteFault fault);

} // namespace kit
