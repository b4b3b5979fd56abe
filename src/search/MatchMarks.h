#pragma once
// The marks of the find dialog: every match of the search text in a page's text, which of them
// the next search reaches, and the "n of m" that tells the user where that is.
#include "search/TextSearch.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace search {

struct MatchRange {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    friend bool operator==(const MatchRange&, const MatchRange&) = default;
};

// More marks than this tell the user nothing a count would not; the count stops there too.
inline constexpr int kMaxMarkedMatches = 100000;

// Every match in `text` (UTF-16 positions), in order; each search goes on behind the previous
// match, as "Find next" does, so matches never overlap.
QList<MatchRange> AllMatches(QStringView text, const TextMatcher& matcher, int limit = kMaxMarkedMatches);

// The same ranges counted in the bytes of `text` as UTF-8 (the editor control's positions).
QList<MatchRange> Utf8Ranges(QStringView text, const QList<MatchRange>& ranges);

// Where the next search starts and which way it goes.
struct SearchPlace {
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0; // the caret when nothing is selected
    bool backwards = false;
    bool fromStart = false; // the whole text, from its beginning (end, backwards)
    bool wrap = true;
};

// Index of the current match: the selected one if a match is selected, else the one the next
// search reaches from the place; -1 when it reaches none.
int CurrentMatch(const QList<MatchRange>& ranges, const SearchPlace& place);

// "3 of 12"; "0 of 12" when no match is current.
QString MatchCountText(int current, int total);

} // namespace search
