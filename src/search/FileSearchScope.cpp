/*
 * Builds the lists of paths a file search runs over and pairs them with the texts of open pages.
 * Paths are cleaned with QDir::cleanPath and compared through a lower-cased key. As a result each
 * project file appears once, and open texts are found whatever their case or redundant separators.
 */
#include "search/FileSearchScope.h"

#include "projects/ProjectLists.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace search {

namespace {

QString caseKey(const QString& path) { return QDir::cleanPath(path).toLower(); }

} // namespace

QStringList ProjectSearchFiles(projects::ProjectFile* project, const QString& mainFile)
{
    QStringList out;
    QSet<QString> seen;
    // Empty paths and paths already seen are skipped: "a/./B.pas" and "A/b.pas" share the key
    // "a/b.pas".
    const auto add = [&](const QString& path) {
        if (path.isEmpty() || seen.contains(caseKey(path)))
            return;
        seen.insert(caseKey(path));
        out << QDir::cleanPath(path);
    };
    add(mainFile);
    if (project) {
        projects::ProjectLists lists(*project);
        for (projects::FileList list :
             {projects::FileList::Units, projects::FileList::Includes, projects::FileList::AnyFiles})
            for (const projects::ListedFile& f : lists.files(list))
                add(lists.resolve(list, f.key));
    }
    return out;
}

QStringList MaskPatterns(const QString& mask)
{
    // Runs of semicolons, commas and whitespace separate the patterns; a mask made only of
    // separators falls back to "*".
    QStringList patterns = mask.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return patterns;
}

QStringList FolderSearchFiles(const QString& folder, const QString& mask)
{
    QStringList out;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return out;
    QDirIterator it(folder, MaskPatterns(mask), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir::cleanPath(it.next());
    // The list is sorted so that it does not depend on the order in which the file system lists
    // entries.
    std::sort(out.begin(), out.end());
    return out;
}

QList<SearchFile> WithOpenTexts(const QStringList& paths, const QHash<QString, QString>& openTexts)
{
    QHash<QString, QString> byKey;
    // The open texts are keyed again once, so each path needs only one hash lookup.
    for (auto it = openTexts.cbegin(); it != openTexts.cend(); ++it)
        byKey.insert(caseKey(it.key()), it.value());
    QList<SearchFile> files;
    files.reserve(paths.size());
    for (const QString& path : paths) {
        SearchFile f{path, std::nullopt};
        if (const auto it = byKey.constFind(caseKey(path)); it != byKey.cend())
            f.openText = *it;
        files.append(f);
    }
    return files;
}

} // namespace search
