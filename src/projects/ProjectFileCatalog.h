#pragma once
// The files of a slot as one list for "Go to file": the project's main file, its units and include
// files, then the open pages that are none of these.
#include "kit/QuickFilter.h"
#include "projects/ProjectFile.h"

#include <vector>

namespace projects {

enum class CatalogFileKind { MainFile, Unit, Include, OpenPage };

struct CatalogFile {
    CatalogFileKind kind = CatalogFileKind::OpenPage;
    QString key;  // the key in the project's "Units" or "Includes"
    QString path; // absolute
};

struct FileCatalog {
    std::vector<kit::QuickItem> items; // name, kind, folder
    std::vector<CatalogFile> files;    // parallel to items
};

// `project` is null when the slot has no project: then only the open pages are listed.
FileCatalog collectFileCatalog(ProjectFile* project, const QString& mainFile, const QStringList& openPages);

} // namespace projects
