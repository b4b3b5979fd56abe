#pragma once
// The files of a document folder and its subfolders as items of a quick-open list: file name,
// type (the extension) and the subfolder it is in, sorted by subfolder and name without regard
// to case. Hidden files and folders are passed over; a folder with more files than the limit
// lists the first ones and says so.
#include "kit/QuickFilter.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace docs {

struct FolderListing {
    std::vector<kit::QuickItem> items;
    QStringList paths; // full path of each item, same order
    bool truncated = false;
};

inline constexpr int kMaxListedFiles = 20000;

FolderListing listFolder(const QString& folder, int limit = kMaxListedFiles);

} // namespace docs
