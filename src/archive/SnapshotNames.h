#pragma once
// Where snapshots live and how they are named: "_sccs_/sccs_yymmdd_hhmm(Main)" inside the project
// folder, listed to the user as "20yy.mm.dd hh:mm Main".
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace archive {

inline const QString RootFolder = QStringLiteral("_sccs_");
inline const QString FolderPrefix = QStringLiteral("sccs_");
inline const QString InfoFile = QStringLiteral("Backup.info");

// "sccs_" + yymmdd_hhmm + "(" + main file name without folder and extension + ")".
QString snapshotFolderName(const QDateTime& when, const QString& mainFile);
// The list form of a folder name: "sccs_240317_0942(Motor)" -> "2024.03.17 09:42 Motor".
QString displayName(const QString& folderName);

// projectDir + "_sccs_/" (projectDir with or without its trailing separator).
QString archiveRoot(const QString& projectDir);
// Folder of one snapshot, with a trailing "/".
QString snapshotDir(const QString& projectDir, const QString& folderName);
// Names of the snapshot folders of a project, sorted; symbolic links and plain files are not listed.
QStringList listSnapshots(const QString& projectDir);

// The comment proposed for a new snapshot: "Backup of <name> yy.mm.dd hh:mm".
QString defaultComment(const QString& projectName, const QDateTime& when);

} // namespace archive
