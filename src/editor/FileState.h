#pragma once
// What the editor remembers about its file on disk, to notice changes made by other programs,
// and whether it may be written.
#include <QString>
#include <QtGlobal>

namespace editor {

struct FileStamp {
    qint64 mtimeNs = -1; // -1: the file did not exist
    qint64 size = -1;
    quint64 inode = 0;   // an atomic save by another program gives a new inode

    bool exists() const { return mtimeNs >= 0; }
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const QString& path);
};

// True when the file exists and this user may not write it (the real access check), or it carries
// no write permission for its owner: root may write anything, and such a file is still meant to
// stay as it is.
bool isReadOnlyFile(const QString& path);

} // namespace editor
