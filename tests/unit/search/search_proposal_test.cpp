// What the find dialog proposes from the selection or the word at the caret.
#include "search/SearchProposal.h"

#include <gtest/gtest.h>

using namespace search;

namespace {

// Each row gives the selection, the word at the caret and the options before the call. It then
// gives the expected search text, the resulting options and whether the selected-only box is
// enabled.
struct ProposalCase {
    const char* name;
    bool replace;
    const char* selection;
    const char* word;
    SearchOptions before;
    const char* expectedText;
    SearchOptions expectedOptions;
    bool highlightEnabled;
};

// Taken together, the rows show these rules. Find clears ssoReplace and replace sets it. A
// one-line selection becomes the search text. Without a selection, the word at the caret is used
// and ssoSelectedOnly is cleared. A multi-line selection keeps the previous text, and in replace
// mode it sets ssoSelectedOnly.
const ProposalCase kCases[] = {
    {"find, one-line selection", false, "Count", "x", ssoEntireScope | ssoReplace, "Count", ssoEntireScope, true},
    {"find, no selection takes the word", false, "", "PortB", ssoEntireScope | ssoSelectedOnly, "PortB", ssoEntireScope, false},
    {"find, two-line selection proposes nothing", false, "a := 1;\nb := 2;", "b", ssoEntireScope, "previous", ssoEntireScope, false},
    {"find, no selection and no word keeps the text", false, "", "", ssoEntireScope, "previous", ssoEntireScope, false},
    {"find, leading break is dropped", false, "\r\nLoop", "x", 0, "Loop", 0, true},
    {"find, selection of a bare break", false, "\n", "w", 0, "previous", 0, true},
    {"replace, one-line selection", true, "Count", "x", ssoEntireScope, "Count", ssoEntireScope | ssoReplace, true},
    {"replace, two-line selection limits to it", true, "a := 1;\r\nb := 2;", "b", ssoEntireScope, "previous",
     ssoEntireScope | ssoReplace | ssoSelectedOnly, false},
    {"replace, no selection clears selected-only", true, "", "Led", ssoSelectedOnly | ssoPrompt, "Led",
     ssoReplace | ssoPrompt, false},
};

} // namespace

TEST(SearchProposal, FollowsTheSelectionAndTheWordAtTheCaret)
{
    for (const ProposalCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ProposalInput in;
        in.replace = c.replace;
        in.selectedText = QString::fromLatin1(c.selection);
        in.wordAtCaret = QString::fromLatin1(c.word);
        // Every row uses the same previous text, so an expected "previous" shows that the proposal
        // kept the old search text.
        in.previousText = QStringLiteral("previous");
        in.options = c.before;
        const Proposal p = ProposeSearch(in);
        EXPECT_EQ(p.searchText, QString::fromLatin1(c.expectedText));
        // The options are flag bits, so the comparison is made as plain integers.
        EXPECT_EQ(int(p.options), int(c.expectedOptions));
        EXPECT_EQ(p.selectedOnlyEnabled, c.highlightEnabled);
    }
}

TEST(SearchProposal, FindNextDropsScopeSelectionAndReplacing)
{
    // 0xFF sets every low bit. Only match case, whole word, backwards and prompt survive, so every
    // other bit in it, including scope, selected-only and replace, is cleared.
    const SearchOptions all = 0xFF;
    EXPECT_EQ(int(findNextOptions(all)), ssoMatchCase | ssoWholeWord | ssoBackwards | ssoPrompt);
}
