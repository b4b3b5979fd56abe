#pragma once
// Build-to-build comparison of a slot's error list: which entries are new, which are still open
// and which of the previous build's entries are gone (fixed). An old entry and a new one are the
// same when they name the same file and message and the new line is the old line moved by the
// edits made since (the caller moves the old lines; markers in the editors follow edits).
#include <QList>
#include <QString>

namespace build {

struct DiffEntry {
    QString file;
    QString message;
    int line = 0; // 1-based; 0: unknown (its line was deleted)
    bool operator==(const DiffEntry&) const = default;
};

enum class EntryStatus { New, StillOpen };

struct ErrorDiff {
    QList<EntryStatus> current; // one per entry of the new list
    QList<int> fixed;           // positions in the old list that no new entry matches
    int count(EntryStatus s) const { return int(current.count(s)); }
};

// Each old entry matches at most one new entry and the other way round, so that one message
// reported twice pairs up line by line.
ErrorDiff CompareBuilds(const QList<DiffEntry>& previous, const QList<DiffEntry>& current);

// "Since the previous build: 1 new, 2 still open, 3 fixed"
QString DiffSummary(const ErrorDiff& diff);

} // namespace build
