/*
 * Derives the find dialog's starting search text and options from the editor's selection, the word
 * at the caret and the previous search text.
 */
#include "search/SearchProposal.h"

namespace search {

QString withoutLeadingBreak(const QString& text)
{
    // "\r\n" is dropped as one break, before the single-character checks could take only its \r.
    if (text.startsWith(QLatin1String("\r\n")))
        return text.mid(2);
    if (text.startsWith(QLatin1Char('\n')) || text.startsWith(QLatin1Char('\r')))
        return text.mid(1);
    return text;
}

bool spansLines(const QString& selectedText)
{
    const QString t = withoutLeadingBreak(selectedText);
    return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
}

Proposal ProposeSearch(const ProposalInput& in)
{
    Proposal p;
    p.options = with(in.options, ssoReplace, in.replace);
    QString proposed;
    if (in.selectedText.isEmpty()) {
        proposed = in.wordAtCaret;
        p.options = with(p.options, ssoSelectedOnly, false);
    } else if (spansLines(in.selectedText)) {
        // Replace limits itself to the selected lines; Find proposes nothing.
        if (in.replace)
            p.options = with(p.options, ssoSelectedOnly, true);
    } else {
        proposed = in.selectedText;
        p.selectedOnlyEnabled = true;
    }
    proposed = withoutLeadingBreak(proposed);
    // An empty proposal falls back to the previous text, as from a multi-line selection or a
    // selection that is only a line break.
    p.searchText = proposed.isEmpty() ? in.previousText : proposed;
    return p;
}

} // namespace search
