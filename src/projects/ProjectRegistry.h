#pragma once
// The registry of known projects in the settings file ("Projects_Pelmor", keys "<group>|<name>",
// ten groups A..J with captions in "Diverse") and the registry of the bundled samples
// ("Samples.ini", keys "Pelmor|<name>").
#include "kit/Result.h"
#include "kit/TIniEditor.h"

#include <QString>
#include <QStringList>
#include <array>

namespace projects {

constexpr int GroupCount = 10;
inline const QString SampleGroup = QStringLiteral("Pelmor");

struct RegistryKey {
    QString group; // text before the first "|", trimmed
    QString name;  // text up to the next "|" or the end, trimmed
};
RegistryKey splitKey(const QString& key);
QString makeKey(const QString& group, const QString& name);
// Index 0..9 of a group part; anything not starting with "A".."J" counts as group A.
int groupIndexOf(const QString& groupPart);
QString groupLetter(int index);
bool isGroupLetter(const QString& groupPart);

class ProjectRegistry {
public:
    static inline const QString Section = QStringLiteral("Projects_Pelmor");
    static inline const QString OldSection = QStringLiteral("Projects");

    explicit ProjectRegistry(TIniEditor& settings) : m_settings(settings) {}

    // Moves the keys of the older layout into "Projects_Pelmor"; others stay where they are.
    void migrateOldSection();

    // Names per group, sorted without regard to case, each name once.
    std::array<QStringList, GroupCount> groupLists() const;

    QString storedPath(const QString& key) const;
    // Absolute project file path ("{$i}" rule applied); empty when the key is unknown.
    QString projectFile(const QString& key) const;
    bool contains(const QString& key) const;
    void registerProject(const QString& key, const QString& projectFile);
    void erase(const QString& key);

    // Moves `name` from group `from` to group `to`: the registry key is renamed and the history
    // entry of the old key, when present, replaced in place. `newKey` receives the new key.
    Result moveToGroup(int from, int to, const QString& name, QStringList* history, QString* newKey);

    QString groupCaption(int index) const;
    void setGroupCaption(int index, const QString& caption);
    // "Diverse"/"Samples": a samples folder that replaces the default prefix of sample paths.
    QString samplesFolder() const;

private:
    TIniEditor& m_settings;
};

class SampleRegistry {
public:
    static inline const QString FallbackFile = QStringLiteral("c:\\PROJEKTE\\Pascal_sc\\AVR\\files\\Samples.ini");
    static constexpr int DefaultPrefixLength = 15;

    // "Samples.ini" in the program folder, else the fixed fallback.
    SampleRegistry();
    explicit SampleRegistry(const QString& file);

    QString file() const { return m_ini.FileName(); }
    QStringList names() const;
    bool contains(const QString& name) const;
    // Absolute project file of a sample, with the "{$i}" and samples-folder rules; empty when unknown.
    QString projectFile(const QString& name, const QString& samplesFolder) const;

private:
    TIniEditor m_ini;
};

// The samples-folder rule on a stored sample path: "{$i}" and one separator removed, and when a
// samples folder is configured, the default prefix replaced by it.
QString applySamplesFolder(const QString& stored, const QString& samplesFolder);

} // namespace projects
