/*
 * Lays out printed source text: how many characters fit a line, where a long line breaks, which
 * lines fall on each page, which pages to print and how highlighted tokens split over wrapped
 * rows. paginate, pageLines and placeTokens work with the break lists breakPositions gives for
 * maxChars.
 */
#include "print/PrintLayout.h"

#include "print/PrintLines.h"

#include <algorithm>

namespace print {

int maxCharsPerLine(int available, const TextWidth& width)
{
    const int one = std::max(width(QStringLiteral("W")), 1);
    // Start from an estimate and correct it, so very wide areas do not cost a long loop.
    int n = std::max(available / one, 0);
    // n ends as the largest count of "W" whose width stays strictly below available: with "W" 10
    // dots wide, 95 and 100 both give 9.
    while (n > 0 && width(QString(n, 'W')) >= available)
        --n;
    while (width(QString(n + 1, 'W')) < available)
        ++n;
    return n;
}

namespace {

bool breakWith(const QString& line, int maxChars, const QString& set, QList<int>* out)
{
    QList<int> breaks;
    int start = 0;
    while (line.size() - start > maxChars) {
        int found = -1;
        // Searches back from the last character that fits for one of the set and breaks after it:
        // "abc def ghi" with 5 gives breaks 4 and 8.
        for (int i = start + maxChars - 1; i >= start; --i) {
            if (set.contains(line.at(i))) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return false;
        start = found + 1;
        breaks << start;
    }
    *out = breaks;
    return true;
}

} // namespace

QList<int> breakPositions(const QString& line, int maxChars)
{
    QList<int> breaks;
    if (maxChars <= 0 || line.size() <= maxChars)
        return breaks;
    // Blanks, tabs, commas and hyphens are tried first, then ")", "." and ";"; a line no set can
    // break throughout is cut every maxChars.
    if (breakWith(line, maxChars, QStringLiteral("\t ,-"), &breaks)
        || breakWith(line, maxChars, QStringLiteral(").;"), &breaks))
        return breaks;
    for (int pos = maxChars; pos < line.size(); pos += maxChars)
        breaks << pos;
    return breaks;
}

QList<int> paginate(const QStringList& lines, const PageGeometry& g, const TextWidth& width)
{
    // Each entry is the index of a page's first line; page 1 starts at 0.
    QList<int> pages {0};
    int y = g.textTop;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (isEjectLine(line)) {
            // The eject line stays on the page before; the next page starts with the following
            // line.
            pages << i + 1;
            y = g.textTop;
            continue;
        }
        // A page that holds no line yet takes the line even when it does not fit, or a too
        // small text area would produce empty pages.
        if (y + g.lineHeight > g.textBottom && pages.last() < i) {
            pages << i;
            y = g.textTop;
        }
        if (g.wrap && width(line) > g.usableWidth)
            y += g.lineHeight * int(breakPositions(line, g.maxChars).size());
        y += g.lineHeight;
    }
    return pages;
}

LineRange pageLines(const QList<int>& pageTable, int page, int lineCount)
{
    if (page < 1 || page > pageTable.size())
        return {};
    // Pages count from 1; a page outside the table gives an empty range, and both ends are clipped
    // to lineCount.
    const int first = std::min(pageTable.at(page - 1), lineCount);
    const int end = page < pageTable.size() ? pageTable.at(page) : lineCount;
    return {first, std::max(first, std::min(end, lineCount))};
}

QList<int> printSequence(int first, int last, int pageCount, int copies)
{
    QList<int> seq;
    if (last < 0 || last > pageCount)
        last = pageCount;
    first = std::max(first, 1);
    // Copies repeat the whole range: pages 2 to 3 twice give 2, 3, 2, 3.
    for (int c = 0; c < copies; ++c)
        for (int p = first; p <= last; ++p)
            seq << p;
    return seq;
}

QList<GridPiece> placeTokens(const QList<GridToken>& tokens, const QList<int>& breaks)
{
    QList<GridPiece> pieces;
    int row = 0;
    int lineStart = 0;
    int next = 0; // index of the next break not yet passed
    for (int t = 0; t < tokens.size(); ++t) {
        const GridToken& tok = tokens.at(t);
        if (tok.text.isEmpty())
            continue;
        if (next < breaks.size() && tok.start >= breaks.at(next)) {
            ++row;
            lineStart = tok.start;
            while (next < breaks.size() && breaks.at(next) <= tok.start)
                ++next;
        }
        const int end = tok.start + int(tok.text.size());
        int pieceStart = tok.start;
        // A token crossing a break is split: breaks {4} and "abcd" at column 2 give "ab" at row 0,
        // column 2 and "cd" at row 1, column 0.
        while (next < breaks.size() && breaks.at(next) < end) {
            const int cut = breaks.at(next++);
            pieces << GridPiece {row, pieceStart - lineStart, tok.text.mid(pieceStart - tok.start, cut - pieceStart), t};
            ++row;
            lineStart = cut;
            pieceStart = cut;
        }
        pieces << GridPiece {row, pieceStart - lineStart, tok.text.mid(pieceStart - tok.start), t};
    }
    return pieces;
}

QStringList plainPieces(const QString& line, int maxChars, bool wrap)
{
    QStringList pieces;
    const int m = std::max(maxChars, 1);
    // Without wrapping the line is cut to m characters; maxChars below 1 counts as 1.
    if (line.size() <= m || !wrap) {
        pieces << line.left(m);
        return pieces;
    }
    for (int pos = 0; pos < line.size(); pos += m)
        pieces << line.mid(pos, m);
    return pieces;
}

} // namespace print
