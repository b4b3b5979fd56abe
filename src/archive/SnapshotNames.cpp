/*
 * Builds snapshot folder names and paths and turns a folder name back into the text shown in the
 * list. The folder name is the prefix, yyMMdd_HHmm, then the main file's base name in parentheses,
 * and displayName reads those fixed positions back. Paths are formed from the project folder with
 * a trailing "/", which callers rely on when they append file names.
 */
#include "archive/SnapshotNames.h"

#include "kit/Paths.h"
#include "projects/ProjectPaths.h"

#include <QDir>

namespace archive {
namespace {

QString withSlash(QString dir)
{
    dir = kit::normalizeSeparators(dir);
    // An empty dir stays empty instead of becoming "/".
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

QString snapshotFolderName(const QDateTime& when, const QString& mainFile)
{
    return FolderPrefix + when.toString(QStringLiteral("yyMMdd_HHmm")) + QLatin1Char('(')
        + projects::baseNameOf(mainFile) + QLatin1Char(')');
}

QString displayName(const QString& folderName)
{
    const QString s = folderName.startsWith(FolderPrefix) ? folderName.mid(FolderPrefix.size()) : folderName;
    // Reads fixed positions after the prefix: characters 0-1 year, 2-3 month, 4-5 day; the century
    // is always written as 20.
    const QString date = QStringLiteral("20") + s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4, 2);
    // Skips the six date digits and the underscore; from "hhmm(Main)" the inserted colon gives
    // "hh:mm(Main)", then "(" becomes a space and ")" is dropped, ending in "hh:mm Main".
    QString rest = s.mid(7);
    if (rest.size() >= 2)
        rest.insert(2, QLatin1Char(':'));
    QString shown = date + QLatin1Char(' ') + rest;
    shown.replace(QLatin1Char('('), QLatin1Char(' '));
    shown.remove(QLatin1Char(')'));
    return shown;
}

QString archiveRoot(const QString& projectDir) { return withSlash(projectDir) + RootFolder + QLatin1Char('/'); }

QString snapshotDir(const QString& projectDir, const QString& folderName)
{
    return archiveRoot(projectDir) + folderName + QLatin1Char('/');
}

QStringList listSnapshots(const QString& projectDir)
{
    QDir root(archiveRoot(projectDir));
    QStringList names;
    // Hidden folders are listed as well; the prefix test ignores case, like the sort below.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden)) {
        if (name.startsWith(FolderPrefix, Qt::CaseInsensitive))
            names << name;
    }
    // Since every name begins with yyMMdd_HHmm, this sort puts snapshots in time order, oldest
    // first, within one century.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString defaultComment(const QString& projectName, const QDateTime& when)
{
    return QStringLiteral("Backup of ") + projectName + QLatin1Char(' ') + when.toString(QStringLiteral("yy.MM.dd HH:mm"));
}

} // namespace archive
