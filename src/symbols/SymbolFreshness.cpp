/*
 * Works out how current a slot's symbols are: symbolFreshness compares each project source's
 * modification time with the symbol file's and collects the names of unsaved pages, note() folds
 * both lists into one line, and projectSourceFiles gathers the source paths a caller can pass in.
 */
#include "symbols/SymbolFreshness.h"

#include "projects/ProjectFile.h"
#include "projects/ProjectLists.h"
#include "projects/ProjectPaths.h"

#include <QFileInfo>

namespace {

// Enough names to recognise; the rest as a count.
QString nameList(const QStringList& names)
{
    // With five names A to E this gives "A, B, C and 2 more"; three or fewer are all shown.
    constexpr int kShown = 3;
    QString text = names.mid(0, kShown).join(QStringLiteral(", "));
    if (names.size() > kShown)
        text += QStringLiteral(" and %1 more").arg(names.size() - kShown);
    return text;
}

} // namespace

QString SymbolFreshness::note() const
{
    QStringList parts;
    if (!changed.isEmpty())
        parts << QStringLiteral("Sources changed since: ") + nameList(changed);
    if (!unsaved.isEmpty())
        parts << (changed.isEmpty() ? QStringLiteral("Unsaved: ") : QStringLiteral("unsaved: ")) + nameList(unsaved);
    return parts.join(QStringLiteral("; "));
}

SymbolFreshness symbolFreshness(const FreshnessInput& input)
{
    SymbolFreshness f;
    // Without a symbol file no source counts as changed, but unsaved pages are still listed below.
    if (!input.symbolTime.isValid()) {
        f.asOf = QStringLiteral("no symbol file");
    } else {
        // A time of another day would mislead without its date.
        const bool today = input.symbolTime.date() == input.now.date();
        const QString when = input.symbolTime.toString(today ? QStringLiteral("hh:mm") : QStringLiteral("yyyy-MM-dd hh:mm"));
        f.asOf = QStringLiteral("as of build %1, %2").arg(input.build).arg(when);
        for (const QString& path : input.sourceFiles) {
            const QFileInfo fi(path);
            // Only existing files strictly newer than the symbol file count; names are compared
            // without their folders, so two sources with the same file name are listed once.
            if (fi.isFile() && fi.lastModified() > input.symbolTime && !f.changed.contains(fi.fileName()))
                f.changed << fi.fileName();
        }
    }
    for (const QString& path : input.unsavedFiles) {
        const QString name = QFileInfo(path).fileName();
        if (!name.isEmpty() && !f.unsaved.contains(name))
            f.unsaved << name;
    }
    return f;
}

QStringList projectSourceFiles(TIniEditor& projectIni)
{
    projects::ProjectFile project(projectIni);
    QStringList files;
    // The main file comes first, then Units, then Includes; entries that resolve to an empty path
    // are left out, duplicates are kept.
    if (const QString main = project.mainFile(); !main.isEmpty())
        files << main;
    const projects::ProjectLists lists(project);
    for (projects::FileList list : {projects::FileList::Units, projects::FileList::Includes}) {
        for (const projects::ListedFile& f : lists.files(list)) {
            const QString path = projects::resolveAgainst(project.folder(), f.stored);
            if (!path.isEmpty())
                files << path;
        }
    }
    return files;
}
