#pragma once
// What one snapshot holds, as the archive window lists it, and its comment file "Backup.info".
#include "kit/Result.h"
#include "kit/TIniEditor.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace archive {

struct ContentItem {
    enum class Kind { Heading, MainFile, Listed };
    Kind kind = Kind::Heading;
    QString text;    // heading caption, main file name without extension, or the list key
    QString section; // "Units", "Includes", "AnyFiles" for listed files
    QString key;
    bool present = false; // checked: the snapshot holds the file (and it is marked for backup)
};

// The snapshot's copy of the project file: the current project file's name in `snapshotDir`.
QString snapshotProjectFile(const QString& snapshotDir, const QString& projectFile);

// Headings "Project", "Units", "Includes", "AnyFiles" with the files of the snapshot's project copy.
QVector<ContentItem> snapshotContents(const QString& snapshotDir, const QString& projectFile);

// The file "view file" shows for an item: empty `path` means there is nothing to show (no stored
// value, or a precompiled unit), which the window answers with a beep.
struct ViewTarget {
    QString path;
    QString fileName;
};
ViewTarget fileToView(const QString& snapshotDir, const QString& projectFile, const ContentItem& item);

// The comment of a snapshot; a missing file fails with "File\r\n<path>\r\nnot found!".
ValueResult<QString> readComment(const QString& snapshotDir);
// An empty comment is stored as a single blank.
Result writeComment(const QString& snapshotDir, const QString& text);

// Creates the folder of a new snapshot (with missing parents) and returns it with a trailing "/";
// fails with "can not create\r\n<folder>".
ValueResult<QString> createSnapshotFolder(const QString& projectDir, const QDateTime& when, const QString& mainFile);

} // namespace archive
