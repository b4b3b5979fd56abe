#include "kit/QuickFilter.h"

#include <algorithm>

namespace kit {

namespace {

constexpr int kSubsequence = 2000;
constexpr int kMaxSteps = 32;

// A word starts at the beginning, after a separator, at an upper-case letter after a lower-case
// one, and where letters and digits change.
bool isWordStart(const QString& name, qsizetype i)
{
    if (i <= 0)
        return true;
    const QChar prev = name[i - 1], c = name[i];
    if (!prev.isLetterOrNumber())
        return true;
    if (c.isUpper() && prev.isLower())
        return true;
    return c.isLetterOrNumber() && c.isDigit() != prev.isDigit();
}

// Every character of `text` in `name`, in order. With `preferWordStarts` a character that does
// not follow the previous one is looked for at a word start first; that can miss a match the plain
// search finds, so the caller falls back to it.
bool subsequence(const QString& name, const QString& folded, const QString& text, bool preferWordStarts,
                 std::vector<qsizetype>& at)
{
    at.clear();
    qsizetype pos = 0;
    for (const QChar c : text) {
        qsizetype found = -1;
        if (preferWordStarts && pos < folded.size() && folded[pos] != c) {
            for (qsizetype i = pos; i < folded.size(); ++i) {
                if (folded[i] == c && isWordStart(name, i)) {
                    found = i;
                    break;
                }
            }
        }
        if (found < 0)
            found = folded.indexOf(c, pos);
        if (found < 0)
            return false;
        at.push_back(found);
        pos = found + 1;
    }
    return true;
}

bool isSubsequence(QStringView small, QStringView big)
{
    qsizetype pos = 0;
    for (const QChar c : small) {
        pos = big.indexOf(c, pos);
        if (pos < 0)
            return false;
        ++pos;
    }
    return true;
}

struct Ranked {
    int score;
    int length;
    int index;
};

bool ranksBefore(const Ranked& a, const Ranked& b)
{
    if (a.score != b.score)
        return a.score > b.score;
    if (a.length != b.length)
        return a.length < b.length;
    return a.index < b.index;
}

// Stable counting sort of `in` into `out` by a key in [0, keys).
template <typename Key>
void countingSort(const std::vector<Ranked>& in, std::vector<Ranked>& out, int keys, Key key)
{
    std::vector<int> start(size_t(keys) + 1, 0);
    for (const Ranked& r : in)
        ++start[size_t(key(r)) + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    out.resize(in.size());
    for (const Ranked& r : in)
        out[size_t(start[size_t(key(r))]++)] = r;
}

// Best first. The first key of a long list ranks nearly every item: matches taken in the order
// of the items are then put in order by two counting passes (length, then score), which keep
// the order of equals, instead of a comparison sort.
void rank(std::vector<Ranked>& ranked, bool inItemOrder)
{
    constexpr int kLongest = 1024;
    constexpr int kScores = QuickFilter::kExact + QuickFilter::kSameCaseBonus + 1;
    const bool countable = inItemOrder && ranked.size() > 4096 &&
                           std::all_of(ranked.begin(), ranked.end(), [](const Ranked& r) {
                               return r.length < kLongest && r.score >= 0 && r.score < kScores;
                           });
    if (!countable) {
        std::sort(ranked.begin(), ranked.end(), ranksBefore);
        return;
    }
    std::vector<Ranked> byLength;
    countingSort(ranked, byLength, kLongest, [](const Ranked& r) { return r.length; });
    countingSort(byLength, ranked, kScores, [](const Ranked& r) { return kScores - 1 - r.score; });
}

} // namespace

int QuickFilter::matchScore(const QString& name, const QString& text)
{
    return score(name, name.toLower(), text, text.toLower());
}

int QuickFilter::score(const QString& name, const QString& folded, const QString& text, const QString& foldedText)
{
    if (foldedText.isEmpty())
        return 0;
    // One character (the first key, which looks at every item) is found as a character.
    const bool single = foldedText.size() == 1;
    const auto find = [&](const QString& in, const QString& what, qsizetype from) {
        return single ? in.indexOf(what.front(), from) : in.indexOf(what, from);
    };
    const qsizetype first = find(folded, foldedText, 0);
    if (first >= 0) {
        qsizetype wordStart = -1;
        for (qsizetype pos = first; pos >= 0; pos = find(folded, foldedText, pos + 1)) {
            if (isWordStart(name, pos)) {
                wordStart = pos;
                break;
            }
        }
        // The same case at the first place found (the usual case) spares looking again.
        const bool sameAtFirst =
            first + text.size() <= name.size() && QStringView(name).sliced(first, text.size()) == text;
        const int sameCase = sameAtFirst || name.contains(text) ? kSameCaseBonus : 0;
        if (first == 0)
            return (folded.size() == foldedText.size() ? kExact : kPrefix) + sameCase;
        if (wordStart >= 0)
            return kWordStart - int(std::min<qsizetype>(wordStart, 100)) + sameCase;
        return kSubstring - int(std::min<qsizetype>(first, 100)) + sameCase;
    }
    std::vector<qsizetype> at;
    at.reserve(size_t(foldedText.size()));
    if (!subsequence(name, folded, foldedText, true, at) && !subsequence(name, folded, foldedText, false, at))
        return -1;
    int starts = 0, gaps = 0;
    for (size_t k = 0; k < at.size(); ++k) {
        if (isWordStart(name, at[k]))
            ++starts;
        if (k > 0 && at[k] != at[k - 1] + 1)
            ++gaps;
    }
    const int lead = int(std::min<qsizetype>(at.front(), 50));
    if (starts == int(at.size()))
        return std::clamp(kInitials - 10 * gaps - lead, kSubstring + 100, kWordStart - 200);
    return std::clamp(kSubsequence + 30 * starts - 10 * gaps - lead, 1, kSubstring - 200);
}

void QuickFilter::setItems(std::vector<QuickItem> items)
{
    m_items = std::move(items);
    m_folded.clear();
    m_folded.reserve(m_items.size());
    for (const QuickItem& item : m_items)
        m_folded.push_back(item.name.toLower());
    m_all.resize(m_items.size());
    for (size_t i = 0; i < m_all.size(); ++i)
        m_all[i] = int(i);
    m_steps.clear();
    m_result = m_all;
    m_text.clear();
    m_examined = 0;
}

const std::vector<int>& QuickFilter::filter(const QString& text)
{
    m_text = text;
    const QString folded = text.toLower();
    if (folded.isEmpty()) {
        m_steps.clear();
        m_result = m_all;
        m_examined = 0;
        return m_result;
    }
    // Every item that matches the new text also matches an earlier text contained in it as a
    // subsequence, so the earlier result is all that needs looking at.
    while (!m_steps.empty() && !isSubsequence(m_steps.back().folded, folded))
        m_steps.pop_back();
    if (!m_steps.empty() && m_steps.back().text == text) {
        m_result = m_steps.back().ranked;
        m_examined = 0;
        return m_result;
    }
    const bool fromAll = m_steps.empty();
    const std::vector<int>& base = fromAll ? m_all : m_steps.back().ranked;
    std::vector<Ranked> ranked;
    ranked.reserve(base.size());
    for (const int i : base) {
        const int s = score(m_items[size_t(i)].name, m_folded[size_t(i)], text, folded);
        if (s >= 0)
            ranked.push_back({s, int(m_folded[size_t(i)].size()), i});
    }
    m_examined = int(base.size());
    rank(ranked, fromAll);
    m_result.clear();
    m_result.reserve(ranked.size());
    for (const Ranked& r : ranked)
        m_result.push_back(r.index);
    if (m_steps.size() == kMaxSteps)
        m_steps.erase(m_steps.begin());
    m_steps.push_back({text, folded, m_result});
    return m_result;
}

} // namespace kit
