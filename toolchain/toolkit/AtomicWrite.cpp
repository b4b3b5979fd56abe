#include "AtomicWrite.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tools {

Result writeFileAtomically(const QString& path, const QByteArray& data)
{
    const QFileInfo target(path);
    // Renaming needs only the folder's permission; a read-only file must still not be replaced.
    if (target.exists() && !target.isWritable())
        return Result::failure(QStringLiteral("\"%1\" is write-protected").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("\"%1\" could not be written: %2").arg(path, file.errorString()));
    if (file.write(data) != data.size() || !file.commit())
        return Result::failure(QStringLiteral("\"%1\" could not be written: %2").arg(path, file.errorString()));
    return Result::success();
}

} // namespace tools
