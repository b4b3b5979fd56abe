/*
 * Resolves the program folder, either the one set by setProgramDirForTesting or the application's
 * folder, and maps stored paths to existing files without regard to case. existsIgnoringCase walks
 * a path one component at a time, keeping the matched prefix in its on-disk case, and
 * findExistingPath returns that prefix or the input unchanged.
 */
#include "kit/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kit {
namespace {
QString g_programDir;
}

QString programDir()
{
    QString dir = g_programDir;
    // An empty override falls back to the application's folder, or to the current folder when no
    // QCoreApplication exists yet.
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

void setProgramDirForTesting(const QString& dir) { g_programDir = dir; }

QString normalizeSeparators(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p;
}

bool isAbsoluteStoredPath(const QString& path)
{
    // Index 1 being ':' covers "C:/x" and also a drive-relative "C:x".
    return path.startsWith('/') || (path.size() >= 2 && path[1] == ':');
}

bool existsIgnoringCase(const QString& path, QString* found)
{
    const QString p = normalizeSeparators(path);
    if (p.isEmpty())
        return false;
    if (QFileInfo::exists(p)) {
        if (found)
            *found = p;
        return true;
    }
    // For "/usr/Lib" the split gives "", "usr", "Lib"; the empty first part is skipped, and
    // current starts at "/" so the result stays absolute.
    const QStringList parts = p.split('/');
    QString current = p.startsWith('/') ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString candidate = (current.isEmpty() || current.endsWith('/')) ? current + part : current + '/' + part;
        if (!QFileInfo::exists(candidate)) {
            // The listing below leaves out "." and "..", so a missing one of those can never be
            // matched.
            if (part == "." || part == "..")
                return false;
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
            bool matched = false;
            for (const QString& e : entries) {
                // The first entry that compares equal without regard to case is taken, in the
                // order QDir lists them.
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = (current.isEmpty() || current.endsWith('/')) ? current + e : current + '/' + e;
                    matched = true;
                    break;
                }
            }
            if (!matched)
                return false;
        }
        current = candidate;
    }
    if (found)
        *found = current;
    return true;
}

QString findExistingPath(const QString& path)
{
    QString found;
    return existsIgnoringCase(path, &found) ? found : path;
}

} // namespace kit
