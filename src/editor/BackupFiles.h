#pragma once
// Saving a source with three backup generations: B holds the previous version, B0 the one before,
// B1 the one before that. The file itself is never missing or half written: the previous version
// becomes B by a hard link (or a copy) and the new text replaces the file atomically.
#include "kit/Result.h"
#include <QByteArray>
#include <QString>

namespace editor {

// `path` with its extension (from the last "." of the file name) replaced by `ext`.
QString changeFileExt(const QString& path, const QString& ext);

struct BackupNames {
    QString newest; // B
    QString older;  // B0
    QString oldest; // B1
};

// An empty extension counts as ".bak".
BackupNames backupNames(const QString& fileName, const QString& backupExt);

// Moves B0 to B1 and B to B0, then makes the current file's content B. Failures are ignored:
// backups are a courtesy, the save itself must go on.
void rotateBackups(const QString& fileName, const QString& backupExt);

// Writes `bytes` to `fileName` atomically; when `makeBackup` is set the backups are rotated once
// the new content is on disk, right before it replaces the file. A failed write rotates nothing.
Result saveWithBackups(const QString& fileName, const QByteArray& bytes, bool makeBackup,
                       const QString& backupExt);

} // namespace editor
