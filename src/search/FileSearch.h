#pragma once
// "Find in files": a search text with the find dialog's options (case, whole words, regular
// expressions) run over files on disk, or over an open page's text where a file is open, with
// progress and a way to stop it from another thread.
#include "editor/WordChars.h"
#include "kit/TextCodec.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <functional>
#include <optional>

namespace search {

struct FileQuery {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
};

// The query's regular expression (for a query with `regex` set).
QRegularExpression RegexOf(const FileQuery& query);

// Why a query cannot run (empty text, a broken regular expression); empty when it can.
QString QueryError(const FileQuery& query);

// One match in a text: where it starts (0-based offset) and how long it is.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Every match of `query` in `text`, in order, none overlapping. An empty match of a regular
// expression is not a match.
QList<TextSpan> FindSpans(QStringView text, const FileQuery& query,
                          editor::WordCharTest isWordChar = editor::isDefaultWordChar);

struct FileHit {
    int line = 0;     // 1-based
    int column = 0;   // 1-based, where the match starts
    int length = 0;
    QString lineText; // the whole line, without its line break
};

// The spans as lines and columns; a line break is "\r\n", "\n" or a lone "\r".
QList<FileHit> HitsOf(QStringView text, const QList<TextSpan>& spans);

// A file to search: its path and, when it is open in the editor, the page's current text.
struct SearchFile {
    QString path;
    std::optional<QString> openText;
    kit::TextEncoding encoding = kit::TextEncoding::Utf8; // the open page's file encoding
};

struct FileHits {
    QString file;
    QList<FileHit> hits;
};

struct FindReport {
    QList<FileHits> files;   // only files with matches, in the order searched
    int matchCount = 0;
    int filesSearched = 0;
    QStringList failures;    // "file: reason" of files that could not be read
    bool cancelled = false;
};

// The text of `file` as it would be searched: the open page's text, else the file read as UTF-8
// when valid, else Latin-1. Files with NUL bytes (binaries) give no text and no failure.
struct LoadedSearchText {
    std::optional<QString> text;
    QString failure; // set when the file is there but could not be read
};
LoadedSearchText LoadSearchText(const SearchFile& file);

// Searches the files in order. `progress` (optional) is called after each file with the number
// done and the total; setting `cancel` stops the search after the current file.
FindReport FindInFiles(const QList<SearchFile>& files, const FileQuery& query,
                       const std::function<void(int done, int total)>& progress = {},
                       const std::atomic<bool>* cancel = nullptr);

} // namespace search
