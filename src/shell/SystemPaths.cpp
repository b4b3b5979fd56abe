/*
 * Reads and writes the installation's system path list in "System Paths" and expands the "{$i}"
 * program folder placeholder. It also edits the list in memory for the options dialog, comparing
 * names without regard to case. PopupDelayChoice and PopupDelayOfChoice map between a delay in
 * milliseconds and a half-second choice index.
 */
#include "shell/SystemPaths.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QDir>

namespace {
const QString kSection = QStringLiteral("System Paths");
}

namespace SystemPaths {

QString ExpandProgramDir(const QString& value, const QString& programDir)
{
    if (!value.contains(QLatin1String("{$i}")))
        return value;
    // The first four characters, the placeholder, are cut off and one separator after them is
    // dropped; the rest is resolved against programDir and cleaned.
    QString rest = value.mid(4);
    if (rest.startsWith(QLatin1Char('\\')) || rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    QString full = QDir::cleanPath(QDir(programDir).absoluteFilePath(kit::normalizeSeparators(rest)));
    // Folders keep their trailing separator as written.
    if ((value.endsWith(QLatin1Char('\\')) || value.endsWith(QLatin1Char('/'))) && !full.endsWith(QLatin1Char('/')))
        full += QLatin1Char('/');
    return full;
}

QStringList Read(const TIniEditor& ini, const QString& programDir)
{
    QStringList list;
    for (int n = 0; n < MaxPaths; ++n) {
        // Trimmed blank values are skipped without ending the scan, so all ten keys are always
        // read.
        const QString v = ini.ReadStr(kSection, QStringLiteral("Path%1").arg(n), QString()).trimmed();
        if (!v.isEmpty())
            list.append(ExpandProgramDir(v, programDir));
    }
    return list;
}

void Write(TIniEditor& ini, const QStringList& paths)
{
    // Erasing first removes stale keys beyond the new list's length.
    ini.EraseSection(kSection);
    for (int i = 0; i < paths.size() && i < MaxPaths; ++i)
        ini.WriteStr(kSection, QStringLiteral("Path%1").arg(i), paths[i]);
}

bool Add(QStringList& list, const QString& path)
{
    // Returns false, leaving the list unchanged, for an empty path or one already present in any
    // letter case.
    if (path.isEmpty() || list.contains(path, Qt::CaseInsensitive))
        return false;
    list.append(path);
    return true;
}

bool Remove(QStringList& list, const QString& path)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(path, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            return true;
        }
    return false;
}

} // namespace SystemPaths

int PopupDelayChoice(int ms)
{
    // For example, 1500 gives index 2; 2200 or 4000 give 3, which is the 2.0 sec choice.
    if (ms % 500 == 0 && ms >= 500 && ms <= 3000)
        return ms / 500 - 1;
    return 3;
}
