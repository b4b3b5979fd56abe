#include "editor/BackupFiles.h"

#include "kit/AtomicFile.h"
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace editor {

QString changeFileExt(const QString& path, const QString& ext)
{
    const qsizetype sep = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    const qsizetype dot = path.lastIndexOf('.');
    if (dot > sep)
        return path.left(dot) + ext;
    return path + ext;
}

BackupNames backupNames(const QString& fileName, const QString& backupExt)
{
    const QString ext = backupExt.isEmpty() ? QStringLiteral(".bak") : backupExt;
    return {changeFileExt(fileName, ext), changeFileExt(fileName, ext + "0"),
            changeFileExt(fileName, ext + "1")};
}

namespace {

bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Gives `to` the current content of `from` without touching `from`.
void keepPreviousVersion(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
#endif
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return;
    const QByteArray previous = src.readAll();
    if (src.error() == QFileDevice::NoError)
        (void)kit::writeFileAtomically(to, previous);
}

} // namespace

void rotateBackups(const QString& fileName, const QString& backupExt)
{
    const BackupNames b = backupNames(fileName, backupExt);
    // A backup name equal to the file itself would move the file away.
    if (samePath(b.newest, fileName) || samePath(b.older, fileName) || samePath(b.oldest, fileName))
        return;
    QFile::remove(b.oldest);
    if (QFileInfo::exists(b.older))
        QFile::rename(b.older, b.oldest);
    if (QFileInfo::exists(b.newest))
        QFile::rename(b.newest, b.older);
    if (QFileInfo::exists(fileName)) {
        QFile::remove(b.newest); // a rename above that failed must not block the newest copy
        keepPreviousVersion(fileName, b.newest);
    }
}

Result saveWithBackups(const QString& fileName, const QByteArray& bytes, bool makeBackup,
                       const QString& backupExt)
{
    if (makeBackup)
        rotateBackups(fileName, backupExt);
    return kit::writeFileAtomically(fileName, bytes);
}

} // namespace editor
