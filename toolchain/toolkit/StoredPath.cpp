/*
 * Normalises stored paths and finds them on disk whatever the case of their names.
 * findIgnoringCase walks the path one component at a time, keeping exact-case matches and
 * otherwise taking the first listed entry equal to the component without regard to case.
 */
#include "StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace tools {
namespace {

// The entry of `dir` named `name` in some case, empty when there is none.
QString entryIgnoringCase(const QString& dir, const QString& name)
{
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

} // namespace

QString slashSeparated(const QString& stored)
{
    QString p = stored;
    return p.replace('\\', '/');
}

bool isAbsoluteStored(const QString& path)
{
    return path.startsWith('/') || (path.size() >= 2 && path[1] == ':');
}

bool findIgnoringCase(const QString& path, QString* found)
{
    const QString p = slashSeparated(path);
    if (p.isEmpty())
        return false;
    if (QFileInfo::exists(p)) {
        *found = p;
        return true;
    }
    // Absolute paths are walked from the root, relative ones from the current folder.
    QString walked = p.startsWith('/') ? QStringLiteral("/") : QString();
    for (const QString& part : p.split('/', Qt::SkipEmptyParts)) {
        const QString prefix = (walked.isEmpty() || walked.endsWith('/')) ? walked : walked + '/';
        if (QFileInfo::exists(prefix + part)) {
            walked = prefix + part;
            continue;
        }
        // Listings leave out . and .., so a missing one cannot be matched.
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        // Example: with proj/main.pas on disk, PROJ/Main.PAS gives proj/main.pas.
        const QString entry = entryIgnoringCase(walked.isEmpty() ? QStringLiteral(".") : walked, part);
        if (entry.isEmpty())
            return false;
        walked = prefix + entry;
    }
    *found = walked;
    return true;
}

QString existingSpelling(const QString& path)
{
    QString found;
    return findIgnoringCase(path, &found) ? found : path;
}

} // namespace tools
