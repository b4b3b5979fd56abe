#include "kit/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kit {
namespace {

// A trash keeps its files in "files" beside "info": the home trash ".../Trash" or a volume's
// ".Trash-<uid>" or ".Trash/<uid>".
bool liesInTrash(const QString& trashedPath)
{
    if (trashedPath.isEmpty() || QFileInfo(trashedPath).isRelative())
        return false;
    const QDir files = QFileInfo(trashedPath).absoluteDir();
    if (files.dirName() != QLatin1String("files"))
        return false;
    QDir trash = files;
    if (!trash.cdUp())
        return false;
    const QString name = trash.dirName();
    if (name == QLatin1String("Trash") || name.startsWith(QLatin1String(".Trash-")))
        return true;
    return trash.cdUp() && trash.dirName() == QLatin1String(".Trash");
}

} // namespace

Result moveToTrash(const QString& path)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return Result::failure(QStringLiteral("There is no folder for the trash."));
    // Without them Qt 6.4 puts the file into "files" and "info" of the current folder and still
    // reports success.
    const QString trash = data + QStringLiteral("/Trash");
    for (const char* sub : {"files", "info"}) {
        if (!QDir().mkpath(trash + u'/' + QLatin1String(sub)))
            return Result::failure(QStringLiteral("The trash folder ") + trash + QStringLiteral(" cannot be created."));
    }
    QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QString trashedPath;
    if (!QFile::moveToTrash(path, &trashedPath))
        return Result::failure(QStringLiteral("The trash refused it."));
    if (liesInTrash(trashedPath) && !QFileInfo::exists(path))
        return Result::success();
    // It went somewhere else: put it back and drop the note written beside it.
    const QFileInfo landed(trashedPath);
    if (!trashedPath.isEmpty() && landed.exists() && !QFileInfo::exists(path))
        QDir().rename(landed.absoluteFilePath(), path);
    if (!trashedPath.isEmpty()) {
        QDir top = landed.absoluteDir();
        if (top.cdUp())
            QFile::remove(top.filePath(QStringLiteral("info/") + landed.fileName() + QStringLiteral(".trashinfo")));
    }
    return Result::failure(QStringLiteral("It did not reach the trash (it went to ") + landed.absoluteFilePath()
                           + QStringLiteral(")."));
}

} // namespace kit
