/*
 * Reads a whole file with POSIX calls and reports Read, Missing or Failed. Only an empty path or
 * ENOENT from open counts as missing. A refusal from the test hook, any other open error, a
 * folder, a non-regular file, an oversized file or a read error is Failed, with a reason for the
 * user. readUpTo caps a QIODevice read at what the file still holds.
 */
#include "kit/FileRead.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {
namespace {

ReadFault g_fault;

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

FileBytes failed(QString why) { return {FileBytes::State::Failed, {}, std::move(why)}; }

} // namespace

void setReadFaultForTesting(ReadFault fault) { g_fault = std::move(fault); }

FileBytes readFileBytes(const QString& path, qint64 maxSize)
{
    // An empty path is treated like a missing file, with the ENOENT text as its reason.
    if (path.isEmpty())
        return {FileBytes::State::Missing, {}, errnoText(ENOENT)};
    // The hook runs before the open, so a refused path touches nothing on disk.
    if (g_fault && !g_fault(path))
        return failed(errnoText(EACCES));
    // O_NONBLOCK keeps the open of a FIFO from blocking before fstat can reject it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return {FileBytes::State::Missing, {}, errnoText(ENOENT)};
        return failed(errnoText(errno));
    }
    // Closes the descriptor on every return after a successful open.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failed(errnoText(errno));
    if (S_ISDIR(st.st_mode))
        return failed(QStringLiteral("it is a folder, not a file"));
    if (!S_ISREG(st.st_mode)) // a pipe or a device would block or never end
        return failed(QStringLiteral("it is not a plain file"));
    // The size is checked before reading, and checked again during the loop, because the file may
    // grow after fstat.
    if (st.st_size > maxSize)
        return failed(QStringLiteral("it is too large (%1 bytes)").arg(qint64(st.st_size)));

    FileBytes result;
    result.state = FileBytes::State::Read;
    result.bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(errnoText(errno));
        }
        if (n == 0)
            break;
        // For example, with maxSize 100000, after 65536 bytes a further chunk of 40000 makes
        // 105536, so the read fails rather than returning a truncated file.
        if (result.bytes.size() + n > maxSize)
            return failed(QStringLiteral("it is too large (more than %1 bytes)").arg(maxSize));
        result.bytes.append(buffer, n);
    }
    return result;
}

QByteArray readUpTo(QIODevice& file, qint64 limit)
{
    // A sequential device has no size, so the plain read(limit) is used.
    if (file.isSequential())
        return file.read(limit);
    // The remaining length is clamped at 0 when the position is past the end. With a size of 100,
    // position 40 and limit 1000, at most 61 bytes are read.
    const qint64 left = std::max<qint64>(0, file.size() - file.pos());
    // One byte more than the size says, so a file that grew since is still seen to be longer.
    return file.read(std::min(limit, left + 1));
}

} // namespace kit
