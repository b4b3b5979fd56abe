#include "editor/BackupFiles.h"

#include "kit/AtomicFile.h"
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <cstdio>
#include <sys/stat.h>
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

// Replaces `to` by the current content of `from` without touching `from`. `to` is never missing
// on the way: the new content gets a temporary name first and then takes the place of the old.
void keepPreviousVersion(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    struct stat a {}, b {};
    if (::stat(fromName.constData(), &a) == 0 && ::stat(toName.constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino)
        return; // already the same file
    const QByteArray temp = QFile::encodeName(to + QStringLiteral(".link~"));
    ::unlink(temp.constData());
    if (::link(fromName.constData(), temp.constData()) == 0) {
        const bool renamed = ::rename(temp.constData(), toName.constData()) == 0;
        // rename() between two links of one file succeeds and does nothing.
        ::unlink(temp.constData());
        if (renamed)
            return;
    }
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
    // Oldest first, each generation replaced in one step: a save cut short at any moment leaves
    // every backup complete (at worst two generations hold the same version).
    if (QFileInfo::exists(b.older))
        keepPreviousVersion(b.older, b.oldest);
    if (QFileInfo::exists(b.newest))
        keepPreviousVersion(b.newest, b.older);
    if (QFileInfo::exists(fileName))
        keepPreviousVersion(fileName, b.newest);
}

Result saveWithBackups(const QString& fileName, const QByteArray& bytes, bool makeBackup,
                       const QString& backupExt)
{
    if (!makeBackup)
        return kit::writeFileAtomically(fileName, bytes);
    // The generations move only once the new text is safely on disk: a save that fails (a full
    // disk) keeps every backup as it was.
    return kit::writeFileAtomically(fileName, bytes, [&] { rotateBackups(fileName, backupExt); });
}

} // namespace editor
