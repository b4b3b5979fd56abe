#pragma once
// The editor's search-and-replace operation on one editor, done with the component's own search:
// a found match is selected with the caret behind it (before it when searching backwards).
#include "search/ReplacePrompt.h"
#include "search/SearchOptions.h"

#include <QString>
#include <functional>

class QsciScintilla;

namespace search {

struct SearchOutcome {
    int found = 0;    // matches reached
    int replaced = 0;
};

// Asked before each replacement when the prompt option is set (the match is selected meanwhile).
using ReplaceConfirm = std::function<ReplaceAction(const QString& found, const QString& replacement)>;

// Searches from the caret (or the whole text with the entire-scope option, or the selection with
// the selected-only option) for the first match; with the replace option replaces it, with
// replace-all every match up to the end of the range. A read-only editor is searched, never changed.
SearchOutcome SearchReplace(QsciScintilla* editor, const QString& text, const QString& replacement,
                            SearchOptions options, const ReplaceConfirm& confirm = {});

} // namespace search
