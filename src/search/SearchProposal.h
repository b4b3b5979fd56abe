#pragma once
// What the find dialog proposes when it is opened for Find or Replace: the search text taken from
// the editor's selection or the word at the caret, and the options that follow from it.
#include "search/SearchOptions.h"

#include <QString>

namespace search {

struct ProposalInput {
    bool replace = false;       // opened by the Replace command
    QString selectedText;       // empty without a selection
    QString wordAtCaret;
    QString previousText;       // the dialog's search text so far
    SearchOptions options = kInitialOptions;
};

struct Proposal {
    QString searchText;
    SearchOptions options = kInitialOptions;
    bool selectedOnlyEnabled = false; // the "highlight text" choice can be made
};

Proposal ProposeSearch(const ProposalInput& in);

// A search text loses one leading line break (a selection that starts at a line end).
QString withoutLeadingBreak(const QString& text);

// A selection spans more than one line when it holds a line break after that leading one.
bool spansLines(const QString& selectedText);

} // namespace search
