#pragma once
// "Replace in files": the changes are worked out first and shown, then each file is written the
// way the editor saves (lines ended by CR LF in the file's encoding, the "END" rule, backup
// generations, an atomic replace). A file whose text changed since the preview is not written.
#include "kit/Result.h"
#include "search/FileSearch.h"

#include <QList>
#include <QString>

namespace search {

// One changed line for the preview.
struct LineChange {
    int line = 0; // 1-based
    QString before;
    QString after;
};

struct FileChange {
    QString file;
    QString before;  // the text searched
    QString after;   // the text to write
    int count = 0;   // replacements
    bool open = false; // the text came from an open page
    QList<LineChange> lines;
};

// `text` with every match of `query` replaced. In a regular expression's replacement "\1".."\9"
// stand for its captures. `count` (optional) receives the number of replacements.
QString ReplaceInText(const QString& text, const FileQuery& query, const QString& replacement, int* count = nullptr);

// The changes for `files` (files without a match are left out); unreadable files are listed in
// `failures` as "file: reason".
QList<FileChange> PlanReplacement(const QList<SearchFile>& files, const FileQuery& query, const QString& replacement,
                                  QStringList* failures = nullptr);

// Writes `change.after` to its file as the editor saves, unless the text there (`current`, the open
// page's text or the file read again) is no longer `change.before`. An open page's text is written
// in its file's encoding (`current.encoding`), a file's in the one it was read in.
Result WriteChange(const FileChange& change, const SearchFile& current, bool makeBackup, const QString& backupExt);

} // namespace search
