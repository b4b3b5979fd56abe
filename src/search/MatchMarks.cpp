/*
 * Collects the matches of a matcher in a text, converts their UTF-16 ranges into UTF-8 byte ranges
 * for the editor control, and picks which match the next search reaches from the selection and
 * direction. AllMatches feeds Utf8Ranges. Its result goes with a SearchPlace into CurrentMatch,
 * and MatchCountText turns that index into the count shown. Both the conversion and the binary
 * searches rely on the ranges being sorted and not overlapping, as AllMatches yields them.
 */
#include "search/MatchMarks.h"

#include <algorithm>

namespace search {

QList<MatchRange> AllMatches(QStringView text, const TextMatcher& matcher, int limit)
{
    QList<MatchRange> out;
    const qsizetype length = matcher.Length();
    // With a zero length the step at + length would not advance past a match, so nothing is
    // searched.
    if (length == 0)
        return out;
    // Each search resumes at the end of the previous match, so "aa" in "aaaa" gives two matches,
    // at 0 and 2, not three.
    for (qsizetype at = matcher.IndexIn(text, 0); at >= 0 && out.size() < limit; at = matcher.IndexIn(text, at + length))
        out.append({at, length});
    return out;
}

QList<MatchRange> Utf8Ranges(QStringView text, const QList<MatchRange>& ranges)
{
    // One walk over the text: ranges are in order, so each boundary is met after the one before.
    QList<MatchRange> out;
    out.reserve(ranges.size());
    qsizetype unit = 0;
    qsizetype byte = 0;
    const auto advanceTo = [&](qsizetype target) {
        while (unit < target && unit < text.size()) {
            const char16_t c = text[unit].unicode();
            // Only a valid surrogate pair is one four-byte code point; a lone surrogate falls
            // through and counts three bytes like any other unit from 0x800 up.
            if (QChar::isHighSurrogate(c) && unit + 1 < text.size() && QChar::isLowSurrogate(text[unit + 1].unicode())) {
                byte += 4;
                unit += 2;
                continue;
            }
            // Example: 'A' adds 1 byte, U+00E9 adds 2 and U+20AC adds 3.
            byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            ++unit;
        }
        return byte;
    };
    for (const MatchRange& r : ranges) {
        const qsizetype start = advanceTo(r.start);
        // The end is reached by walking on from the start, so the walk never goes back. A range
        // past the text's end stops at the text's full byte length.
        out.append({start, advanceTo(r.end()) - start});
    }
    return out;
}

int CurrentMatch(const QList<MatchRange>& ranges, const SearchPlace& place)
{
    if (ranges.isEmpty())
        return -1;
    // A selection that covers a match exactly makes it current, whatever the direction or
    // fromStart.
    const auto selected = std::find(ranges.begin(), ranges.end(),
                                    MatchRange{place.selectionStart, place.selectionEnd - place.selectionStart});
    if (selected != ranges.end())
        return int(selected - ranges.begin());
    const int last = int(ranges.size()) - 1;
    // fromStart ignores the caret: the first match going forward, the last going backwards.
    if (place.fromStart)
        return place.backwards ? last : 0;
    if (!place.backwards) {
        // The first match starting at or after the selection end; with the caret at 5 and matches
        // at 2 and 7, the one at 7.
        const auto next = std::lower_bound(ranges.begin(), ranges.end(), place.selectionEnd,
                                           [](const MatchRange& r, qsizetype caret) { return r.start < caret; });
        if (next != ranges.end())
            return int(next - ranges.begin());
        return place.wrap ? 0 : -1;
    }
    // Backwards from the start of the selection: the last match that ends before it.
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), place.selectionStart,
                                        [](qsizetype caret, const MatchRange& r) { return caret < r.end(); });
    // Example: selection start 7 with matches 2..4 and 6..9 stops at 6..9, whose end 9 exceeds 7,
    // so the match 2..4 is chosen.
    if (after != ranges.begin())
        return int(after - ranges.begin()) - 1;
    return place.wrap ? last : -1;
}

QString MatchCountText(int current, int total)
{
    // -1 shows as 0; other indexes show 1-based, so index 0 of 5 reads "1 of 5".
    return QStringLiteral("%1 of %2").arg(current < 0 ? 0 : current + 1).arg(total);
}

} // namespace search
