#include "search/TextSearch.h"

#include "editor/TSynPasSyn.h"


namespace search {

TextMatcher::TextMatcher(const QString& pattern, bool matchCase, bool wholeWord, editor::WordCharTest isWordChar)
    : m_pattern(pattern)
    , m_cs(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)
    , m_wholeWord(wholeWord)
    , m_isWordChar(isWordChar ? std::move(isWordChar) : editor::WordCharTest(editor::isDefaultWordChar))
{
}

bool TextMatcher::isWholeWordAt(QStringView text, qsizetype pos) const
{
    const qsizetype end = pos + m_pattern.size();
    if (pos > 0 && m_isWordChar(text[pos - 1]))
        return false;
    return end >= text.size() || !m_isWordChar(text[end]);
}

qsizetype TextMatcher::IndexIn(QStringView text, qsizetype from) const
{
    if (m_pattern.isEmpty())
        return -1;
    for (qsizetype pos = text.indexOf(m_pattern, from, m_cs); pos >= 0;
         pos = text.indexOf(m_pattern, pos + 1, m_cs)) {
        if (!m_wholeWord || isWholeWordAt(text, pos))
            return pos;
    }
    return -1;
}

namespace {

// Walks the line breaks of a text forward, keeping the line number and the start of the line.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : m_text(text) {}

    void advanceTo(qsizetype pos)
    {
        const char16_t* d = m_text.utf16();
        const qsizetype n = m_text.size();
        for (qsizetype i = m_pos; i < pos; ++i) {
            const char16_t c = d[i];
            if (c > u'\r' || (c != u'\n' && c != u'\r'))
                continue;
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                continue; // the "\n" of "\r\n" ends the line
            ++m_line;
            m_lineStart = i + 1;
        }
        if (pos > m_pos)
            m_pos = pos;
    }

    int line() const { return m_line; }
    qsizetype lineStart() const { return m_lineStart; }

    QStringView lineAt(qsizetype start) const
    {
        const char16_t* d = m_text.utf16();
        qsizetype end = start;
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
        m.column = int(pos - lines.lineStart() + matcher.Length()) + 1;
        m.lineText = lines.lineAt(pos);
        ++count;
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
