#pragma once
// Which files of a project go into a snapshot (or a copy of the project), and copying them.
// A stored path only ever supplies a file *name* for what is written: files land flat in the
// target folder, so a stored "../../x" or an absolute path cannot lead a write elsewhere.
#include "kit/Result.h"
#include "kit/TIniEditor.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace archive {

// The file name part of a stored path, or empty when it is no usable name ("", ".", "..").
QString safeFileName(const QString& stored);

// Whether `path` lies inside `folder` (both absolute; compared after cleaning, with case).
bool liesInside(const QString& folder, const QString& path);

struct BackupItem {
    QString source;     // absolute path of an existing file
    QString targetName; // file name in the target folder
};

// How stored list paths are taken: a snapshot takes them relative to the project folder (an
// absolute path then names nothing); a copy of the project takes them as stored.
enum class StoredPaths { RelativeToProject, AsStored };

// The files marked in section "SCCS" (value true by default): "$MainFile" is `mainFile`, any other
// key the path stored under it in "Units", else "Includes", else "AnyFiles". Missing files are
// passed over.
QVector<BackupItem> markedFiles(const TIniEditor& project, const QString& mainFile, StoredPaths paths);

// The whole snapshot set: the project file, its ".pdpro" and ".ispe", then markedFiles().
QVector<BackupItem> snapshotFiles(const TIniEditor& project, const QString& mainFile);

// Files that could not be copied, each "name: reason".
struct CopyReport {
    QStringList failed;
    bool ok() const { return failed.isEmpty(); }
    void add(const QString& name, const QString& why) { failed << name + QStringLiteral(": ") + why; }
    void merge(const CopyReport& other) { failed += other.failed; }
    // "These files could not be copied:\r..." or empty.
    QString message() const;
};

// Copies one file: written under a temporary name in the target's folder, then renamed over it,
// so an existing target is either replaced whole or left as it was.
Result copyFile(const QString& source, const QString& target);

// Copies `items` into `targetDir` under their target names, overwriting; a target name that is no
// usable file name is reported, not written.
CopyReport copyInto(const QVector<BackupItem>& items, const QString& targetDir);

} // namespace archive
