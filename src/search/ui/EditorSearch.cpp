/*
 * Runs one find or replace pass on a Scintilla editor through its target-based search messages, in
 * the editor's byte positions. SearchReplace sets the search flags and works out the range from
 * the options. It then loops: findInRange searches the target and the match is selected. When
 * replacing, the optional confirm callback chooses to replace, skip, stop or replace the rest. All
 * replacements of one call form a single undo step.
 */
#include "search/ui/EditorSearch.h"

#include <Qsci/qsciscintilla.h>

namespace search {

namespace {

using Sci = QsciScintillaBase;

long send(QsciScintilla* ed, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return ed->SendScintilla(msg, w, l);
}

// Finds `pattern` between `from` and `to` (backwards when from > to); -1 when it is not there.
long findInRange(QsciScintilla* ed, const QByteArray& pattern, long from, long to, long* end)
{
    send(ed, Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    send(ed, Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    const long pos = ed->SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(pattern.size()), pattern.constData());
    if (pos >= 0)
        *end = send(ed, Sci::SCI_GETTARGETEND);
    return pos;
}

} // namespace

SearchOutcome SearchReplace(QsciScintilla* ed, const QString& text, const QString& replacement,
                            SearchOptions options, const ReplaceConfirm& confirm)
{
    SearchOutcome out;
    if (!ed || text.isEmpty())
        return out;
    const QByteArray pattern = text.toUtf8();
    const QByteArray repl = replacement.toUtf8();
    const bool backward = has(options, ssoBackwards);
    // Replace-all alone also counts as replacing.
    const bool replace = has(options, ssoReplace) || has(options, ssoReplaceAll);
    bool replaceAll = has(options, ssoReplaceAll);
    // Without a callback no prompt is shown and each match reached is replaced.
    bool prompt = has(options, ssoPrompt) && confirm;
    const bool readOnly = ed->isReadOnly();

    int flags = 0;
    if (has(options, ssoMatchCase))
        flags |= Sci::SCFIND_MATCHCASE;
    if (has(options, ssoWholeWord))
        flags |= Sci::SCFIND_WHOLEWORD;
    send(ed, Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));

    long rangeStart = 0;
    long rangeEnd = send(ed, Sci::SCI_GETLENGTH);
    const long selStart = send(ed, Sci::SCI_GETSELECTIONSTART);
    const long selEnd = send(ed, Sci::SCI_GETSELECTIONEND);
    // Selected-only with an empty selection falls back to the caret or entire-scope rules.
    if (has(options, ssoSelectedOnly) && selStart != selEnd) {
        rangeStart = selStart;
        rangeEnd = selEnd;
    } else if (!has(options, ssoEntireScope)) {
        const long caret = send(ed, Sci::SCI_GETCURRENTPOS);
        if (backward)
            rangeEnd = caret;
        else
            rangeStart = caret;
    }
    // A backward run starts at the range end and searches down towards rangeStart.
    long cur = backward ? rangeEnd : rangeStart;

    const bool grouped = replace; // one undo step for the whole run
    if (grouped)
        send(ed, Sci::SCI_BEGINUNDOACTION);
    for (;;) {
        long end = 0;
        const long pos = backward ? findInRange(ed, pattern, cur, rangeStart, &end)
                                  : findInRange(ed, pattern, cur, rangeEnd, &end);
        if (pos < 0)
            break;
        ++out.found;
        // Select the match; the caret stands behind it, or before it when going backwards.
        if (backward)
            send(ed, Sci::SCI_SETSEL, static_cast<unsigned long>(end), pos);
        else
            send(ed, Sci::SCI_SETSEL, static_cast<unsigned long>(pos), end);
        if (!replace)
            break;

        ReplaceAction action = ReplaceAction::Replace;
        if (prompt)
            action = confirm(ed->selectedText(), replacement);
        if (action == ReplaceAction::Cancel)
            break;
        if (action == ReplaceAction::ReplaceAll) {
            replaceAll = true;
            prompt = false;
        }
        // A read-only editor steps over the match, so replace-all still visits each match but
        // changes nothing.
        if (action == ReplaceAction::Skip || readOnly) {
            cur = backward ? pos : end;
        } else {
            send(ed, Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(pos));
            send(ed, Sci::SCI_SETTARGETEND, static_cast<unsigned long>(end));
            ed->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(repl.size()), repl.constData());
            ++out.replaced;
            const long newEnd = pos + long(repl.size());
            // The range end shifts by the length difference; replacing 3 bytes with 5 moves
            // rangeEnd 2 further.
            rangeEnd += newEnd - end;
            // Going on from the end of the inserted text means text inside a replacement is not
            // searched again.
            cur = backward ? pos : newEnd;
            send(ed, Sci::SCI_GOTOPOS, static_cast<unsigned long>(cur));
        }
        // Without replace-all, a single match is handled per call.
        if (!replaceAll)
            break;
    }
    if (grouped)
        send(ed, Sci::SCI_ENDUNDOACTION);
    return out;
}

} // namespace search
