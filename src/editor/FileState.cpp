/*
 * Records a file's modification time, size and identity so that two records can be compared, and
 * tells whether the file may be written.
 */
#include "editor/FileState.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace editor {

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    if (path.isEmpty())
        return stamp;
#ifdef Q_OS_UNIX
    struct stat st {};
    // A missing path, a directory or any other non-regular file gives the default stamp, which
    // reports that the file does not exist.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    stamp.inode = st.st_ino;
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return stamp;
    // Only millisecond precision and no inode here, so these stamps differ only by time and size.
    stamp.mtimeNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.size = info.size();
#endif
    return stamp;
}

bool isReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (!(info.permissions() & QFileDevice::WriteOwner))
        return true;
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0;
#else
    return !info.isWritable();
#endif
}

} // namespace editor
