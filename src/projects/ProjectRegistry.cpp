/*
 * Reads and writes the registry of known projects in the settings INI, and looks up bundled
 * samples in a separate INI. Keys are "<group>|<name>", built by makeKey and taken apart by
 * splitKey. The group letters A..J map to indices 0..9 through groupIndexOf and groupLetter.
 * ProjectRegistry holds a reference to the caller's TIniEditor, so each write lands directly in
 * those settings, while SampleRegistry owns its own editor. Stored paths pass through the "{$i}"
 * and samples-folder rules of ProjectPaths before they are returned as absolute paths.
 */
#include "projects/ProjectRegistry.h"

#include "kit/Paths.h"
#include "projects/ProjectPaths.h"

#include <QFileInfo>
#include <algorithm>

namespace projects {
namespace {
const QString kDiverse = QStringLiteral("Diverse");

} // namespace

RegistryKey splitKey(const QString& key)
{
    const int bar = key.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {key.trimmed(), QString()};
    const int next = key.indexOf(QLatin1Char('|'), bar + 1);
    // Text after a second "|" is ignored: "A|demo|x" gives group "A" and name "demo".
    const QString name = next < 0 ? key.mid(bar + 1) : key.mid(bar + 1, next - bar - 1);
    return {key.left(bar).trimmed(), name.trimmed()};
}

QString makeKey(const QString& group, const QString& name) { return group + QLatin1Char('|') + name; }

int groupIndexOf(const QString& groupPart)
{
    if (groupPart.isEmpty())
        return 0;
    const ushort c = groupPart.at(0).unicode();
    // Only the first character counts, so "Alpha" maps to 0 like "A", and lower-case letters fall
    // to group A.
    return (c >= 'A' && c <= 'J') ? int(c - 'A') : 0;
}

// Out-of-range indices are clamped, so groupLetter(-1) is "A" and groupLetter(12) is "J".
QString groupLetter(int index) { return QString(QChar(ushort('A' + qBound(0, index, GroupCount - 1)))); }

bool isGroupLetter(const QString& groupPart)
{
    return groupPart.size() == 1 && groupPart[0].unicode() >= 'A' && groupPart[0].unicode() <= 'J';
}

void ProjectRegistry::migrateOldSection()
{
    const QStringList keys = m_settings.ReadSection(OldSection);
    for (const QString& key : keys) {
        const RegistryKey k = splitKey(key);
        QString newKey;
        // Old sample keys move to group A, and keys whose group is already a single letter A..J
        // keep their key. Any other key stays in the old section.
        if (k.group == SampleGroup)
            newKey = makeKey(QStringLiteral("A"), k.name);
        else if (isGroupLetter(k.group))
            newKey = key;
        else
            continue;
        const QString value = m_settings.ReadStr(OldSection, key, QString());
        // Erase only once the value is safe in the new section, so a failed write loses nothing.
        if (m_settings.WriteStr(Section, newKey, value))
            m_settings.EraseEntry(OldSection, key);
    }
}

std::array<QStringList, GroupCount> ProjectRegistry::groupLists() const
{
    std::array<QStringList, GroupCount> lists;
    // Names whose group part is not a known letter are filed under group A. Names differing only
    // in case are listed once, keeping the first one read.
    for (const QString& key : m_settings.ReadSection(Section)) {
        const RegistryKey k = splitKey(key);
        if (k.name.isEmpty())
            continue;
        QStringList& list = lists[groupIndexOf(k.group)];
        if (!list.contains(k.name, Qt::CaseInsensitive))
            list << k.name;
    }
    for (QStringList& list : lists)
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return lists;
}

QString ProjectRegistry::storedPath(const QString& key) const { return m_settings.ReadStr(Section, key, QString()); }

// An unknown key reads as empty, and the program-path expansion keeps empty as empty.
QString ProjectRegistry::projectFile(const QString& key) const { return expandProgramPath(storedPath(key)); }

bool ProjectRegistry::contains(const QString& key) const { return m_settings.ValueExists(Section, key); }

void ProjectRegistry::registerProject(const QString& key, const QString& projectFile)
{
    m_settings.WriteStr(Section, key, projectFile);
}

void ProjectRegistry::erase(const QString& key) { m_settings.EraseEntry(Section, key); }

Result ProjectRegistry::moveToGroup(int from, int to, const QString& name, QStringList* history, QString* newKey)
{
    // Invalid arguments fail with an empty message, which sets them apart from the "Project
    // already exists!" refusal.
    if (from < 0 || to < 0 || from >= GroupCount || to >= GroupCount || from == to || name.isEmpty())
        return Result::failure(QString());
    const QString oldKey = makeKey(groupLetter(from), name);
    const QString path = storedPath(oldKey);
    if (path.isEmpty())
        return Result::failure(QString());
    const QString key = makeKey(groupLetter(to), name);
    // Moving onto a project of the same name would silently drop that one's registration.
    if (contains(key))
        return Result::failure(QStringLiteral("Project already exists!"));
    // The new entry is written before the old one is erased, so a failed write leaves the project
    // registered under its old key.
    if (!m_settings.WriteStr(Section, key, path))
        return Result::failure(m_settings.LastError());
    m_settings.EraseEntry(Section, oldKey);
    if (history) {
        // Only the first history entry matching the old key, ignoring case, is replaced, and the
        // order of the history is kept.
        for (QString& entry : *history) {
            if (entry.compare(oldKey, Qt::CaseInsensitive) == 0) {
                entry = key;
                break;
            }
        }
    }
    if (newKey)
        *newKey = key;
    return Result::success();
}

QString ProjectRegistry::groupCaption(int index) const
{
    const QString letter = groupLetter(index);
    // Without a stored caption, the group letter itself is the caption.
    return m_settings.ReadStr(kDiverse, QStringLiteral("Group") + letter, letter);
}

void ProjectRegistry::setGroupCaption(int index, const QString& caption)
{
    m_settings.WriteStr(kDiverse, QStringLiteral("Group") + groupLetter(index), caption);
}

QString ProjectRegistry::samplesFolder() const { return m_settings.ReadStr(kDiverse, QStringLiteral("Samples"), QString()); }

SampleRegistry::SampleRegistry()
{
    // findExistingPath lets the local file be found whatever the case of its name.
    const QString local = kit::findExistingPath(kit::programDir() + QStringLiteral("Samples.ini"));
    // When no local file exists, the fixed fallback is used whether or not it exists.
    m_ini = TIniEditor(QFileInfo(local).isFile() ? local : FallbackFile, TFileLocation::PathInFileName);
}

SampleRegistry::SampleRegistry(const QString& file) : m_ini(file, TFileLocation::PathInFileName) {}

QStringList SampleRegistry::names() const
{
    QStringList names;
    for (const QString& key : m_ini.ReadSection(QStringLiteral("Projects"))) {
        const QString name = splitKey(key).name;
        if (!name.isEmpty())
            names << name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

bool SampleRegistry::contains(const QString& name) const
{
    // An empty name is never a sample; other names are looked up under the sample group in section
    // "Projects".
    return !name.isEmpty() && m_ini.ValueExists(QStringLiteral("Projects"), makeKey(SampleGroup, name));
}

QString SampleRegistry::projectFile(const QString& name, const QString& samplesFolder) const
{
    if (name.isEmpty())
        return QString();
    const QString stored = m_ini.ReadStr(QStringLiteral("Projects"), makeKey(SampleGroup, name), QString());
    if (stored.isEmpty())
        return QString();
    // The samples-folder rule runs first, and a result that is still relative is taken relative to
    // the program folder.
    return resolveAgainst(kit::programDir(), applySamplesFolder(stored, samplesFolder));
}

QString applySamplesFolder(const QString& stored, const QString& samplesFolder)
{
    QString p = stripProgramPrefix(stored);
    // Without a configured folder, only the "{$i}" prefix and its separator are removed.
    if (samplesFolder.trimmed().isEmpty())
        return p;
    QString folder = samplesFolder.trimmed();
    if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The first DefaultPrefixLength characters of the stripped path are replaced by the folder,
    // which gets a trailing "/" when it ends in neither separator.
    return folder + p.mid(SampleRegistry::DefaultPrefixLength);
}

} // namespace projects
