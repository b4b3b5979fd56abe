#pragma once
// What the project administration window decides, without the window: the registry lists, the
// shown project's definition and account, saving, importing, deleting, loading and regrouping.
#include "kit/Result.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectCompanions.h"
#include "projects/ProjectRegistry.h"
#include "projects/ProjectTime.h"

#include <QString>
#include <QStringList>
#include <array>

namespace projects {

class ProjectAdminModel {
public:
    explicit ProjectAdminModel(TIniEditor& settings);

    // Shared with the main window.
    QString SelectedProject;
    bool SampleMode = false;
    bool Modified = false;
    bool LoadRequested = false;
    bool NewMode = false;

    // The edit page.
    QString name;
    QString directory; // with a trailing "/"
    QString mainFile;  // as shown (a bare name, "*.pas" for a new project)
    int build = 0;
    AccessTimes times;
    bool timesShown = false; // false: the account and access fields are empty
    QString projectFile;     // absolute path of the shown project's file
    bool hasDescription = false;
    ProjectDescription description;

    // The lists.
    std::array<QStringList, GroupCount> groups;
    std::array<QString, GroupCount> groupSelection; // selected name per group list
    QStringList samples;
    int activeGroup = 0;

    ProjectRegistry& registry() { return m_registry; }
    SampleRegistry& sampleRegistry() { return m_samples; }
    TIniEditor& project() { return m_project; }
    // The main window's history (most recent first); read, and updated when a project is regrouped.
    void setHistory(QStringList* history) { m_history = history; }
    QStringList lastUsed() const { return m_history ? *m_history : QStringList(); }

    QString ActiveGroup() const { return groupLetter(activeGroup); }
    void SelectGroup(const QString& letter);

    void RefreshLists(const QString& name);
    void ShowProjectDetails(const QString& name, const QString& groupPart);

    // SaveProjectDefinition with "ask": the question is due only for a named, modified project.
    bool saveQuestionDue() const { return !name.isEmpty() && Modified; }
    QString saveQuestion() const;
    Result SaveProjectDefinition();
    // The checks of "Save", in order; the first failure's message.
    Result validateForSave() const;
    // "Save" after the definition is written: a new project is registered in the active group.
    void finishSave();

    // "Clear": a new project. It is never a sample, so the edit page is open for it.
    void startNewProject();
    void updateAccount();
    void clearAccount();

    Result importProject(const QString& file);
    QString deleteQuestion() const;
    void deleteProject();

    // Loading from the three lists (the list's current item, empty when none); false when nothing
    // is selected.
    bool loadFromGroup(const QString& name);
    bool loadFromLastUsed(const QString& entry);
    bool loadSample(const QString& sample);
    // Selecting in the lists (after the caller has dealt with the save question).
    void selectInGroup(const QString& name);
    void selectLastUsed(const QString& entry);
    void selectSample(const QString& sample);

    // Project file of the selected item of the active group ("{$i}" rule applied).
    QString selectedProjectFile() const;
    // Drag and drop between groups; `oldKey`/`newKey` tell the caller which open slots follow.
    Result moveProject(int from, int to, const QString& name, QString* oldKey, QString* newKey);

private:
    void clearDetails();

    TIniEditor& m_settings;
    ProjectRegistry m_registry;
    SampleRegistry m_samples;
    TIniEditor m_project{QString(), TFileLocation::PathInFileName};
    QStringList* m_history = nullptr;
};

} // namespace projects
