/*
 * Searches UTF-16 text for a pattern, with or without case, optionally as a whole word, and walks
 * the matches reporting their line and column. A TextMatcher folds its pattern once and records
 * which units may open and close a match. IndexIn asks candidateIn for positions whose first and
 * last units fit, then confirms each with matchesAt and isWholeWordAt. ForEachMatch drives IndexIn
 * from the end of each match and moves a LineCursor forward alongside it. The fold table is built
 * once and shared by all matchers.
 */
#include "search/TextSearch.h"

#include "editor/TSynPasSyn.h"

#include <QHash>
#include <QVarLengthArray>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace search {

namespace {

// Simple case folds of all UTF-16 code units, and for each fold the units that share it.
struct FoldTable {
    // One entry per UTF-16 unit, so any unit indexes it directly.
    std::vector<char16_t> fold;
    // Keyed only by folds that some other unit maps to; a unit that nothing else folds to has no
    // group.
    QHash<char16_t, QVarLengthArray<char16_t, 4>> members;

    FoldTable() : fold(0x10000)
    {
        for (uint u = 0; u < 0x10000; ++u) {
            fold[u] = QChar::toCaseFolded(char16_t(u));
            if (fold[u] != u)
                members[fold[u]].append(char16_t(u));
        }
        // The fold itself goes at the front of its group, since the loop above only collected
        // units that differ from their fold.
        for (auto it = members.begin(); it != members.end(); ++it)
            it->insert(it->cbegin(), it.key());
    }
};

const FoldTable& foldTable()
{
    // Built on the first call and kept for the rest of the program.
    static const FoldTable table;
    return table;
}

} // namespace

TextMatcher::TextMatcher(const QString& pattern, bool matchCase, bool wholeWord, editor::WordCharTest isWordChar)
    : m_pattern(pattern)
    , m_matchCase(matchCase)
    , m_wholeWord(wholeWord)
    , m_isWordChar(isWordChar ? std::move(isWordChar) : editor::WordCharTest(editor::isDefaultWordChar))
{
    // An empty pattern leaves m_first and m_last with count 0; IndexIn rejects it before they are
    // used.
    if (m_pattern.isEmpty())
        return;
    if (!m_matchCase) {
        const FoldTable& t = foldTable();
        m_folded.resize(m_pattern.size());
        for (qsizetype i = 0; i < m_pattern.size(); ++i)
            m_folded[i] = QChar(t.fold[m_pattern[i].unicode()]);
    }
    m_first = variantsOf(m_pattern.front().unicode(), m_matchCase);
    m_last = variantsOf(m_pattern.back().unicode(), m_matchCase);
}

TextMatcher::Variants TextMatcher::variantsOf(char16_t unit, bool matchCase)
{
    Variants v;
    if (matchCase) {
        v.unit[v.count++] = unit;
        return v;
    }
    const FoldTable& t = foldTable();
    const auto it = t.members.constFind(t.fold[unit]);
    if (it == t.members.constEnd()) {
        v.unit[v.count++] = unit;
        return v;
    }
    for (char16_t u : *it) {
        if (v.count == kMaxVariants) {
            v.count = 0; // more than the fast scan can take: every position is a candidate
            return v;
        }
        v.unit[v.count++] = u;
    }
    return v;
}

bool TextMatcher::matchesAt(const char16_t* text, qsizetype pos) const
{
    const qsizetype m = m_pattern.size();
    // Only called with a pos from candidateIn, at most n - m, so all m units read lie inside the
    // text.
    if (m_matchCase)
        return std::equal(text + pos, text + pos + m, reinterpret_cast<const char16_t*>(m_pattern.utf16()));
    const std::vector<char16_t>& fold = foldTable().fold;
    const char16_t* p = reinterpret_cast<const char16_t*>(m_folded.utf16());
    for (qsizetype k = 0; k < m; ++k)
        if (fold[text[pos + k]] != p[k])
            return false;
    return true;
}

namespace {

bool isOneOf(char16_t c, const char16_t* units, int count)
{
    for (int i = 0; i < count; ++i)
        if (c == units[i])
            return true;
    return false;
}

#if defined(__SSE2__)
__m128i equalsAny(__m128i block, const __m128i* units, int count)
{
    __m128i eq = _mm_cmpeq_epi16(block, units[0]);
    for (int i = 1; i < count; ++i)
        eq = _mm_or_si128(eq, _mm_cmpeq_epi16(block, units[i]));
    return eq;
}
#endif

} // namespace

// The first position at or after `from` whose first and last characters fit the pattern's.
qsizetype TextMatcher::candidateIn(const char16_t* text, qsizetype n, qsizetype from) const
{
    const qsizetype m = m_pattern.size();
    const qsizetype lastStart = n - m;
    // With an unlimited variant set every start up to n - m is a candidate, and matchesAt alone
    // decides.
    if (m_first.count == 0 || m_last.count == 0)
        return from <= lastStart ? from : -1;
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight positions at a time: compare their first and their last characters at once.
    __m128i first[kMaxVariants], last[kMaxVariants];
    for (int k = 0; k < m_first.count; ++k)
        first[k] = _mm_set1_epi16(short(m_first.unit[k]));
    for (int k = 0; k < m_last.count; ++k)
        last[k] = _mm_set1_epi16(short(m_last.unit[k]));
    // The bound i + 8 <= n - m + 1 keeps the second load, which reads units up to i + m + 6,
    // inside the text.
    for (; i + 8 <= lastStart + 1; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m - 1));
        // Each 16-bit lane that passes both tests sets two mask bits, so the lowest set bit halved
        // is the lane; bit 6 means position i + 3.
        const int mask = _mm_movemask_epi8(_mm_and_si128(equalsAny(a, first, m_first.count), equalsAny(b, last, m_last.count)));
        if (mask)
            return i + __builtin_ctz(uint(mask)) / 2;
    }
#endif
    // Finishes the positions the block loop left over, or scans all of them without SSE2.
    for (; i <= lastStart; ++i)
        if (isOneOf(text[i], m_first.unit, m_first.count) && isOneOf(text[i + m - 1], m_last.unit, m_last.count))
            return i;
    return -1;
}

bool TextMatcher::isWholeWordAt(QStringView text, qsizetype pos) const
{
    const qsizetype end = pos + m_pattern.size();
    // A word character just before or just after the match makes it part of a longer word.
    if (pos > 0 && m_isWordChar(text[pos - 1]))
        return false;
    return end >= text.size() || !m_isWordChar(text[end]);
}

qsizetype TextMatcher::IndexIn(QStringView text, qsizetype from) const
{
    if (m_pattern.isEmpty() || from < 0)
        return -1;
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype pos = candidateIn(d, n, from); pos >= 0; pos = candidateIn(d, n, pos + 1)) {
        if (matchesAt(d, pos) && (!m_wholeWord || isWholeWordAt(text, pos)))
            return pos;
    }
    return -1;
}

namespace {

// Walks the line breaks of a text forward, keeping the line number and the start of the line.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : m_text(text) {}

    // `pos` is the start of a match, so a character follows it.
    void advanceTo(qsizetype pos)
    {
        const char16_t* d = m_text.utf16();
        qsizetype breaks = 0;
        // Branch-free, so that the compiler can count many characters at once.
        for (qsizetype i = m_pos; i < pos; ++i)
            breaks += (d[i] == u'\n') | ((d[i] == u'\r') & (d[i + 1] != u'\n'));
        if (breaks) {
            m_line += int(breaks);
            // Searching back only to m_pos suffices, because at least one break lies between m_pos
            // and pos.
            qsizetype s = pos;
            while (s > m_pos && d[s - 1] != u'\n' && d[s - 1] != u'\r')
                --s;
            m_lineStart = s;
        }
        // m_pos never moves back, so each character is counted once over all calls.
        if (pos > m_pos)
            m_pos = pos;
    }

    int line() const { return m_line; }
    qsizetype lineStart() const { return m_lineStart; }

    QStringView currentLine() const
    {
        const char16_t* d = m_text.utf16();
        qsizetype end = m_pos;
        // The line ends at the first CR or LF at or after m_pos, the current match's start.
        while (end < m_text.size() && d[end] != u'\n' && d[end] != u'\r')
            ++end;
        return m_text.mid(m_lineStart, end - m_lineStart);
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
};

} // namespace

int ForEachMatch(QStringView text, const TextMatcher& matcher, const std::function<bool(const TextMatch&)>& found)
{
    LineCursor lines(text);
    int count = 0;
    for (qsizetype pos = matcher.IndexIn(text, 0); pos >= 0; pos = matcher.IndexIn(text, pos + matcher.Length())) {
        lines.advanceTo(pos);
        TextMatch m;
        m.line = lines.line();
        // Example: a 3-unit match starting 4 units into its line gives column 8, the caret place
        // behind it, counted from 1.
        m.column = int(pos - lines.lineStart() + matcher.Length()) + 1;
        m.lineText = lines.currentLine();
        ++count;
        // The match for which found returns false is still counted.
        if (!found(m))
            break;
    }
    return count;
}

bool IsHighlighterWordChar(QChar c)
{
    // Beyond Latin-1 the highlighter sees no character; letters there still belong to words.
    return c.unicode() < 256 ? TSynPasSyn::IsIdentChar(uchar(c.unicode())) : c.isLetterOrNumber();
}

} // namespace search
