/*
 * Collects page-search matches as a fixed array of records plus a growing list of display lines.
 * SearchPages clears the results, filters pages by type and passes each match to Record.
 * JumpTarget maps a clicked display line back to its record.
 */
#include "search/GlobalSearch.h"

#include "search/TextSearch.h"

namespace search {

void GlobalSearchResults::Clear()
{
    m_last = -1;
    // Records are reset to empty values, not just forgotten.
    m_records.fill(TSrchRec{});
    m_lines.clear();
}

void GlobalSearchResults::Record(int line, int column, const QString& file, QStringView lineText)
{
    // Past the last record the list keeps growing while the last record is overwritten.
    if (m_last < RecordCount - 1)
        ++m_last;
    m_records[size_t(m_last)] = TSrchRec{line, column, file};
    m_lines << DisplayLine(file, lineText);
}

std::optional<TSrchRec> GlobalSearchResults::JumpTarget(int k) const
{
    // Display lines past index RecordCount - 1 have no record of their own, so they give none
    // here.
    if (k < 0 || k > m_last)
        return std::nullopt;
    return m_records[size_t(k)];
}

QString GlobalSearchResults::DisplayLine(const QString& file, QStringView lineText)
{
    QString line;
    line.reserve(file.size() + 3 + lineText.size());
    line.append(file).append(QLatin1String(" : ")).append(lineText);
    return line;
}

int SearchPages(GlobalSearchResults& results, const QList<PageText>& pages, const QString& text,
                SearchOptions options, const FileTypeFilter& filter)
{
    results.Clear();
    int total = 0;
    for (const PageText& page : pages) {
        if (!filter.Passes(page.fileName))
            continue;
        // Each page gets its own matcher because the word-character test belongs to the page.
        const TextMatcher matcher(text, has(options, ssoMatchCase), has(options, ssoWholeWord), page.isWordChar);
        total += ForEachMatch(page.text, matcher, [&](const TextMatch& m) {
            results.Record(m.line, m.column, page.fileName, m.lineText);
            return true;
        });
    }
    return total;
}

} // namespace search
