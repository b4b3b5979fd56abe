/*
 * Finds the registry entry that names a given project file, or makes one. The user's groups are
 * searched in order, then the bundled samples, comparing canonical paths so that two spellings of
 * one file match. Only when nothing names the file is it registered in group A under a name that
 * is not yet taken.
 */
#include "projects/CommandLineProject.h"

#include <QFileInfo>

namespace projects {
namespace {

// Two names of one file: compared as the file system resolves them.
bool sameFile(const QString& a, const QString& b)
{
    // An empty name, or one the file system cannot resolve, never matches, so two missing files
    // are never taken as the same.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

ValueResult<NamedProject> projectForFile(TIniEditor& settings, const SampleRegistry& samples, const QString& projectFile)
{
    if (!QFileInfo(projectFile).isFile())
        return ValueResult<NamedProject>::failure(QStringLiteral("Project file \"%1\" not found!").arg(projectFile));
    ProjectRegistry registry(settings);
    const std::array<QStringList, GroupCount> groups = registry.groupLists();
    // The first group listing the file wins, so a file registered in several groups reports the
    // earliest one.
    for (int g = 0; g < GroupCount; ++g)
        for (const QString& name : groups[g])
            if (sameFile(registry.projectFile(makeKey(groupLetter(g), name)), projectFile))
                return ValueResult<NamedProject>::success({groupLetter(g), name, false});

    for (const QString& name : samples.names())
        if (sameFile(samples.projectFile(name, registry.samplesFolder()), projectFile))
            return ValueResult<NamedProject>::success({groupLetter(0), name, true});

    // A name not taken in group A nor by a sample (a project named like a sample opens the sample):
    // "Blinky", else "Blinky 2", "Blinky 3", ...
    const QString base = QFileInfo(projectFile).completeBaseName();
    QString name = base;
    const auto taken = [&](const QString& n) {
        return groups[0].contains(n, Qt::CaseInsensitive) || registry.contains(makeKey(groupLetter(0), n)) || samples.contains(n);
    };
    // Numbering starts at 2: if "Blinky" and "Blinky 2" are both taken, the name becomes "Blinky
    // 3".
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    const QString key = makeKey(groupLetter(0), name);
    registry.registerProject(key, QFileInfo(projectFile).absoluteFilePath());
    // Registration is checked by looking the key up again; if it is absent, the settings file's
    // last error is reported.
    if (!registry.contains(key))
        return ValueResult<NamedProject>::failure(
            QStringLiteral("The project \"%1\" could not be added to the project list: %2").arg(projectFile, settings.LastError()));
    return ValueResult<NamedProject>::success({groupLetter(0), name, false});
}

} // namespace projects
