#pragma once
// While the find dialog is open, every match of its search text in the current page is marked
// with an indicator of its own, and the dialog shows which of them the next search reaches.
#include "search/SearchOptions.h"

#include <QString>

class QsciScintilla;

namespace search {

inline constexpr int kFindMarkIndicator = 27;

// Marks the matches of `text` in `editor` (earlier marks go) and returns "n of m"; an empty text
// marks nothing and returns an empty string.
QString MarkMatches(QsciScintilla* editor, const QString& text, SearchOptions options, bool wrap);
void ClearMatchMarks(QsciScintilla* editor);

} // namespace search
