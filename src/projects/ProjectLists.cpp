/*
 * Keeps a project's file lists, their backup flags and the compiler options in the project file.
 * Each list is a section of key=path lines, with paths stored relative to the project folder. Keys
 * are unique across all three lists because AddProjectFile checks findKey over every list. Backup
 * flags sit in "SCCS" under the same keys, which is why removeFile clears both. ProjectOptions
 * maps "Conditionals", "Unit Paths" and "Output Paths", and the options helpers edit string lists
 * case-insensitively.
 */
#include "projects/ProjectLists.h"

#include "projects/ProjectPaths.h"

namespace projects {
namespace {
const QString kMainFileFlag = QStringLiteral("$MainFile");
constexpr FileList kAllLists[] = {FileList::Units, FileList::Includes, FileList::AnyFiles};

// Relative to the project folder, keeping a trailing separator that marks a folder.
QString storedFolder(const QString& projectFolder, const QString& path)
{
    // An empty path is stored as an empty value.
    if (path.isEmpty())
        return path;
    QString rel = relativeTo(projectFolder, path);
    // A path ending in "/" or "\" gets a trailing "/" back if the relative form lost it, so it
    // still reads as a folder.
    const bool folderMark = path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
    if (folderMark && !rel.endsWith(QLatin1Char('/')) && !rel.endsWith(QLatin1Char('\\')))
        rel += QLatin1Char('/');
    return rel;
}
} // namespace

QString sectionOf(FileList list)
{
    switch (list) {
    case FileList::Units:
        return sect::Units;
    case FileList::Includes:
        return sect::Includes;
    case FileList::AnyFiles:
        break;
    }
    // AnyFiles, and any other value, maps to the "AnyFiles" section.
    return sect::AnyFiles;
}

QString listKeyFor(FileList list, const QString& fullPath)
{
    // Files in "AnyFiles" are keyed by their full file name; units and includes are keyed by their
    // base name.
    return list == FileList::AnyFiles ? bareFileName(fullPath) : baseNameOf(fullPath);
}

QVector<ListedFile> ProjectLists::files(FileList list) const
{
    QVector<ListedFile> out;
    for (const QString& line : m_project.ini().LoadSection(sectionOf(list))) {
        // A line without "=" gives -1 here, and then the whole line serves as both the key and the
        // stored value.
        const int eq = line.indexOf(QLatin1Char('='));
        out.append({line.left(eq), line.mid(eq + 1)});
    }
    return out;
}

bool ProjectLists::findKey(const QString& key, FileList* list) const
{
    // The lists are searched in the order Units, Includes, AnyFiles, and the first one holding the
    // key is reported.
    for (FileList l : kAllLists) {
        if (m_project.ini().ValueExists(sectionOf(l), key)) {
            if (list)
                *list = l;
            return true;
        }
    }
    return false;
}

QString ProjectLists::resolve(FileList list, const QString& key) const
{
    const QString stored = m_project.ini().ReadStr(sectionOf(list), key, QString());
    return resolveAgainst(m_project.folder(), stored);
}

Result ProjectLists::AddProjectFile(FileList list, const QString& fullPath)
{
    const QString key = listKeyFor(list, fullPath);
    // A path that yields no name is refused before anything is written.
    if (key.isEmpty())
        return Result::failure(QStringLiteral("File \r") + QStringLiteral("not found!"));
    // A name already in any of the three lists is refused, so the same key cannot appear in both
    // Units and AnyFiles.
    if (findKey(key))
        return Result::failure(QStringLiteral("File ") + key + QStringLiteral("\r") + QStringLiteral("already listed!"));
    TIniEditor& ini = m_project.ini();
    if (!ini.WriteStr(sectionOf(list), key, relativeTo(m_project.folder(), fullPath))) {
        // A generic reason is used when the editor reports no error text.
        const QString why = ini.LastError().isEmpty() ? QStringLiteral("the name cannot be listed") : ini.LastError();
        return Result::failure(QStringLiteral("File ") + key + QStringLiteral("\rnot added: ") + why);
    }
    return Result::success();
}

void ProjectLists::removeFile(FileList list, const QString& key)
{
    m_project.ini().EraseEntry(sectionOf(list), key);
    // The backup flag is erased as well, so adding the file again does not inherit the old flag.
    m_project.ini().EraseEntry(sect::SCCS, key);
}

bool ProjectLists::backupFlag(const QString& key) const { return m_project.ini().ReadBool(sect::SCCS, key, false); }

void ProjectLists::setBackupFlag(const QString& key, bool on) { m_project.ini().WriteBool(sect::SCCS, key, on); }

bool ProjectLists::mainFileBackupFlag() const { return backupFlag(kMainFileFlag); }

void ProjectLists::setMainFileBackupFlag(bool on) { setBackupFlag(kMainFileFlag, on); }

ProjectOptions ProjectOptions::read(const ProjectFile& project)
{
    const TIniEditor& ini = project.ini();
    ProjectOptions o;
    o.conditionals = ini.ReadValues(sect::Conditionals);
    o.unitPaths = ini.ReadValues(sect::UnitPaths);
    o.hexPath = ini.ReadStr(sect::OutputPaths, QStringLiteral("HexPath"), QString());
    o.pcuPath = ini.ReadStr(sect::OutputPaths, QStringLiteral("PCUpath"), QString());
    o.pcuPathMode = ini.ReadInt(sect::OutputPaths, QStringLiteral("PCUpathMode"), 0);
    // A mode outside 0..2 falls back to 0.
    if (o.pcuPathMode < 0 || o.pcuPathMode > 2)
        o.pcuPathMode = 0;
    return o;
}

void ProjectOptions::write(ProjectFile& project) const
{
    TIniEditor& ini = project.ini();
    const QString folder = project.folder();
    // Each section is erased and rewritten, so removed entries disappear; conditionals are keyed
    // 0, 1, ... and unit paths Path0, Path1, ...
    ini.EraseSection(sect::Conditionals);
    for (int i = 0; i < conditionals.size(); ++i)
        ini.WriteStr(sect::Conditionals, QString::number(i), conditionals[i]);
    ini.EraseSection(sect::UnitPaths);
    for (int i = 0; i < unitPaths.size(); ++i)
        ini.WriteStr(sect::UnitPaths, QStringLiteral("Path%1").arg(i), storedFolder(folder, unitPaths[i]));
    ini.WriteStr(sect::OutputPaths, QStringLiteral("HexPath"), storedFolder(folder, hexPath));
    ini.WriteStr(sect::OutputPaths, QStringLiteral("PCUpath"), storedFolder(folder, pcuPath));
    ini.WriteInt(sect::OutputPaths, QStringLiteral("PCUpathMode"), pcuPathMode);
}

namespace options {

QStringList forShowing(QStringList values)
{
    // Only a blank first entry is dropped; blank entries further down are kept.
    if (!values.isEmpty() && values.first().trimmed().isEmpty())
        values.removeFirst();
    return values;
}

bool addEntry(QStringList& list, const QString& text)
{
    // Empty text and case-insensitive duplicates are refused, so "DEBUG" is not added next to
    // "debug".
    if (text.isEmpty() || list.contains(text, Qt::CaseInsensitive))
        return false;
    list.append(text);
    return true;
}

bool removeEntry(QStringList& list, const QString& text)
{
    for (int i = 0; i < list.size(); ++i) {
        // Only the first case-insensitive match is removed.
        if (list[i].compare(text, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

QStringList conditionalsForSaving(QStringList list, const QString& current)
{
    // The current entry moves to the front: ["A","b"] with current "B" becomes ["B","A"]; current
    // is prepended even when it was not in the list.
    removeEntry(list, current);
    list.prepend(current);
    return list;
}

} // namespace options
} // namespace projects
