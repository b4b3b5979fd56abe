#pragma once
// The search across the open pages of a slot: every match of the pages that pass the file-type
// filter is recorded (1001 records at most; later matches overwrite the last record) and listed
// as "file : line text".
#include "editor/WordChars.h"
#include "search/FileTypeFilter.h"
#include "search/SearchOptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace search {

struct TSrchRec {
    qint32 line = 0;   // caret line after the match, 1-based
    qint32 column = 0; // caret column just behind the found text, 1-based
    QString file;
};

// One open page: its file and its text as the editor holds it (unsaved changes included).
struct PageText {
    QString fileName;
    QString text;
    editor::WordCharTest isWordChar = editor::isDefaultWordChar;
};

class GlobalSearchResults {
public:
    static constexpr int RecordCount = 1001;

    void Clear();
    // Records one match and appends its display line.
    void Record(int line, int column, const QString& file, QStringView lineText);

    int LastIndex() const { return m_last; } // -1 without matches
    bool Empty() const { return m_last < 0; }
    const TSrchRec& Rec(int i) const { return m_records[size_t(i)]; }
    const QStringList& DisplayLines() const { return m_lines; }
    // The record a click on display line k leads to; none beyond the last recorded match.
    std::optional<TSrchRec> JumpTarget(int k) const;

    static QString DisplayLine(const QString& file, QStringView lineText);

private:
    std::array<TSrchRec, RecordCount> m_records;
    int m_last = -1;
    QStringList m_lines;
};

// Clears `results` and searches the pages in order; returns the number of matches found.
// Only match case and whole words of `options` matter: every page is searched from its start.
int SearchPages(GlobalSearchResults& results, const QList<PageText>& pages, const QString& text,
                SearchOptions options, const FileTypeFilter& filter);

} // namespace search
