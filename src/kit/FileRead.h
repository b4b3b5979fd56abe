#pragma once
// The one way QUARN reads a whole file it may later write back. It tells a missing file (nothing
// to lose) from one that is there but could not be read (unreadable, a folder, too large, an I/O
// error): a caller that writes the file again must not do so after the second.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace kit {

struct FileBytes {
    enum class State { Read, Missing, Failed };
    State state = State::Missing;
    QByteArray bytes;
    QString reason; // why it failed, for the user ("Permission denied", "is a folder", ...)

    bool read() const { return state == State::Read; }
    bool failed() const { return state == State::Failed; }
};

// Reads `path` whole; a file larger than `maxSize` bytes is refused, not read.
FileBytes readFileBytes(const QString& path, qint64 maxSize);

// The first `limit` bytes of an open file. Unlike QIODevice::read(limit), which sets aside
// `limit` bytes first, it allocates only what the file holds.
QByteArray readUpTo(QIODevice& file, qint64 limit);

// Test seam: called with the path before each read; returning false makes the read fail as an
// unreadable file does ("Permission denied"), also for root, who may read everything.
using ReadFault = std::function<bool(const QString& path)>;
void setReadFaultForTesting(ReadFault fault);

} // namespace kit
