/*
 * Reads and writes the copy manifest, a text file with one line per copied file, and makes the
 * SHA-256 hex checksums used as its sums. An empty sum is written as "-" and read back as empty,
 * so "not known" survives a round trip. Writing goes through writeFileAtomically, so a failed
 * write leaves the old manifest.
 */
#include "kit/CopyManifest.h"

#include "kit/AtomicFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace kit {

QByteArray fileChecksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A read error while hashing also gives an empty checksum, the same as a file that would not
    // open.
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

namespace {

QByteArray sumOrDash(const QByteArray& sum) { return sum.isEmpty() ? QByteArray("-") : sum; }
QByteArray sumFrom(const QByteArray& field) { return field == "-" ? QByteArray() : field; }

} // namespace

// A line a file: "<installed sum> <copy sum> <relative path>", "-" for a sum not known.
CopyManifest readCopyManifest(const QString& folder)
{
    CopyManifest manifest;
    QFile file(QDir(folder).filePath(CopyManifestName));
    if (!file.open(QIODevice::ReadOnly))
        return manifest;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        const int first = line.indexOf(' ');
        // The path is everything after the second space, so "ab cd my file.txt" gives the path "my
        // file.txt". Lines with fewer than two spaces are skipped, and a repeated path keeps its
        // last line.
        const int second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        if (second < 0)
            continue;
        manifest.insert(QString::fromUtf8(line.mid(second + 1)),
                        CopiedFile{sumFrom(line.left(first)), sumFrom(line.mid(first + 1, second - first - 1))});
    }
    return manifest;
}

Result writeCopyManifest(const QString& folder, const CopyManifest& manifest)
{
    QByteArray text;
    // QMap iterates in key order, so the manifest is written sorted by path.
    for (auto it = manifest.begin(); it != manifest.end(); ++it)
        text += sumOrDash(it->installedSum) + ' ' + sumOrDash(it->copySum) + ' ' + it.key().toUtf8() + '\n';
    return writeFileAtomically(QDir(folder).filePath(CopyManifestName), text);
}

} // namespace kit
