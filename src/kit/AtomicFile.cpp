#include "kit/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {
namespace {

AtomicWriteFault g_fault;

bool stepAllowed(const char* step, const QString& temp)
{
    if (g_fault && !g_fault(step, temp)) {
        errno = EIO;
        return false;
    }
    return true;
}

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

void setAtomicWriteFaultForTesting(AtomicWriteFault fault) { g_fault = std::move(fault); }

Result writeFileAtomically(const QString& path, const QByteArray& data)
{
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    const QByteArray tmpl = QFile::encodeName(dir + "/." + target.fileName() + ".XXXXXX");
    QByteArray tempName = tmpl;
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return Result::failure(QString("Cannot write \"%1\": %2").arg(path, errnoText()));
    const QString tempPath = QFile::decodeName(tempName);

    auto fail = [&](const QString& what) {
        const QString why = errnoText();
        ::close(fd);
        ::unlink(tempName.constData());
        return Result::failure(QString("Cannot write \"%1\" (%2): %3").arg(path, what, why));
    };

    // Keep the permissions of the file being replaced; new files get the usual 0666 & ~umask.
    struct stat st {};
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    const char* p = data.constData();
    qint64 left = data.size();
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
    if (!stepAllowed("fsync", tempPath) || ::fsync(fd) != 0)
        return fail("fsync");
    if (::close(fd) != 0) {
        const QString why = errnoText();
        ::unlink(tempName.constData());
        return Result::failure(QString("Cannot write \"%1\" (close): %2").arg(path, why));
    }
    if (!stepAllowed("rename", tempPath)
        || ::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const QString why = errnoText();
        ::unlink(tempName.constData());
        return Result::failure(QString("Cannot write \"%1\" (rename): %2").arg(path, why));
    }
    const int dfd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Result::success();
}

} // namespace kit
