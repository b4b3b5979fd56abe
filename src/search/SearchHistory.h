#pragma once
// The drop-down histories of the search and replacement texts, kept in the sections "Find" and
// "Replace" of the settings file.
#include <QString>
#include <QStringList>

class TIniEditor;

namespace search {

inline constexpr int kHistoryKept = 22; // keys "0" to "21"

// All values of the section, in file order.
QStringList ReadHistory(const TIniEditor& ini, const QString& section);
// Erases the section and writes the first entries under "0", "1", ...; false when a write failed.
bool WriteHistory(TIniEditor& ini, const QString& section, const QStringList& entries);
// A text not yet in the history goes to its top; one already there stays where it is.
void AddToHistory(QStringList& history, const QString& text);

} // namespace search
