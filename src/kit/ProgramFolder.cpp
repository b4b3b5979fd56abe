/*
 * Decides which folder the program works in and, when the installed data may not be written,
 * builds and keeps a per-user copy of it. chooseProgramFolder looks for the control file beside
 * the executable, then in ../share/quarn. A writable folder beside the executable is used in
 * place; otherwise an existing user copy is refreshed, or a new one is made. makePerUserCopy fills
 * a temporary folder with copyData, redirects "{$i}" tool paths with pointAtInstalledPrograms and
 * records checksums with noteWhatWasCopied, and only then renames the folder into place.
 * useProgramFolder stores the choice and makes programDir() answer with its folder.
 */
#include "kit/ProgramFolder.h"

#include "kit/CopyManifest.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace kit {
namespace {

// Default-constructed, with an empty folder, until useProgramFolder is called.
ProgramFolderChoice g_inUse;

QString withSlash(const QString& dir)
{
    // Cleaning resolves ".." parts and drops a trailing slash, so "/opt/q/bin/../share/quarn"
    // becomes "/opt/q/share/quarn/".
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

bool holdsControlFile(const QString& dir) { return existsIgnoringCase(QDir(dir).filePath(ControlFileName)); }

bool isProgram(const QFileInfo& info) { return info.isFile() && info.isExecutable(); }

bool holdsProgram(const QString& dir)
{
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden);
    return std::any_of(entries.begin(), entries.end(), isProgram);
}

// Programs, and the folders of programs with their companion files, stay installed.
bool staysInstalled(const QFileInfo& info, const QString& from)
{
    const QString parent = QDir::cleanPath(info.path());
    // An entry stays when it is an executable itself, or when its parent folder (other than the
    // top folder) holds an executable. So "tools/readme" stays beside "tools/pcompile", while the
    // files beside an executable in the top folder are copied.
    return isProgram(info) || (parent != from && holdsProgram(parent));
}

Result copyData(const QString& installed, const QString& to)
{
    const QString from = QDir::cleanPath(installed);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString rel = QDir(from).relativeFilePath(info.filePath());
        if (staysInstalled(info, from))
            continue;
        const QString target = QDir(to).filePath(rel);
        if (info.isDir()) {
            // A folder that holds a program is not created, since its files stay installed; the
            // iterator still descends into it, and each deeper entry is judged by its own parent.
            if (!holdsProgram(info.filePath()) && !QDir().mkpath(target))
                return Result::failure(QStringLiteral("Cannot create the folder \"%1\".").arg(target));
            continue;
        }
        // Creates the file's folder when no earlier entry did, for example below a folder that
        // holds a program.
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(info.filePath(), target))
            return Result::failure(QStringLiteral("Cannot copy \"%1\" to \"%2\".").arg(info.filePath(), target));
        // An installed file is read-only; the user's copy is the user's to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return Result::success();
}

// Values such as "{$i}tools/pcompile %Proj -M" name a program by the program folder. Where that
// program is not in the copy but in the installed folder, the value names the installed one.
Result pointAtInstalledPrograms(const QString& controlFile, const QString& copy, const QString& installed)
{
    TIniEditor ini(controlFile, TFileLocation::PathInFileName);
    const QString marker = QStringLiteral("{$i}");
    for (const QString& section : ini.ReadAllSections()) {
        for (const QString& key : ini.ReadSection(section)) {
            const QString value = ini.ReadStr(section, key, QString());
            if (!value.startsWith(marker, Qt::CaseInsensitive))
                continue;
            // For "{$i}tools/pcompile %Proj -M", end is 18 (the first blank after the marker),
            // path is "tools/pcompile" and rest is " %Proj -M"; a value without a blank takes
            // everything after the marker as the path.
            const int end = value.indexOf(QLatin1Char(' '), marker.size());
            const QString path = value.mid(marker.size(), end < 0 ? -1 : end - marker.size());
            // A path the copy has keeps the marker, and a path that neither folder has is left as
            // written.
            if (path.isEmpty() || existsIgnoringCase(copy + normalizeSeparators(path)))
                continue;
            QString found;
            if (!existsIgnoringCase(installed + normalizeSeparators(path), &found))
                continue;
            const QString rest = end < 0 ? QString() : value.mid(end);
            // The marker and path are replaced by the cleaned, absolute installed path in its
            // on-disk case; the arguments after it are kept.
            if (!ini.WriteStr(section, key, QDir::cleanPath(found) + rest))
                return Result::failure(QStringLiteral("Cannot write \"%1\": %2").arg(controlFile, ini.LastError()));
        }
    }
    return Result::success();
}

// The checksums of what was copied, so that a later refresh can tell the user's changes.
Result noteWhatWasCopied(const QString& installed, const QString& copy)
{
    CopyManifest manifest;
    for (const QString& rel : installedDataFiles(installed))
        manifest.insert(rel, CopiedFile{fileChecksum(installed + rel), fileChecksum(copy + rel)});
    return writeCopyManifest(copy, manifest);
}

} // namespace

QStringList installedDataFiles(const QString& installed)
{
    const QString from = QDir::cleanPath(installed);
    QStringList files;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!staysInstalled(info, from))
            files << QDir(from).relativeFilePath(info.filePath());
    }
    files.sort();
    return files;
}

bool isWritableFolder(const QString& dir)
{
    const QFileInfo info(dir);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Requiring a write bit makes a folder such as mode 555 count as read-only even for root, for
    // whom isWritable is true.
    return info.isDir() && info.isWritable() && (info.permissions() & anyWrite);
}

Result makePerUserCopy(const QString& installed, const QString& target)
{
    const QString parent = QFileInfo(QDir::cleanPath(target)).path();
    if (!QDir().mkpath(parent))
        return Result::failure(QStringLiteral("Cannot create the folder \"%1\".").arg(parent));
    // The work folder sits in target's parent, so the final step is a rename within one folder.
    // While auto-remove is on, every early return deletes the half-made copy.
    QTemporaryDir work(parent + QStringLiteral("/.quarn-copy-XXXXXX"));
    if (!work.isValid())
        return Result::failure(QStringLiteral("Cannot create a folder in \"%1\": %2").arg(parent, work.errorString()));
    const QString copy = withSlash(work.path());
    if (Result r = copyData(installed, copy); !r)
        return r;
    QString control;
    // The control file is looked up without regard to case; a copy without one is not an error.
    if (existsIgnoringCase(copy + ControlFileName, &control))
        if (Result r = pointAtInstalledPrograms(control, copy, withSlash(installed)); !r)
            return r;
    if (Result r = noteWhatWasCopied(withSlash(installed), copy); !r)
        return r;
    if (!QDir().rename(work.path(), target))
        return Result::failure(QStringLiteral("Cannot rename \"%1\" to \"%2\".").arg(work.path(), target));
    // Auto-remove is switched off only after the rename succeeded, so a failed rename still
    // removes the work folder.
    work.setAutoRemove(false);
    return Result::success();
}

ProgramFolderChoice chooseProgramFolder(const QString& exeDir, const QString& userDataHome)
{
    ProgramFolderChoice choice;
    const QString beside = withSlash(exeDir);
    const QString shared = withSlash(exeDir + QStringLiteral("/../share/quarn"));
    if (holdsControlFile(beside)) {
        choice.installed = beside;
        if (isWritableFolder(beside)) {
            choice.folder = beside;
            return choice;
        }
    } else if (holdsControlFile(shared)) {
        choice.installed = shared;
    } else {
        // No program data anywhere: the executable's folder, as always.
        choice.folder = choice.installed = beside;
        return choice;
    }
    const QString user = withSlash(userDataHome + QStringLiteral("/quarn"));
    // An existing copy is recognised only by its control file; a user folder without one goes to
    // makePerUserCopy.
    if (holdsControlFile(user)) {
        choice.refresh = refreshPerUserCopy(choice.installed, user);
    } else {
        if (Result r = makePerUserCopy(choice.installed, QDir::cleanPath(user)); !r) {
            // When the copy fails, the program works in the installed folder and reports the
            // error; perUser stays false.
            choice.folder = choice.installed;
            choice.error = QStringLiteral("QUARN could not make your own copy of its program folder in \"%1\": %2\r\n"
                                          "It works in \"%3\", where nothing can be saved.")
                               .arg(user, r.message, choice.installed);
            return choice;
        }
    }
    choice.folder = user;
    choice.perUser = true;
    return choice;
}

ProgramFolderChoice chooseProgramFolder()
{
    return chooseProgramFolder(QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

void useProgramFolder(const ProgramFolderChoice& choice)
{
    g_inUse = choice;
    setProgramDirForTesting(choice.folder);
}

const ProgramFolderChoice& programFolderInUse() { return g_inUse; }

} // namespace kit
