/*
 * Reads, writes and extends the search-text histories kept in settings sections, storing at most
 * kHistoryKept entries under numbered keys.
 */
#include "search/SearchHistory.h"

#include "kit/TIniEditor.h"

namespace search {

QStringList ReadHistory(const TIniEditor& ini, const QString& section)
{
    return ini.ReadValues(section);
}

bool WriteHistory(TIniEditor& ini, const QString& section, const QStringList& entries)
{
    // With 30 entries only keys "0" to "21" are written, and the comparison below uses those first
    // 22 too.
    const int n = std::min<int>(int(entries.size()), kHistoryKept);
    // Every write rewrites the settings file: leave a section alone that already says the same.
    QStringList keys;
    for (int i = 0; i < n; ++i)
        keys << QString::number(i);
    if (ini.ReadSection(section) == keys && ini.ReadValues(section) == entries.mid(0, n))
        return true;
    ini.EraseSection(section);
    bool ok = true;
    for (int i = 0; i < n; ++i)
        ok = ini.WriteStr(section, QString::number(i), entries[i]) && ok;
    return ok;
}

void AddToHistory(QStringList& history, const QString& text)
{
    if (!history.contains(text))
        history.prepend(text);
}

} // namespace search
