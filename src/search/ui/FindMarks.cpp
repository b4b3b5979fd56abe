/*
 * Marks the matches of the find dialog's text in an editor with one indicator and returns the
 * count text. MarkMatches clears old marks and finds matches in the editor's text as UTF-16. It
 * converts them to byte positions and fills the indicator over each. It then reads the selection
 * to work out which match is current.
 */
#include "search/ui/FindMarks.h"

#include "search/MatchMarks.h"
#include "search/SearchProposal.h"

#include <QColor>

#include <Qsci/qsciscintilla.h>

namespace search {

namespace {

void defineIndicator(QsciScintilla* ed)
{
    ed->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kFindMarkIndicator, QsciScintillaBase::INDIC_ROUNDBOX);
    ed->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kFindMarkIndicator, QColor(0xE0, 0xA0, 0x00));
    ed->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, kFindMarkIndicator, 90);
    ed->SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, kFindMarkIndicator, 200);
    ed->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, kFindMarkIndicator, 1);
}

} // namespace

void ClearMatchMarks(QsciScintilla* ed)
{
    if (!ed)
        return;
    ed->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kFindMarkIndicator);
    // Clearing the whole document removes every mark, however the text has changed since the marks
    // were set.
    ed->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL,
                      ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

QString MarkMatches(QsciScintilla* ed, const QString& searchText, SearchOptions options, bool wrap)
{
    ClearMatchMarks(ed);
    const QString text = withoutLeadingBreak(searchText);
    if (!ed || text.isEmpty())
        return {};
    const QString content = ed->text();
    const TextMatcher matcher(text, has(options, ssoMatchCase), has(options, ssoWholeWord),
                              ed->lexer() ? IsHighlighterWordChar : editor::isDefaultWordChar);
    // Scintilla's positions are UTF-8 bytes, so the UTF-16 match ranges are converted before
    // filling.
    const QList<MatchRange> ranges = Utf8Ranges(content, AllMatches(content, matcher));
    // The indicator's look is set again on each call, before any range is filled.
    defineIndicator(ed);
    ed->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kFindMarkIndicator);
    for (const MatchRange& r : ranges)
        ed->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(r.start), r.length);
    SearchPlace place;
    place.selectionStart = ed->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    place.selectionEnd = ed->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    place.backwards = has(options, ssoBackwards);
    place.fromStart = has(options, ssoEntireScope);
    place.wrap = wrap;
    return MatchCountText(CurrentMatch(ranges, place), int(ranges.size()));
}

} // namespace search
