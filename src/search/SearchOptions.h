#pragma once
// The options byte shared by the find dialog, the main window's find commands and the editor's
// search-and-replace operation.
#include <QtGlobal>

namespace search {

using SearchOptions = quint8;

enum SearchOption : quint8 {
    ssoMatchCase = 1,
    ssoWholeWord = 2,
    ssoBackwards = 4,
    ssoEntireScope = 8,   // start at the beginning (or end) instead of at the caret
    ssoSelectedOnly = 16,
    ssoReplace = 32,
    ssoReplaceAll = 64,
    ssoPrompt = 128,      // ask before each replacement
};

// What the dialog starts with: entire scope.
constexpr SearchOptions kInitialOptions = ssoEntireScope;

constexpr bool has(SearchOptions options, SearchOption o) { return (options & o) != 0; }
constexpr SearchOptions with(SearchOptions options, SearchOption o, bool on)
{
    return on ? SearchOptions(options | o) : SearchOptions(options & ~o);
}

// "Find next" searches on from the caret with the last options, never replacing.
constexpr SearchOptions findNextOptions(SearchOptions last)
{
    return SearchOptions(last & ~(ssoReplace | ssoReplaceAll | ssoEntireScope | ssoSelectedOnly));
}

} // namespace search
