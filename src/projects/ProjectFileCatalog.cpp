/*
 * Builds the parallel item and file vectors of the "Go to file" list through one add lambda, which
 * drops duplicates by cleaned path compared case-insensitively. Files are added in order: main
 * file, then units, then includes, then open pages. Because the first entry wins, an open page
 * that is also a unit keeps the "unit" kind and its list key. With a null project only the main
 * file and the open pages are considered.
 */
#include "projects/ProjectFileCatalog.h"

#include "projects/ProjectLists.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace projects {

namespace {

QString kindText(CatalogFileKind kind)
{
    switch (kind) {
    case CatalogFileKind::MainFile: return QStringLiteral("main file");
    case CatalogFileKind::Unit: return QStringLiteral("unit");
    case CatalogFileKind::Include: return QStringLiteral("include");
    case CatalogFileKind::OpenPage: return QStringLiteral("open page");
    }
    // Reached only for a value outside the four named kinds; it gives an empty kind text.
    return QString();
}

} // namespace

FileCatalog collectFileCatalog(ProjectFile* project, const QString& mainFile, const QStringList& openPages)
{
    FileCatalog out;
    QSet<QString> seen; // names compared without regard to case
    // Both vectors grow together, so an index into items is also an index into files.
    const auto add = [&](CatalogFileKind kind, const QString& key, const QString& path) {
        if (path.isEmpty())
            return;
        // Cleaning first makes "a/./b.pas" and "a/b.pas" the same entry.
        const QString clean = QDir::cleanPath(path);
        if (seen.contains(clean.toLower()))
            return;
        seen.insert(clean.toLower());
        const QFileInfo info(clean);
        // The item shows the file name, the kind and the folder with native separators, while the
        // file keeps the cleaned path for opening.
        out.items.push_back({info.fileName(), kindText(kind), QDir::toNativeSeparators(info.path())});
        out.files.push_back({kind, key, clean});
    };
    // The main file comes first even without a project, and an empty main file is skipped.
    add(CatalogFileKind::MainFile, QString(), mainFile);
    if (project) {
        ProjectLists lists(*project);
        // "AnyFiles" may be documents or binaries: the editor is no place for them.
        const std::pair<FileList, CatalogFileKind> kinds[] = {{FileList::Units, CatalogFileKind::Unit},
                                                              {FileList::Includes, CatalogFileKind::Include}};
        for (const auto& [list, kind] : kinds)
            for (const ListedFile& f : lists.files(list))
                add(kind, f.key, lists.resolve(list, f.key));
    }
    for (const QString& page : openPages)
        add(CatalogFileKind::OpenPage, QString(), page);
    return out;
}

} // namespace projects
