/*
 * Holds the state behind the project administration screen: the group lists, the selection in each
 * group, the shown project's details, and the flags SampleMode, LoadRequested, NewMode and
 * Modified. RefreshLists rebuilds the lists from the registry and then shows a project through
 * ShowProjectDetails, which fills the detail fields from that project's file. The load methods
 * record which project the caller should load and set LoadRequested; the select methods only
 * change what is shown. Saving, importing, deleting and moving change the registry or files and
 * then refresh the lists.
 */
#include "projects/ProjectAdminModel.h"

#include "projects/ProjectFile.h"
#include "projects/ProjectPaths.h"

#include <QDir>
#include <QFileInfo>

namespace projects {

ProjectAdminModel::ProjectAdminModel(TIniEditor& settings) : m_settings(settings), m_registry(settings) {}

void ProjectAdminModel::SelectGroup(const QString& letter)
{
    // A letter that is not a group leaves the active group as it was.
    if (isGroupLetter(letter))
        activeGroup = groupIndexOf(letter);
}

void ProjectAdminModel::RefreshLists(const QString& shownName)
{
    // Old entries are migrated before the lists are read, so they appear in them.
    m_registry.migrateOldSection();
    groups = m_registry.groupLists();
    groupSelection = {};
    // The selected project is looked for in its group list, which then becomes the active one.
    for (const QString& key : m_settings.ReadSection(ProjectRegistry::Section)) {
        const RegistryKey k = splitKey(key);
        if (!k.name.isEmpty() && k.name == SelectedProject) {
            const int g = groupIndexOf(k.group);
            groupSelection[g] = k.name;
            activeGroup = g;
        }
    }
    // The samples are read again on every refresh.
    m_samples = SampleRegistry();
    samples = m_samples.names();

    // An explicit name switches off sample mode; otherwise the selected project is shown, and
    // sample mode is switched on only if it names a sample and is otherwise left as it was.
    QString shown = shownName;
    if (!shown.isEmpty()) {
        SampleMode = false;
    } else {
        shown = SelectedProject;
        if (m_samples.contains(shown))
            SampleMode = true;
    }
    ShowProjectDetails(shown, QString());
    Modified = false;
}

void ProjectAdminModel::clearDetails()
{
    name.clear();
    directory.clear();
    mainFile.clear();
    times = AccessTimes{};
    build = 0;
    timesShown = false;
    hasDescription = false;
    description = {};
}

void ProjectAdminModel::ShowProjectDetails(const QString& shownName, const QString& groupPart)
{
    clearDetails();
    // An empty name falls back to the active group's selection; if that is empty too, the details
    // stay cleared.
    const QString n = shownName.isEmpty() ? groupSelection[activeGroup] : shownName;
    if (n.isEmpty())
        return;
    name = n;
    const QString key = makeKey(groupPart.isEmpty() ? ActiveGroup() : groupPart, n);
    // In sample mode the file is found in the samples folder; otherwise it is found through the
    // registry key.
    const QString file = SampleMode ? m_samples.projectFile(n, m_registry.samplesFolder()) : m_registry.projectFile(key);
    if (file.isEmpty())
        return;
    projectFile = file;
    m_project.SetFileName(file);
    // A registered file that no longer exists shows only its name and path.
    if (!QFileInfo(file).isFile())
        return;
    directory = folderOf(file);
    ProjectFile project(m_project);
    // The stored main file may carry a path; only the bare name is kept.
    mainFile = bareFileName(m_project.ReadStr(sect::MainParams, QStringLiteral("MainFile"), QString()));
    times = project.readAccessTimes();
    times.normalizeForDisplay(nowDays());
    timesShown = true;
    build = project.readBuild();
    hasDescription = ProjectDescription::read(file, &description);
}

QString ProjectAdminModel::saveQuestion() const
{
    return QStringLiteral("Project ") + name + QStringLiteral("\rchanged. Save?");
}

Result ProjectAdminModel::SaveProjectDefinition()
{
    if (!saveQuestionDue())
        return Result::success();
    // The directory is joined directly to the name, so it must already end in a separator.
    const QString file = directory + name + QStringLiteral(".ppro");
    TIniEditor ini(file, TFileLocation::PathInFileName);
    // The first write tells whether the file can be written at all; a project that cannot be
    // written must not be registered as saved.
    if (!ini.WriteInt(sect::MainParams, QStringLiteral("PROJECTBUILD"), qBound(0, build, ProjectFile::MaxBuild))) {
        const QString why = ini.LastError().isEmpty() ? QStringLiteral("cannot be written") : ini.LastError();
        return Result::failure(QStringLiteral("Project file ") + file + QStringLiteral("\r") + why);
    }
    projectFile = file;
    m_project.SetFileName(file);
    // A project without a recorded first access gets today as its first access.
    if (!(times.firstAccess > 0))
        times.firstAccess = nowDays();
    times.lastAccess = nowDays();
    ProjectFile(m_project).saveDefinition(build, directory + mainFile, times);
    // The name is added to the active group list only if it is not already there, ignoring case.
    if (!groups[activeGroup].contains(name, Qt::CaseInsensitive))
        groups[activeGroup] << name;
    Modified = false;
    timesShown = true;
    return Result::success();
}

Result ProjectAdminModel::validateForSave() const
{
    if (name.isEmpty() || !checkFileNameComponent(name, QStringLiteral("project")))
        return Result::failure(QStringLiteral("illegal project name in \"Name\" field"));
    if (directory.isEmpty())
        return Result::failure(QStringLiteral("illegal directory in \"Directory\" field"));
    // The "*.pas" placeholder set by startNewProject fails here, so a new project needs a real
    // main file name before it can be saved.
    if (mainFile.contains(QLatin1Char('*')) || !checkFileNameComponent(bareFileName(mainFile), QStringLiteral("file")))
        return Result::failure(QStringLiteral("illegal file name in \"MainFile\" field"));
    return Result::success();
}

void ProjectAdminModel::finishSave()
{
    // A project saved while a load is pending is registered under the active group and becomes the
    // one shown.
    if (LoadRequested) {
        m_registry.registerProject(makeKey(ActiveGroup(), name), directory + name + QStringLiteral(".ppro"));
        SelectedProject = name;
        RefreshLists(name);
    } else {
        RefreshLists(QString());
    }
}

void ProjectAdminModel::startNewProject()
{
    clearDetails();
    // The star marks the main file as not yet chosen; validateForSave rejects it.
    mainFile = QStringLiteral("*.pas");
    // Until it is saved there is nothing to load: leaving now brings the previous project back.
    SelectedProject.clear();
    SampleMode = false;
    LoadRequested = true;
    NewMode = true;
}

void ProjectAdminModel::updateAccount()
{
    times.updateAccount();
    timesShown = true;
    Modified = true;
}

void ProjectAdminModel::clearAccount()
{
    times.clearAccount(nowDays());
    timesShown = true;
    Modified = true;
}

Result ProjectAdminModel::importProject(const QString& file)
{
    if (QFileInfo(file).suffix().compare(QLatin1String("ppro"), Qt::CaseInsensitive) != 0)
        return Result::failure(QStringLiteral("illegal project name in \"Name\" field"));
    TIniEditor ini(QFileInfo(file).absoluteFilePath(), TFileLocation::PathInFileName);
    const QString storedMain = ini.ReadStr(sect::MainParams, QStringLiteral("MainFile"), QString());
    if (QFileInfo(bareFileName(storedMain)).suffix().compare(QLatin1String("pas"), Qt::CaseInsensitive) != 0)
        return Result::failure(QStringLiteral("illegal Mainfile name in \"MainFile\" field"));
    const QString projectName = QFileInfo(file).completeBaseName();
    const QString key = makeKey(ActiveGroup(), projectName);
    // An existing key is rejected before any field or registry entry changes.
    if (m_registry.contains(key))
        return Result::failure(QStringLiteral("Project already exists!"));
    name = projectName;
    mainFile = bareFileName(storedMain);
    directory = folderOf(ini.FullPath());
    m_registry.registerProject(key, ini.FullPath());
    // The imported project keeps its own bookkeeping, not that of the project shown before.
    ProjectFile imported(ini);
    times = imported.readAccessTimes();
    build = imported.readBuild();
    Modified = true;
    // Name and directory come from the imported file, so the save is written to that file's own
    // path.
    const Result saved = SaveProjectDefinition();
    SelectedProject = projectName;
    // The lists are refreshed even when saving failed; the save result is still returned to the
    // caller.
    RefreshLists(projectName);
    return saved;
}

QString ProjectAdminModel::deleteQuestion() const { return QStringLiteral("Delete Project\r") + name + QLatin1Char('?'); }

void ProjectAdminModel::deleteProject()
{
    // Removes the entry of the shown name in the active group, then shows the lists without a
    // chosen project.
    m_registry.erase(makeKey(ActiveGroup(), name));
    RefreshLists(QString());
}

bool ProjectAdminModel::loadFromGroup(const QString& itemName)
{
    // An empty item changes nothing and reports that there is nothing to load.
    if (itemName.isEmpty())
        return false;
    groupSelection[activeGroup] = itemName;
    SelectedProject = itemName;
    LoadRequested = true;
    return true;
}

bool ProjectAdminModel::loadFromLastUsed(const QString& entry)
{
    // Sample mode is cleared even when the entry turns out to be empty.
    SampleMode = false;
    if (entry.isEmpty())
        return false;
    const RegistryKey k = splitKey(entry);
    SelectedProject = k.name;
    // A group part shorter than two characters is taken as a group letter; a longer one marks a
    // sample entry.
    if (k.group.size() < 2)
        SelectGroup(k.group);
    else
        SampleMode = true;
    LoadRequested = true;
    return true;
}

bool ProjectAdminModel::loadSample(const QString& sample)
{
    // Sample mode is set even when the sample name is empty.
    SampleMode = true;
    if (sample.isEmpty())
        return false;
    SelectedProject = sample;
    LoadRequested = true;
    return true;
}

void ProjectAdminModel::selectInGroup(const QString& itemName)
{
    SampleMode = false;
    groupSelection[activeGroup] = itemName;
    ShowProjectDetails(itemName, QString());
    Modified = false;
}

void ProjectAdminModel::selectLastUsed(const QString& entry)
{
    const RegistryKey k = splitKey(entry);
    SampleMode = false;
    // Shows the entry in its own group without changing the active group.
    ShowProjectDetails(k.name, k.group);
}

void ProjectAdminModel::selectSample(const QString& sample)
{
    SampleMode = true;
    ShowProjectDetails(sample, SampleGroup);
}

QString ProjectAdminModel::selectedProjectFile() const
{
    // Gives an empty path when the active group has no selection.
    const QString sel = groupSelection[activeGroup];
    return sel.isEmpty() ? QString() : m_registry.projectFile(makeKey(ActiveGroup(), sel));
}

Result ProjectAdminModel::moveProject(int from, int to, const QString& itemName, QString* oldKey, QString* newKey)
{
    const Result r = m_registry.moveToGroup(from, to, itemName, m_history, newKey);
    if (!r)
        return r;
    if (oldKey)
        *oldKey = makeKey(groupLetter(from), itemName);
    // The refresh resets every selection, so the target group and its selection are set afterwards
    // to keep the moved project selected.
    RefreshLists(QString());
    activeGroup = to;
    groupSelection[to] = itemName;
    return r;
}

} // namespace projects
