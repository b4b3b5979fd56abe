#pragma once
// Which files "Find in files" searches: the project's files (main file, units, includes and the
// other files it lists) or every file of a folder and its subfolders that fits a file mask. Open
// pages are searched in their current text.
#include "projects/ProjectFile.h"
#include "search/FileSearch.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace search {

// The project's files, main file first, each once (names compared without regard to case).
QStringList ProjectSearchFiles(projects::ProjectFile* project, const QString& mainFile);

// "*.pas;*.inc" or "*.pas, *.inc" or "*.pas *.inc" as name filters; empty gives "*".
QStringList MaskPatterns(const QString& mask);

// Files under `folder` (its subfolders too) whose names fit `mask`, sorted by path.
QStringList FolderSearchFiles(const QString& folder, const QString& mask);

// The files to search, each taking the open page's text where `openTexts` (path → text) holds
// the file (paths compared after cleaning, without regard to case).
QList<SearchFile> WithOpenTexts(const QStringList& paths, const QHash<QString, QString>& openTexts);

} // namespace search
