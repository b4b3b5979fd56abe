/*
 * Chooses the files that a snapshot or a project copy takes and copies them flat into one target
 * folder. markedFiles walks the "SCCS" section, looks up each key's stored path in the three file
 * lists, resolves it to an existing file (case ignored) and pairs it with a bare target name;
 * snapshotFiles puts the project file and its two companions in front. copyInto checks each target
 * name with safeFileName and writes each file through copyFile, collecting failures in a
 * CopyReport rather than stopping at the first.
 */
#include "archive/BackupSet.h"

#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace archive {
namespace {

const QString MainFileKey = QStringLiteral("$MainFile");

// Returns the path as spelled on disk, matched without regard to case, and only when it is a
// regular file; a folder or a missing path gives empty, which every caller takes as "skip this
// one".
QString existingFile(const QString& path)
{
    QString found;
    if (!kit::existsIgnoringCase(path, &found) || !QFileInfo(found).isFile())
        return QString();
    return found;
}

// The stored path of `key` in the first of the three lists that has it.
QString listedPath(const TIniEditor& project, const QString& key)
{
    // The order decides which path wins when a key stands in more than one list: Units first, then
    // Includes, then AnyFiles.
    for (const QString& section : {projects::sect::Units, projects::sect::Includes, projects::sect::AnyFiles}) {
        if (project.ValueExists(section, key))
            return project.ReadStr(section, key, QString());
    }
    return QString();
}

} // namespace

QString safeFileName(const QString& stored)
{
    const QString name = projects::bareFileName(stored.trimmed());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// Both sides are cleaned before comparing, so "/a/b/../c" against folder "/a/b" becomes "/a/c" and
// is outside. The added slash keeps "/a/bc" from counting as inside "/a/b", and the folder itself
// does not count as inside either.
bool liesInside(const QString& folder, const QString& path)
{
    const QString f = QDir::cleanPath(kit::normalizeSeparators(folder));
    const QString p = QDir::cleanPath(kit::normalizeSeparators(path));
    if (f.isEmpty() || !QDir::isAbsolutePath(f) || !QDir::isAbsolutePath(p))
        return false;
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

QVector<BackupItem> markedFiles(const TIniEditor& project, const QString& mainFile, StoredPaths paths)
{
    const QString projectDir = projects::folderOf(project.FullPath());
    QVector<BackupItem> items;
    // The main file goes along unless its flag says otherwise, also when the key is missing: the
    // archive window lists it as backed up in that case.
    if (project.ReadBool(projects::sect::SCCS, MainFileKey, true)) {
        const QString source = existingFile(mainFile);
        if (!source.isEmpty())
            items.push_back({source, projects::bareFileName(mainFile)});
    }
    for (const QString& key : project.ReadSection(projects::sect::SCCS)) {
        // "$MainFile" was handled above and is skipped here in any case; any key whose flag reads
        // false is left out.
        if (key.compare(MainFileKey, Qt::CaseInsensitive) == 0 || !project.ReadBool(projects::sect::SCCS, key, true))
            continue;
        const QString stored = kit::normalizeSeparators(listedPath(project, key).trimmed());
        if (stored.isEmpty())
            continue;
        QString source;
        // Only the source path depends on this choice. The target name below is always the bare
        // name, so a stored "../x" can still be read from, but it is written flat into the target
        // folder.
        if (paths == StoredPaths::AsStored)
            source = existingFile(projects::resolveAgainst(projectDir, stored));
        else if (!kit::isAbsoluteStoredPath(stored))
            source = existingFile(QDir::cleanPath(projectDir + stored));
        if (source.isEmpty())
            continue;
        // An unusable name is kept as it is, so that copying reports it.
        items.push_back({source, projects::bareFileName(stored.trimmed())});
    }
    return items;
}

QVector<BackupItem> snapshotFiles(const TIniEditor& project, const QString& mainFile)
{
    const QString projectFile = project.FullPath();
    QVector<BackupItem> items;
    // The empty extension stands for the project file itself.
    for (const QString& ext : {QString(), QStringLiteral(".pdpro"), QStringLiteral(".ispe")}) {
        const QString path = ext.isEmpty() ? projectFile : projects::withExtension(projectFile, ext);
        const QString found = existingFile(path);
        if (!found.isEmpty())
            items.push_back({found, projects::bareFileName(path)});
    }
    items += markedFiles(project, mainFile, StoredPaths::RelativeToProject);
    return items;
}

QString CopyReport::message() const
{
    if (failed.isEmpty())
        return QString();
    // Lines are joined with "\r".
    return QStringLiteral("These files could not be copied:\r") + failed.join(QLatin1Char('\r'));
}

Result copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("cannot read ") + source + QStringLiteral(" (") + in.errorString()
                               + QLatin1Char(')'));
    const QByteArray data = in.readAll();
    // Checked after reading as well as after opening, so a read that fails partway is reported
    // instead of writing a shortened copy.
    if (in.error() != QFileDevice::NoError)
        return Result::failure(QStringLiteral("cannot read ") + source + QStringLiteral(" (") + in.errorString()
                               + QLatin1Char(')'));
    return kit::writeFileAtomically(target, data);
}

CopyReport copyInto(const QVector<BackupItem>& items, const QString& targetDir)
{
    // Ends the folder with "/" so that "dir + name" below joins correctly.
    QString dir = kit::normalizeSeparators(targetDir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    CopyReport report;
    for (const BackupItem& item : items) {
        // The report names the source when the item has no target name at all, so the entry is
        // never blank.
        const QString name = safeFileName(item.targetName);
        if (name.isEmpty()) {
            report.add(item.targetName.isEmpty() ? item.source : item.targetName, QStringLiteral("no usable file name"));
            continue;
        }
        // An existing file whose name differs only in case is replaced rather than doubled.
        const Result r = copyFile(item.source, kit::findExistingPath(dir + name));
        if (!r)
            report.add(name, r.message);
    }
    return report;
}

} // namespace archive
