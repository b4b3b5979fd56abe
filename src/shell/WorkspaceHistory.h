#pragma once
// The settings of the workspace across runs: the history of recently used projects
// ("History_Pelmor", older "History") and the last workspace ("ProjectLoad").
#include <QList>
#include <QString>
#include <QStringList>

class TIniEditor;

namespace WorkspaceHistory {

constexpr int MaxStored = 60; // keys kept in the settings file
constexpr int MaxMenu = 10;   // entries of the "&Reopen..." menu

// Moves one-letter group entries of the old "History" section to "History_Pelmor", drops sample
// entries from both, and leaves other keys of "History" alone.
void Migrate(TIniEditor& ini);
QStringList Read(const TIniEditor& ini);
// Rewrites "History_Pelmor" with the first 60 keys of `history`, in order.
void Write(TIniEditor& ini, const QStringList& history);

struct ReopenItem {
    QString caption; // the name after "|"
    int tag;         // group letter - 'A' for one-letter groups, -1 otherwise (a sample)
};
QList<ReopenItem> MenuItems(const QStringList& history);

// One project of the last workspace.
struct SavedProject {
    QString group; // "A".."J"
    QString name;
    bool sample = false;
};
// The entries "0".."Files-1" of "ProjectLoad" in key order; `openProj` gets "OpenProj" (default 0).
QList<SavedProject> ReadLastWorkspace(const TIniEditor& ini, int* openProj = nullptr);
// Splits a stored project key as the workspace restore does.
SavedProject ParseProjectKey(const QString& key);
// Rewrites "ProjectLoad": the non-empty keys numbered from 0, "Files" and "OpenProj".
void WriteLastWorkspace(TIniEditor& ini, const QStringList& slotKeys, int openProj);

// A project whose file lies in one of the demonstration folders.
bool IsDemoProjectPath(const QString& projectFile);

} // namespace WorkspaceHistory
