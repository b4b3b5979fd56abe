#pragma once
// The project's file lists ("Units", "Includes", "AnyFiles"), their backup flags in "SCCS", and the
// options edited by the project options dialog. Keys are unique across the three lists.
#include "kit/Result.h"
#include "projects/ProjectFile.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace projects {

enum class FileList { Units, Includes, AnyFiles };

QString sectionOf(FileList list);
// Key of a file in a list: its name, without extension for units and includes.
QString listKeyFor(FileList list, const QString& fullPath);

struct ListedFile {
    QString key;
    QString stored; // as written, relative to the project folder
};

class ProjectLists {
public:
    explicit ProjectLists(ProjectFile& project) : m_project(project) {}

    QVector<ListedFile> files(FileList list) const;
    // The list holding `key`, if any of the three does.
    bool findKey(const QString& key, FileList* list = nullptr) const;
    // Absolute path of a listed file; empty when the key is not in `list`.
    QString resolve(FileList list, const QString& key) const;

    // Adds the file under its key, relative to the project folder. Refused with
    // "File <key>\ralready listed!" when any list holds the key.
    Result AddProjectFile(FileList list, const QString& fullPath);
    // Erases the key from its list and its backup flag; the file itself stays.
    void removeFile(FileList list, const QString& key);

    bool backupFlag(const QString& key) const;
    void setBackupFlag(const QString& key, bool on);
    bool mainFileBackupFlag() const;
    void setMainFileBackupFlag(bool on);

private:
    ProjectFile& m_project;
};

// "Conditionals", "Unit Paths" and "Output Paths" as the options dialog edits them.
struct ProjectOptions {
    QStringList conditionals; // "0", "1", ...; the first is the current symbol
    QStringList unitPaths;    // as stored (relative to the project folder)
    QString hexPath;
    QString pcuPath;
    int pcuPathMode = 0; // 0 none, 1 system folder, 2 PCUpath

    static ProjectOptions read(const ProjectFile& project);
    // Rewrites "Conditionals" and "Unit Paths" whole and the three output keys; absolute paths are
    // written relative to the project folder.
    void write(ProjectFile& project) const;
};

namespace options {
// Showing: an empty first entry is dropped.
QStringList forShowing(QStringList values);
// "Add": a non-empty text not yet listed (ignoring case) goes to the end; returns whether added.
bool addEntry(QStringList& list, const QString& text);
// "Delete": removes the entry equal to the text ignoring case; returns whether one was removed.
bool removeEntry(QStringList& list, const QString& text);
// "OK": the current symbol is moved (or put) in front; an empty one becomes an empty key "0".
QStringList conditionalsForSaving(QStringList list, const QString& current);
} // namespace options

} // namespace projects
