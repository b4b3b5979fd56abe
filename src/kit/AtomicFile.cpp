/*
 * Replaces a file by writing a uniquely named temporary file next to it, fsyncing it, renaming it
 * over the target and then fsyncing the folder. The temporary file stays flock'ed for as long as
 * it exists. removeStaleTemporaries runs before each write and deletes only matching temporary
 * files it can lock itself, meaning ones whose writer has gone. A process-wide hook, set through
 * setAtomicWriteFaultForTesting, is asked before each write, fsync and rename step.
 */
#include "kit/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {
namespace {

// Shared by every write in the process; an empty function means no step is checked.
AtomicWriteFault g_fault;

bool stepAllowed(const char* step, const QString& temp)
{
    if (g_fault && !g_fault(step, temp)) {
        // EIO is set so that errnoText and the failure message read like a real I/O error.
        errno = EIO;
        return false;
    }
    return true;
}

// Reads errno at the moment of the call, so it has to run before any close or unlink can change
// errno.
QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The temporary files of `fileName` are "." + fileName + "." + six letters or digits (mkstemp).
bool isTemporaryOf(const char* entry, const QByteArray& prefix)
{
    // For a target "a.ini" the prefix is ".a.ini.". That prefix matches ".a.ini.Xy12Q9" but not
    // ".a.ini.bak", whose suffix is three characters, nor a six-character suffix containing '_'.
    if (std::strncmp(entry, prefix.constData(), size_t(prefix.size())) != 0)
        return false;
    const char* rest = entry + prefix.size();
    if (std::strlen(rest) != 6)
        return false;
    for (const char* c = rest; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

} // namespace

int removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QByteArray dir = QFile::encodeName(target.absolutePath());
    // Built the same way as the mkstemp template in writeFileAtomically, without the X's.
    const QByteArray prefix = QFile::encodeName("." + target.fileName() + ".");
    DIR* d = ::opendir(dir.constData());
    // A folder that cannot be listed removes nothing and counts as 0.
    if (!d)
        return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryOf(e->d_name, prefix))
            continue;
        const QByteArray full = dir + '/' + e->d_name;
        // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a FIFO from hanging the open. An
        // entry that cannot be opened is skipped.
        const int fd = ::open(full.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // A writer holds its temporary file locked until it is renamed; one that was killed
        // holds nothing any more. Only our own regular files are touched.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(full.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(d);
    // Counts only the entries that were actually unlinked.
    return removed;
}

void setAtomicWriteFaultForTesting(AtomicWriteFault fault) { g_fault = std::move(fault); }

Result writeFileAtomically(const QString& path, const QByteArray& data)
{
    return writeFileAtomically(path, data, {});
}

Result writeFileAtomically(const QString& path, const QByteArray& data, const std::function<void()>& beforeReplace)
{
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    struct stat existing {};
    // An existing target this user may not write is refused before any temporary file is made,
    // because the rename would otherwise replace it with only the folder's permission.
    if (::lstat(targetName.constData(), &existing) == 0 && ::access(targetName.constData(), W_OK) != 0
        && errno != ENOENT)
        return Result::failure(QString("Cannot write \"%1\": %2").arg(path, errnoText()));
    // Runs before this call's own temporary file exists, so that file can never be among the ones
    // removed.
    removeStaleTemporaries(path);
    const QByteArray tmpl = QFile::encodeName(dir + "/." + target.fileName() + ".XXXXXX");
    QByteArray tempName = tmpl;
    // mkstemp fills in the XXXXXX of tempName in place and creates the file exclusively, with
    // owner-only permissions until the fchmod below.
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return Result::failure(QString("Cannot write \"%1\": %2").arg(path, errnoText()));
    // Locked until it is renamed or removed: a cleaner leaves a locked file alone. The lock
    // belongs to the open file, so a duplicate keeps it while `fd` is closed and checked.
    ::flock(fd, LOCK_EX);
    const int lockFd = ::dup(fd);
    const QString tempPath = QFile::decodeName(tempName);

    // Captures the errno text first, then closes and deletes the temporary file and finally drops
    // the lock.
    auto fail = [&](const QString& what) {
        const QString why = errnoText();
        ::close(fd);
        ::unlink(tempName.constData());
        ::close(lockFd);
        return Result::failure(QString("Cannot write \"%1\" (%2): %3").arg(path, what, why));
    };

    // Keep the permissions of the file being replaced; new files get the usual 0666 & ~umask.
    struct stat st {};
    // An existing target passes on all its permission bits, set-id and sticky included. For a new
    // file the umask is read by setting it and setting it back: a umask of 022 gives 0644.
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    const char* p = data.constData();
    qint64 left = data.size();
    // write may write less than asked, so the pointer moves on by n each time. EINTR retries the
    // same chunk.
    while (left > 0) {
        if (!stepAllowed("write", tempPath))
            return fail("write");
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("write");
        }
        p += n;
        left -= n;
    }
    // The data is on disk before the rename, so the name never points at content that was not
    // written yet.
    if (!stepAllowed("fsync", tempPath) || ::fsync(fd) != 0)
        return fail("fsync");
    // fd is already closed at this point, so fail (which closes it again) is not used. Only the
    // temporary file and the lock are cleaned up.
    if (::close(fd) != 0) {
        const QString why = errnoText();
        ::unlink(tempName.constData());
        ::close(lockFd);
        return Result::failure(QString("Cannot write \"%1\" (close): %2").arg(path, why));
    }
    if (beforeReplace)
        beforeReplace();
    // The temporary file lies in the target's folder, so rename stays on one filesystem and swaps
    // the name in one step.
    if (!stepAllowed("rename", tempPath) || ::rename(tempName.constData(), targetName.constData()) != 0) {
        const QString why = errnoText();
        ::unlink(tempName.constData());
        ::close(lockFd);
        return Result::failure(QString("Cannot write \"%1\" (rename): %2").arg(path, why));
    }
    ::close(lockFd);
    // fsyncing the folder makes the rename itself durable. If the folder cannot be opened this is
    // skipped and the write still counts as a success.
    const int dfd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Result::success();
}

} // namespace kit
