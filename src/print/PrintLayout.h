#pragma once
// Pagination and line breaking in printer dots. Text widths come from a callback so the
// same code runs against printer fonts, screen fonts and test metrics.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace print {

using TextWidth = std::function<int(const QString&)>;

// The largest n for which n letters "W" are narrower than `available` (0 when even one is not).
int maxCharsPerLine(int available, const TextWidth& width);

// Offsets at which continuation lines of `line` start (each break character ends the printed
// line before it). A line of at most `maxChars` characters has none.
QList<int> breakPositions(const QString& line, int maxChars);

struct PageGeometry {
    int lineHeight = 1;
    int textTop = 0;
    int textBottom = 0;
    bool wrap = false;
    int usableWidth = 0;
    int maxChars = 1;
};

// Index in `lines` of the first line of every page; there is always at least page 1.
QList<int> paginate(const QStringList& lines, const PageGeometry& g, const TextWidth& width);

// Lines [first, end) of page `page` (1-based) of a page table over `lineCount` lines.
struct LineRange {
    int first = 0;
    int end = 0;
};
LineRange pageLines(const QList<int>& pageTable, int page, int lineCount);

// The pages of one job in print order: every copy is a full pass over first..last
// (last -1: the last page); the range is clamped to the document.
QList<int> printSequence(int first, int last, int pageCount, int copies);

// One run of text on the monospaced grid: printed line (0 = the source line's first) and
// column relative to the text's left edge.
struct GridPiece {
    int row = 0;
    int column = 0;
    QString text;
    int token = -1; // index of the token it was cut from
};

struct GridToken {
    int start = 0; // 0-based column in the source line
    QString text;
};

// Places the tokens of one line on the grid, cutting them at `breaks` (from breakPositions).
QList<GridPiece> placeTokens(const QList<GridToken>& tokens, const QList<int>& breaks);

// Plain print: pieces of `maxChars`; without wrapping only the first one is printed.
QStringList plainPieces(const QString& line, int maxChars, bool wrap);

} // namespace print
