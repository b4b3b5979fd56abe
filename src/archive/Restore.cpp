/*
 * Puts a snapshot's files back, either over the original project or as a new project in another
 * folder, and saves a project under a new name. Stored paths are read from the snapshot's own copy
 * of the project file. Each file is then found in the snapshot folder by its bare name.
 * restoreOverProject returns the main file and units to their stored paths, but only inside the
 * project folder; includes and other files go straight into that folder. restoreIntoFolder copies
 * the project file under the new name and registers it. It then points every entry at target plus
 * name. Single-file failures go into a CopyReport; only failures before the project file exists
 * end a call.
 */
#include "archive/Restore.h"

#include "archive/SnapshotContents.h"
#include "kit/Paths.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"

#include <QDir>
#include <QFileInfo>

namespace archive {
namespace {

// The main file's path in the MainParams section, which is a different key from the "$MainFile"
// flag in SCCS.
const QString MainFileKey = QStringLiteral("MainFile");
const QString OutsideFolder = QStringLiteral("its stored path lies outside the project folder");
const QString NoName = QStringLiteral("no usable file name");

QString withSlash(const QString& dir)
{
    // Cleaning and then adding one slash makes "/a/b", "/a/b/" and "/a/./b" all come out as
    // "/a/b/", so sameFolder treats them as one folder.
    QString d = QDir::cleanPath(kit::normalizeSeparators(dir));
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

// The snapshot's copy of a stored file, or empty when the snapshot does not hold it.
QString heldFile(const QString& snapshotDir, const QString& name)
{
    QString found;
    // An empty name would otherwise name the snapshot folder itself.
    if (name.isEmpty() || !kit::existsIgnoringCase(snapshotDir + name, &found) || !QFileInfo(found).isFile())
        return QString();
    return found;
}

void copyReported(const QString& source, const QString& target, CopyReport& report)
{
    const Result r = copyFile(source, target);
    if (!r)
        report.add(projects::bareFileName(target), r.message);
}

// Copies a held file to a stored path, which must resolve inside `folder`; a missing subfolder
// inside it is made.
void copyToStoredPath(const QString& held, const QString& folder, const QString& stored, CopyReport& report)
{
    // A stored "../x" or an absolute path outside the project resolves outside `folder`. It is
    // reported and nothing is written.
    const QString target = projects::resolveAgainst(folder, stored);
    if (!liesInside(folder, target)) {
        report.add(projects::bareFileName(stored), OutsideFolder);
        return;
    }
    // The folder is created first because copyFile writes its temporary file beside the target.
    QDir().mkpath(projects::folderOf(target));
    copyReported(held, target, report);
}

const QStringList& listSections()
{
    static const QStringList s{projects::sect::Units, projects::sect::Includes, projects::sect::AnyFiles};
    return s;
}

} // namespace

bool sameFolder(const QString& a, const QString& b) { return withSlash(a) == withSlash(b); }

CopyReport restoreOverProject(const QString& snapshotDir, const QString& projectFile)
{
    const QString folder = projects::folderOf(projectFile);
    const QString snapProject = snapshotProjectFile(snapshotDir, projectFile);
    CopyReport report;
    // The companions' names come from the snapshot's project file name, but they are written
    // beside `projectFile`.
    for (const QString& ext : {QString(), QStringLiteral(".pdpro"), QStringLiteral(".ispe")}) {
        const QString source = ext.isEmpty() ? snapProject : projects::withExtension(snapProject, ext);
        const QString held = heldFile(snapshotDir, projects::bareFileName(source));
        if (!held.isEmpty())
            copyReported(held, ext.isEmpty() ? projectFile : projects::withExtension(projectFile, ext), report);
    }

    // Read from the snapshot's copy, so the paths are the ones in effect when the snapshot was
    // taken.
    const TIniEditor copy(snapProject, TFileLocation::PathInFileName);
    const QString main = copy.ReadStr(projects::sect::MainParams, MainFileKey, QString());
    // The bare name finds the held copy, while the full stored path decides where it goes back.
    const QString mainHeld = heldFile(snapshotDir, safeFileName(main));
    if (!mainHeld.isEmpty())
        copyToStoredPath(mainHeld, folder, main, report);

    for (const QString& section : listSections()) {
        for (const QString& key : copy.ReadSection(section)) {
            const QString stored = copy.ReadStr(section, key, QString());
            const QString held = heldFile(snapshotDir, safeFileName(stored));
            if (held.isEmpty())
                continue;
            // Only units return to their stored subfolders.
            if (section == projects::sect::Units)
                copyToStoredPath(held, folder, stored, report);
            else // includes and other files come back into the project folder itself
                copyReported(held, kit::findExistingPath(folder + safeFileName(stored)), report);
        }
    }
    return report;
}

ValueResult<RestoredProject> restoreIntoFolder(const QString& snapshotDir, const QString& projectFile,
                                               const QString& targetDir, const QString& newName,
                                               projects::ProjectRegistry& registry, const QString& activeGroup)
{
    using Failure = ValueResult<RestoredProject>;
    // The name is checked before anything is written or registered.
    const Result nameOk = projects::checkFileNameComponent(newName, QStringLiteral("project"));
    if (!nameOk)
        return Failure::failure(nameOk.message);
    const QString target = withSlash(targetDir);
    const QString snapProject = snapshotProjectFile(snapshotDir, projectFile);
    RestoredProject out;
    out.projectFile = target + newName + QStringLiteral(".ppro");
    // This is the one copy whose failure ends the restore; everything after it only adds to the
    // report.
    const Result copied = copyFile(snapProject, out.projectFile);
    if (!copied)
        return Failure::failure(copied.message);
    registry.registerProject(projects::makeKey(activeGroup, newName), out.projectFile);

    // Of the companions, only ".ispe" is brought along here.
    const QString ispe = heldFile(snapshotDir, projects::bareFileName(projects::withExtension(snapProject, QStringLiteral(".ispe"))));
    if (!ispe.isEmpty())
        copyReported(ispe, projects::withExtension(out.projectFile, QStringLiteral(".ispe")), out.report);

    TIniEditor project(out.projectFile, TFileLocation::PathInFileName);
    bool written = true;
    const QString main = project.ReadStr(projects::sect::MainParams, MainFileKey, QString());
    const QString mainName = safeFileName(main);
    // Both sections are cleared so no output path or open file points back at the old folder;
    // Files is then refilled with the main file alone.
    project.EraseSection(projects::sect::OutputPaths);
    project.EraseSection(projects::sect::Files);
    if (!mainName.isEmpty()) {
        const QString newMain = target + mainName;
        // Each write is AND-ed into `written`, so any number of failed writes produce one report
        // entry at the end, carrying the editor's last error.
        written &= project.WriteStr(projects::sect::MainParams, MainFileKey, newMain);
        written &= project.WriteStr(projects::sect::Files, QStringLiteral("File1"), newMain);
        written &= project.WriteInt(projects::sect::Files, QStringLiteral("TopLine1"), 1);
        written &= project.WriteStr(projects::sect::Files, QStringLiteral("File"), newMain);
        const QString held = heldFile(snapshotDir, mainName);
        if (!held.isEmpty())
            copyReported(held, newMain, out.report);
    } else if (!main.trimmed().isEmpty()) {
        out.report.add(main, NoName);
    }

    // The keys come from the snapshot's copy. Each entry is rewritten to target plus name even
    // when the snapshot holds no copy of that file.
    const TIniEditor copy(snapProject, TFileLocation::PathInFileName);
    for (const QString& section : listSections()) {
        for (const QString& key : copy.ReadSection(section)) {
            const QString name = safeFileName(copy.ReadStr(section, key, QString()));
            if (name.isEmpty()) {
                out.report.add(key, NoName);
                continue;
            }
            written &= project.WriteStr(section, key, target + name);
            const QString held = heldFile(snapshotDir, name);
            if (!held.isEmpty())
                copyReported(held, target + name, out.report);
        }
    }
    if (!written)
        out.report.add(projects::bareFileName(out.projectFile), project.LastError());
    // The restore counts as successful even when the report has entries; callers read those from
    // `out.report`.
    return ValueResult<RestoredProject>::success(out);
}

QString proposeProjectName(const projects::ProjectRegistry& registry, const QString& activeGroup, const QString& name)
{
    // Counts up from 1 until a free key appears: "Demo" gives "Demo_1", or "Demo_2" when "Demo_1"
    // is registered.
    for (int n = 1;; ++n) {
        const QString candidate = name + QLatin1Char('_') + QString::number(n);
        if (!registry.contains(projects::makeKey(activeGroup, candidate)))
            return candidate;
    }
}

Result checkProjectName(const projects::ProjectRegistry& registry, const QString& activeGroup, const QString& name)
{
    // Four characters is the shortest accepted name: "Main" passes, "Abc" does not.
    if (name.size() <= 3)
        return Result::failure(QStringLiteral("Project Name too short!"));
    if (registry.contains(projects::makeKey(activeGroup, name)))
        return Result::failure(QStringLiteral("Project already exists!"));
    return projects::checkFileNameComponent(name, QStringLiteral("project"));
}

ValueResult<RestoredProject> saveProjectAs(const TIniEditor& project, const QString& mainFile,
                                           const QString& targetDir, const QString& newFileName)
{
    using Failure = ValueResult<RestoredProject>;
    const QString projectFile = project.FullPath();
    const QString target = withSlash(targetDir);
    // Copying into the project's own folder would write each marked file over itself, so this is
    // refused before any folder is made.
    if (sameFolder(projects::folderOf(projectFile), target))
        return Failure::failure(QStringLiteral("Select a different directory!"));
    if (!QDir().mkpath(target))
        return Failure::failure(QStringLiteral("can not create\r\n") + target);
    const QString name = safeFileName(newFileName);
    if (name.isEmpty())
        return Failure::failure(QStringLiteral("illegal project name"));

    RestoredProject out;
    out.projectFile = target + projects::withExtension(name, QStringLiteral(".ppro"));
    const Result copied = copyFile(projectFile, out.projectFile);
    if (!copied)
        return Failure::failure(copied.message);
    // The ".ispe" is looked up without regard to case and copied only when it is a regular file.
    const QString ispe = kit::findExistingPath(projects::withExtension(projectFile, QStringLiteral(".ispe")));
    if (QFileInfo(ispe).isFile())
        copyReported(ispe, projects::withExtension(out.projectFile, QStringLiteral(".ispe")), out.report);
    // AsStored lets marked files be read from wherever their stored paths point, absolute ones
    // included. copyInto still writes each one flat under its bare name.
    out.report.merge(copyInto(markedFiles(project, mainFile, StoredPaths::AsStored), target));
    return ValueResult<RestoredProject>::success(out);
}

} // namespace archive
