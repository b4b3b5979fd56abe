/*
 * Converts paths between the stored form used in project files and absolute paths. The stored form
 * is relative, uses "/" separators and may start with "{$i}" for the program folder. The file also
 * splits names and extensions, recognises demonstration folders and validates names typed for new
 * files. Each path function first normalises separators through kit::normalizeSeparators, so "\"
 * and "/" inputs behave alike. Only resolveAgainst and expandProgramPath look at the file system,
 * through kit::findExistingPath; the rest work on the text alone.
 */
#include "projects/ProjectPaths.h"

#include "kit/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace projects {
namespace {

// Two or more characters with ":" second, as in "D:/x" or "D:", mark a drive path, which callers
// keep verbatim instead of running it through QDir.
bool isForeignDrivePath(const QString& p) { return p.size() >= 2 && p[1] == QLatin1Char(':'); }

QString withSlash(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

QString relativeTo(const QString& folder, const QString& path)
{
    const QString p = kit::normalizeSeparators(path);
    // Empty or relative input comes back normalised but otherwise unchanged, so passing an already
    // stored path again changes nothing.
    if (p.isEmpty() || isForeignDrivePath(p) || !kit::isAbsoluteStoredPath(p))
        return p;
    // Example: folder "/p/proj" and path "/p/proj/src/a.pas" give "src/a.pas"; a path outside the
    // folder gets "../" steps.
    return QDir(kit::normalizeSeparators(folder)).relativeFilePath(QDir::cleanPath(p));
}

QString resolveAgainst(const QString& folder, const QString& stored)
{
    const QString p = kit::normalizeSeparators(stored.trimmed());
    if (p.isEmpty())
        return QString();
    if (isForeignDrivePath(p))
        return p;
    // A relative path is joined to the folder with exactly one "/" between them, and cleanPath
    // then folds "." and ".." parts.
    const QString abs = kit::isAbsoluteStoredPath(p)
        ? QDir::cleanPath(p)
        : QDir::cleanPath(withSlash(kit::normalizeSeparators(folder)) + p);
    return kit::findExistingPath(abs);
}

QString folderOf(const QString& filePath)
{
    const QString p = kit::normalizeSeparators(filePath);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    // Without any "/" the result is empty rather than "./"; "a/b/c.pas" gives "a/b/".
    return slash < 0 ? QString() : p.left(slash + 1);
}

QString bareFileName(const QString& path)
{
    const QString p = kit::normalizeSeparators(path);
    // lastIndexOf gives -1 when there is no separator, so mid starts at 0 and the whole string is
    // returned.
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString baseNameOf(const QString& path)
{
    const QString name = bareFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 keeps names like ".profile" whole, because a leading dot does not start an
    // extension.
    return dot <= 0 ? name : name.left(dot);
}

QString withExtension(const QString& path, const QString& ext)
{
    const QString p = kit::normalizeSeparators(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    const int dot = p.lastIndexOf(QLatin1Char('.'));
    // The dot counts only after the last "/" and not as the first character of the name. For
    // example, "a.b/c" with ".enu" gives "a.b/c.enu", and "dir/.x" gives "dir/.x.enu".
    return (dot > slash + 1 ? p.left(dot) : p) + ext;
}

bool isInsideFolder(const QString& folder, const QString& path)
{
    // The trailing "/" stops "/p/ab/x" from counting as inside "/p/a". It also means the folder
    // itself is not reported as inside.
    const QString f = withSlash(QDir::cleanPath(kit::normalizeSeparators(folder)));
    const QString p = QDir::cleanPath(kit::normalizeSeparators(path));
    return !f.isEmpty() && p.startsWith(f, Qt::CaseInsensitive);
}

bool hasProgramPrefix(const QString& stored) { return stored.trimmed().startsWith(QLatin1String("{$i}")); }

QString stripProgramPrefix(const QString& stored)
{
    QString p = stored.trimmed();
    if (hasProgramPrefix(p)) {
        // Four is the length of "{$i}".
        p = p.mid(4);
        if (p.startsWith(QLatin1Char('\\')) || p.startsWith(QLatin1Char('/')))
            p = p.mid(1);
    }
    return p;
}

QString expandProgramPath(const QString& stored) { return resolveAgainst(kit::programDir(), stripProgramPrefix(stored)); }

bool isDemoProjectPath(const QString& path)
{
    // Everything is compared upper-cased, so the demonstration markers match whatever the case of
    // the path.
    const QString p = kit::normalizeSeparators(path).toUpper();
    // The samples shipped in the program folder are demonstrations too: an update replaces them.
    const QString shipped = QDir::cleanPath(kit::programDir() + QStringLiteral("/Samples")).toUpper() + QLatin1Char('/');
    return p.contains(QLatin1String("/TORVEX/DEMOS/"))
        || p.contains(QLatin1String("C:/PROJEKTE/PASCAL_SC/AVR/FILES/DEMOS/"))
        || QDir::cleanPath(p).startsWith(shipped);
}

Result checkFileNameComponent(const QString& name, const QString& what)
{
    if (name.trimmed().isEmpty())
        return Result::failure(QStringLiteral("illegal %1 name").arg(what));
    // Blanks are tested before separators, so "a b/c" reports the spaces.
    if (name.contains(QLatin1Char(' ')))
        return Result::failure(QStringLiteral("No spaces allowed!"));
    // A separator, ".." or a drive colon would make the text more than a single file name, and it
    // gets the same message as an empty name.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || name.contains(QLatin1Char(':')))
        return Result::failure(QStringLiteral("illegal %1 name").arg(what));
    return Result::success();
}

} // namespace projects

namespace projects {

QString shortenFolder(const QString& folder, int width)
{
    const QString f = kit::normalizeSeparators(folder);
    if (f.size() <= width)
        return f;
    // Drop whole leading folders until the rest fits behind ".../".
    QString rest = f;
    // Each round drops the first folder together with its "/". The search starts at index 1, so a
    // leading "/" goes with the first folder. The loop stops once only the last part remains, so
    // the result can still exceed width. Example: "/aa/bb/cc" with width 8 gives "bb/cc"
    // (".../bb/cc" is 9), then "cc", returning ".../cc".
    while (rest.size() + 4 > width) {
        const int slash = rest.indexOf(QLatin1Char('/'), 1);
        if (slash < 0 || slash + 1 >= rest.size())
            break;
        rest = rest.mid(slash + 1);
    }
    return QStringLiteral(".../") + rest;
}

QString withDefaultPasExtension(const QString& name)
{
    // Only the file name part is inspected, so a dot in a folder name still gets ".PAS":
    // "v1.2/main" becomes "v1.2/main.PAS".
    return QFileInfo(bareFileName(name)).suffix().isEmpty() ? name + QStringLiteral(".PAS") : name;
}

} // namespace projects
