#pragma once
// What the editor remembers about its file on disk, to notice changes made by other programs,
// and the read-only attribute (no write permission for the owner).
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

// True when the file exists and carries no write permission for its owner. Root ignores
// permissions when writing, so the permission bits are what counts here, not access().
bool isReadOnlyFile(const QString& path);

} // namespace editor
