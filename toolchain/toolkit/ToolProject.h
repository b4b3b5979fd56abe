#pragma once
// What every tool needs to know about the project it was started for: the project file (found
// whatever the case of its name, since command lines reach us lower-cased), its main file, the
// file lists, search paths, defines, the error-file delimiters and the control file beside the tools.
#include "ToolResult.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tools {

struct Delimiters {
    QString nLeft = QStringLiteral("*");
    QString nRight = QStringLiteral("#");
    QString tLeft = QStringLiteral("# :");
    QString tRight;
};

struct ProjectInfo {
    QString projectFile;   // absolute, as found on disk
    QString projectDir;    // with trailing '/'
    QString projectName;   // base name of the project file
    QString mainFile;      // absolute
    QString cpuName = QStringLiteral("AVR");
    QList<QPair<QString, QString>> units;     // key, absolute path
    QList<QPair<QString, QString>> includes;  // key, absolute path
    QStringList unitPaths;                    // absolute folders
    QStringList conditionals;
    QString pcuCopyDir;                       // extra folder for rebuilt units, empty = none
    Delimiters delimiters;

    bool isXMega() const { return cpuName.toUpper().startsWith(QStringLiteral("XMEGA")); }
    // Main file with another extension ("asm", "u", ...).
    QString mainWithExtension(const QString& ext) const;
    QString projectWithExtension(const QString& ext) const;
    QString mainBaseName() const;
    // Name as written into reports: relative to the project folder when inside it.
    QString displayName(const QString& absolutePath) const;
};

ValueResult<ProjectInfo> loadProject(const QString& projectArgument);

// Notes a finished compilation in the project file: "LastCompile" in "MainParams" (days since
// 30 Dec 1899) and the target's interrupt names, numbered from 1 after their "count", in a fresh
// "Interrupts" section. The rest of the file keeps its bytes.
Result recordCompile(const QString& projectFile, double lastCompile, const QStringList& interrupts);

// The control file of the installation: the one named by QUARN_CONTROL_FILE (the IDE sets it),
// else "Pelmor.Ctrl" in the tools' folder or its parent.
QString controlFilePath();

struct UnitPassword {
    quint16 value = 0x5251;
    bool enabled = true;
};
// Section "PCU" of the control file: "PassWord" (0..65535) and "EnablePassWord".
UnitPassword unitPassword();

// The error file the IDE reads: the control file's "ErrorFile" pattern with the main-file and
// work-file placeholders filled in; main file + ".err" when the pattern is missing.
QString errorFilePath(const ProjectInfo& project, const QString& workFile);
QString unusedReportPath(const QString& errorFile);

// Splits the tool's arguments: the project file, an optional work file and the "-x" switches
// (upper-cased, without the dash). Quotes around arguments are removed.
struct ToolArguments {
    QString project;
    QString workFile;
    QStringList switches;
    bool has(const QString& sw) const { return switches.contains(sw.toUpper()); }
};
ToolArguments parseArguments(const QStringList& args);

} // namespace tools
