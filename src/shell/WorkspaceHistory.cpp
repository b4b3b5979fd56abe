/*
 * Keeps the workspace settings across runs. The history sections hold "group|name" keys written
 * with InitEntry, while "ProjectLoad" numbers the slot keys from 0 and stores their count and the
 * open slot. Migrate cleans the sections before Read is used; Read drops duplicates and Write caps
 * the count at MaxStored. MenuItems splits the first MaxMenu keys into captions and tags, and
 * ParseProjectKey maps a key to a group, a name and a sample flag for the restore.
 */
#include "shell/WorkspaceHistory.h"

#include "kit/TIniEditor.h"

namespace {
const QString kHistory = QStringLiteral("History_Pelmor");
const QString kOldHistory = QStringLiteral("History");
const QString kProjectLoad = QStringLiteral("ProjectLoad");
const QString kSamplePrefix = QStringLiteral("Pelmor");

bool isGroupLetter(const QString& s)
{
    // True only for a single letter from "A" to "J".
    return s.size() == 1 && s[0] >= QLatin1Char('A') && s[0] <= QLatin1Char('J');
}
} // namespace

namespace WorkspaceHistory {

void Migrate(TIniEditor& ini)
{
    for (const QString& key : ini.ReadSection(kOldHistory)) {
        const QString prefix = key.section(QLatin1Char('|'), 0, 0);
        // Keys without "|" stay in the old section untouched.
        if (!key.contains(QLatin1Char('|')))
            continue;
        if (prefix == kSamplePrefix) {
            ini.EraseEntry(kOldHistory, key);
        } else if (isGroupLetter(prefix)) {
            ini.EraseEntry(kOldHistory, key);
            ini.InitEntry(kHistory, key);
        }
    }
    // This second pass also removes sample keys that already sit in the new section.
    for (const QString& key : ini.ReadSection(kHistory))
        if (key.contains(QLatin1Char('|')) && key.section(QLatin1Char('|'), 0, 0) == kSamplePrefix)
            ini.EraseEntry(kHistory, key);
}

QStringList Read(const TIniEditor& ini)
{
    QStringList list;
    // Section order is kept; a repeated key keeps its first position.
    for (const QString& key : ini.ReadSection(kHistory))
        if (!list.contains(key))
            list.append(key);
    return list;
}

void Write(TIniEditor& ini, const QStringList& history)
{
    ini.EraseSection(kHistory);
    // Erasing first drops keys beyond the first MaxStored.
    for (int i = 0; i < history.size() && i < MaxStored; ++i)
        ini.InitEntry(kHistory, history[i]);
}

QList<ReopenItem> MenuItems(const QStringList& history)
{
    QList<ReopenItem> items;
    for (int i = 0; i < history.size() && i < MaxMenu; ++i) {
        const QString& e = history[i];
        const int bar = e.indexOf(QLatin1Char('|'));
        const QString group = bar < 0 ? QString() : e.left(bar);
        ReopenItem item;
        item.caption = bar < 0 ? e : e.mid(bar + 1);
        // For example, "C|motor" gives caption "motor" and tag 2, "Pelmor|blink" gives tag -1, and
        // a key without "|" is its own caption with tag -1.
        item.tag = group.size() == 1 ? group[0].unicode() - 'A' : -1;
        items.append(item);
    }
    return items;
}

SavedProject ParseProjectKey(const QString& key)
{
    SavedProject p;
    const int bar = key.indexOf(QLatin1Char('|'));
    const QString group = bar < 0 ? key : key.left(bar);
    p.name = bar < 0 ? QString() : key.mid(bar + 1);
    // For example, "D|x" gives group "D" and name "x", and "Pelmor|blink" gives group "A" and
    // sample true. An empty or unknown key falls back to group "A".
    if (group.size() >= 2) {
        p.group = QStringLiteral("A");
        p.sample = true;
    } else if (isGroupLetter(group)) {
        p.group = group;
    } else {
        p.group = QStringLiteral("A");
    }
    return p;
}

QList<SavedProject> ReadLastWorkspace(const TIniEditor& ini, int* openProj)
{
    if (openProj)
        *openProj = ini.ReadInt(kProjectLoad, QStringLiteral("OpenProj"), 0);
    QList<SavedProject> list;
    // A damaged count must not make us read thousands of keys: there are four slots.
    const int files = qMin(ini.ReadInt(kProjectLoad, QStringLiteral("Files"), 0), 4);
    for (int k = 0; k < files; ++k)
        list.append(ParseProjectKey(ini.ReadStr(kProjectLoad, QString::number(k), QString())));
    return list;
}

void WriteLastWorkspace(TIniEditor& ini, const QStringList& slotKeys, int openProj)
{
    ini.EraseSection(kProjectLoad);
    int n = 0;
    for (const QString& key : slotKeys)
        if (!key.isEmpty())
            ini.WriteStr(kProjectLoad, QString::number(n++), key);
    ini.WriteInt(kProjectLoad, QStringLiteral("Files"), n);
    ini.WriteInt(kProjectLoad, QStringLiteral("OpenProj"), openProj);
}

bool IsDemoProjectPath(const QString& projectFile)
{
    // Upper-casing and turning "/" into "\" make the match ignore letter case and separator style.
    QString p = projectFile.toUpper();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.contains(QLatin1String("\\TORVEX\\DEMOS\\"))
        || p.contains(QLatin1String("C:\\PROJEKTE\\PASCAL_SC\\AVR\\FILES\\DEMOS\\"));
}

} // namespace WorkspaceHistory
