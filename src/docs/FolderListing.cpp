/*
 * Walks a folder and all its subfolders for files, skipping hidden paths, and stops at the limit.
 * It then sorts the files by subfolder and name, ignoring case. The output holds items and full
 * paths in two parallel lists, so an item's index is also its path's index.
 */
#include "docs/FolderListing.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace docs {

FolderListing listFolder(const QString& folder, int limit)
{
    FolderListing out;
    const QDir root(folder);
    // A missing folder gives an empty listing with truncated false.
    if (!root.exists())
        return out;
    struct Entry {
        QString sub;
        QString name;
        QString path;
    };
    std::vector<Entry> entries;
    // Links to folders are not followed, so a link back up cannot make the walk endless.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        // Hiding is judged by the relative path: a name or folder starting with '.' is skipped,
        // e.g. ".x.pdf" or "a/.git/b".
        if (rel.startsWith(u'.') || rel.contains(QLatin1String("/.")))
            continue;
        // The check comes before adding, so at most limit entries are kept. truncated is set only
        // when at least one more file exists.
        if (int(entries.size()) >= limit) {
            out.truncated = true;
            break;
        }
        const QFileInfo fi(path);
        // Top-level files give "." here, which is stored as empty, so they sort before any
        // subfolder.
        const QString sub = QFileInfo(rel).path();
        entries.push_back({sub == QLatin1String(".") ? QString() : sub, fi.fileName(), path});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (const int c = a.sub.compare(b.sub, Qt::CaseInsensitive))
            return c < 0;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    out.items.reserve(entries.size());
    for (const Entry& e : entries) {
        // The type is the last suffix in upper case: "x.tar.gz" gives "GZ", and a file without an
        // extension gets an empty type.
        out.items.push_back({e.name, QFileInfo(e.name).suffix().toUpper(), e.sub});
        out.paths << e.path;
    }
    return out;
}

} // namespace docs
