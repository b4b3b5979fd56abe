#pragma once
// Shared pieces of the fuzz targets: a scratch folder in memory for readers that take a file, and
// the text forms of the input.
#include "kit/TextCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// One folder per process, in /dev/shm when it exists so that the readers' file access stays cheap.
inline QString scratchDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/quarn-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/quarn-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir.path() + u'/';
}

// Writes `bytes` to `name` in the scratch folder and returns the full path.
inline QString writeScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchDir() + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    return path;
}

inline QString textOf(const QByteArray& bytes)
{
    return kit::decodeText(bytes).text;
}

// Stops the run on a broken invariant so that libFuzzer keeps the input.
inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace fuzz
