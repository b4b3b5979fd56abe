#pragma once
// What a per-user copy of an installed program folder was made from: for each copied file (path
// relative to the folder, "/" between names) a checksum of the installed file and one of the copy
// as it was written. A file of the copy whose checksum still matches was not changed by the user.
#include "kit/Result.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace kit {

// Hidden in the copy's folder; the installed folder never has one.
inline const QString CopyManifestName = QStringLiteral(".quarn-copied");

struct CopiedFile {
    QByteArray installedSum;
    QByteArray copySum; // empty: not known, the file counts as the user's own
};

using CopyManifest = QMap<QString, CopiedFile>;

// A hex checksum of the file's bytes; empty when it cannot be read.
QByteArray fileChecksum(const QString& path);

// The manifest in `folder`; empty when there is none (a copy made by an older QUARN) or it cannot
// be read.
CopyManifest readCopyManifest(const QString& folder);
Result writeCopyManifest(const QString& folder, const CopyManifest& manifest);

} // namespace kit
