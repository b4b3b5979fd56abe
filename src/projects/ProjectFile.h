#pragma once
// Readers and writers of the project file (".ppro") over the accessor a slot or dialog has bound to
// it. There is no cached project object: every call goes to the file through TIniEditor.
#include "kit/Result.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectTime.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace projects {

namespace sect {
inline const QString MainParams = QStringLiteral("MainParams");
inline const QString Files = QStringLiteral("Files");
inline const QString Units = QStringLiteral("Units");
inline const QString Includes = QStringLiteral("Includes");
inline const QString AnyFiles = QStringLiteral("AnyFiles");
inline const QString SCCS = QStringLiteral("SCCS");
inline const QString Conditionals = QStringLiteral("Conditionals");
inline const QString UnitPaths = QStringLiteral("Unit Paths");
inline const QString OutputPaths = QStringLiteral("Output Paths");
inline const QString SystemPaths = QStringLiteral("System Paths");
inline const QString ErrorFile = QStringLiteral("Error_File");
inline const QString Interrupts = QStringLiteral("Interrupts");
} // namespace sect

struct Bookmark {
    int x = 0; // column
    int y = 0; // line
    bool isSet() const { return x != 0 || y != 0; }
};

// One remembered editor page ("Files" keys with suffix `index`, section "BookMarks" + index).
struct PageState {
    int index = 0;   // n of "File"n when read; pages are written numbered 1.. in order
    QString file;    // absolute path
    int topLine = 1;
    int caretY = 1;
    bool readOnly = false;
    std::array<Bookmark, 10> bookmarks{};
};

struct ReportSwitches {
    bool unusedVars = false;
    bool unusedProcs = false;
    bool warnings = false;
};

// What closing a project writes back.
struct CloseState {
    QVector<PageState> pages; // in page order
    QString activeFile;       // absolute, empty without editor
    bool readOnly = false;
    double curAccount = 0;
    double totAccount = 0;
    ReportSwitches switches;
};

class ProjectFile {
public:
    static constexpr int MaxPages = 100;
    static constexpr int MaxBuild = 65535;

    explicit ProjectFile(TIniEditor& ini) : m_ini(ini) {}

    TIniEditor& ini() const { return m_ini; }
    QString path() const;   // absolute path of the project file
    QString folder() const; // its folder with a trailing "/"
    bool exists() const;

    // "MainParams"
    QString mainFile() const; // resolved against the project folder; empty when unset
    void writeMainFileBare(const QString& mainFile);
    void writeMainFileAbsolute(const QString& mainFile);
    AccessTimes readAccessTimes() const;
    void writeAccounts(double cur, double tot);
    int readBuild() const;
    void writeBuild(int build);
    bool readReadOnly() const;
    void writeReadOnly(bool readOnly);
    ReportSwitches readSwitches() const;
    void writeSwitches(const ReportSwitches& s);
    void eraseObsoleteKeys();
    QString cpuName() const;
    double lastCompile() const;

    // Save in the project administration: build, bare main file, first access, last access = now,
    // accounts and the backup flag of the main file. Other sections are left alone.
    void saveDefinition(int build, const QString& mainFile, const AccessTimes& times);

    // Page state ("Files" and "BookMarks"n).
    QVector<PageState> readPages() const; // n = 1..100, entries with an empty file skipped
    QString readActiveFile() const;       // absolute, empty when none
    void writeCloseState(const CloseState& s);

    // "Interrupts", written by the compiler.
    QStringList interrupts() const;

private:
    TIniEditor& m_ini;
};

// A demonstration project is forced read-only at opening; returns whether it is one.
bool protectIfDemo(ProjectFile& project);

} // namespace projects
