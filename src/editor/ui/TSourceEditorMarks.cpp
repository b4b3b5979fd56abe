// Error marks and bookmarks of TSourceEditor: numbered slots backed by markers of the
// component, so they follow inserted and removed lines.
#include "editor/ui/TSourceEditor.h"

#include "editor/ui/TSynErrorImage.h"

#include <QPainter>
#include <algorithm>

// ---------------------------------------------------------------- error marks

void TSourceEditor::setErrorMark(int number, int column, bool warning, int line)
{
    if (number < 0 || number >= kMarkCount || line < 1 || line > std::max(1, lines()))
        return;
    // A slot in use is cleared first, with its clear event, so the old marker does not stay on the
    // old line.
    if (m_errors[number].handle >= 0)
        removeErrorMark(number, true);
    MarkSlot& slot = m_errors[number];
    // Each number has its own marker, kErrorMarker0 + number (13 for mark 3); only the handle is
    // kept, and the current line is always read back from it.
    slot.handle = markerAdd(line - 1, kErrorMarker0 + number);
    slot.column = column;
    slot.warning = warning;
    // Moving the number to the end of m_errorOrder lists a mark that is set again as the newest in
    // errorMarks and in the glyph painting.
    m_errorOrder.removeAll(number);
    m_errorOrder << number;
    refreshErrorDecorations();
}

void TSourceEditor::setErrorMarkAtCaret(int number, bool warning)
{
    setErrorMark(number, caretColumn(), warning, caretLine());
}

void TSourceEditor::gotoErrorMark(int number)
{
    const std::optional<ErrorMark> m = errorMark(number);
    // The line comes from the marker, so it is where the mark has moved by now; a line beyond the
    // text leaves the caret alone.
    if (!m || m->line > lines())
        return;
    setCaret(m->line, m->column); // also collapses the selection
    ensureCursorVisible();
    setFocus();
}

void TSourceEditor::clearErrorMark(int number)
{
    // An invalid number or an empty slot does nothing and fires no event.
    if (number < 0 || number >= kMarkCount || m_errors[number].handle < 0)
        return;
    removeErrorMark(number, true);
    viewport()->update();
}

void TSourceEditor::clearWarningMarks()
{
    // Only warnings go; error marks stay in their slots.
    for (int i = 0; i < kMarkCount; ++i)
        if (m_errors[i].handle >= 0 && m_errors[i].warning)
            removeErrorMark(i, true);
    viewport()->update();
}

void TSourceEditor::clearAllErrorMarks()
{
    // Unlike the other clears, no OnClearErrormark event fires here.
    for (int i = 0; i < kMarkCount; ++i)
        if (m_errors[i].handle >= 0)
            removeErrorMark(i, false);
    viewport()->update();
}

void TSourceEditor::removeErrorMark(int number, bool fireEvent)
{
    // The mark is read while the slot is still filled, so the event reports the line the mark was
    // on when it was removed.
    const std::optional<ErrorMark> mark = errorMark(number);
    if (!mark)
        return;
    // The slot is emptied first, so a handler that clears marks itself does not come back here.
    const int handle = m_errors[number].handle;
    m_errors[number] = MarkSlot{};
    m_errorOrder.removeAll(number);
    if (fireEvent)
        emit OnClearErrormark(this, *mark);
    // The marker is deleted only after the event, so a handler still sees the line marked.
    markerDeleteHandle(handle);
    refreshErrorDecorations();
}

std::optional<TSourceEditor::ErrorMark> TSourceEditor::errorMark(int number) const
{
    if (number < 0 || number >= kMarkCount || m_errors[number].handle < 0)
        return std::nullopt;
    const MarkSlot& slot = m_errors[number];
    // markerLine is 0-based; the +1 gives the interface's 1-based line.
    return ErrorMark{number, markerLine(slot.handle) + 1, slot.column, slot.warning, slot.edited};
}

QList<TSourceEditor::ErrorMark> TSourceEditor::errorMarks() const
{
    QList<ErrorMark> list;
    // Numbers whose slots were emptied in the meantime are skipped by errorMark.
    for (int n : m_errorOrder)
        if (auto m = errorMark(n))
            list << *m;
    return list;
}

int TSourceEditor::lowestErrorNumberOnLine(int line) const
{
    // The ascending scan returns the lowest number when several marks share a line.
    for (int i = 0; i < kMarkCount; ++i)
        if (m_errors[i].handle >= 0 && markerLine(m_errors[i].handle) + 1 == line)
            return i;
    return -1;
}

// Error lines get the error colours, whatever the special line says: the background by a
// marker of higher rank, the text colour by an indicator over the line.
void TSourceEditor::refreshErrorDecorations()
{
    // All error-line markers and the whole error-text indicator are dropped and rebuilt, so those
    // of moved or removed marks disappear.
    markerDeleteAll(kErrorLineMarker);
    const long docLength = SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kErrorTextIndicator));
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, docLength);
    for (int i = 0; i < kMarkCount; ++i) {
        if (m_errors[i].handle < 0)
            continue;
        const int line = markerLine(m_errors[i].handle);
        if (line < 0)
            continue;
        markerAdd(line, kErrorLineMarker);
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        // An empty line gets only the background marker; there is no text to colour.
        if (end > start)
            SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
    }
}

// A marked line that a deletion removes entirely (its text and a line break next to it)
// loses its mark, with the clear event; the component would move the mark to a neighbour.
void TSourceEditor::onModified(int position, int type, const char* text, int length, int, int, int, int, int, int)
{
    // While loading, text changes are no edits: no character counting, no mark removal, no grey
    // marks.
    if (m_loading)
        return;
    trackCharacterCount(position, type, text, length);
    if (type & SC_MOD_BEFOREDELETE) {
        m_linesBeingDeleted.clear();
        const long from = position;
        const long to = long(position) + length;
        for (int i = 0; i < kMarkCount; ++i) {
            if (m_errors[i].handle < 0)
                continue;
            const int line = markerLine(m_errors[i].handle);
            const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
            const long next = line + 1 < lines()
                                  ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))
                                  : -1;
            const bool textGone = from <= start && to >= end;
            // The break is gone when the range reaches the next line's start, or begins before
            // this line and so takes the previous line's break.
            const bool breakGone = (next >= 0 && to >= next) || (line > 0 && from < start);
            if (textGone && breakGone)
                m_linesBeingDeleted << i;
        }
    } else if (type & SC_MOD_DELETETEXT) {
        // The list is copied and emptied before any event, so a handler that edits the text starts
        // from an empty list.
        const QList<int> gone = m_linesBeingDeleted;
        m_linesBeingDeleted.clear();
        for (int n : gone)
            removeErrorMark(n, true);
        // The surviving marks' lines may now hold other text, so the decorations are fitted again.
        if (!m_errorOrder.isEmpty())
            refreshErrorDecorations();
    } else if ((type & SC_MOD_INSERTTEXT) && !m_errorOrder.isEmpty()) {
        refreshErrorDecorations();
    }
    // Only the line where the change began is checked; marks on it turn grey.
    if ((type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) && !m_errorOrder.isEmpty())
        markEditedLine(int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))));
}

// A mark whose line the user changes may no longer describe it: it turns grey.
void TSourceEditor::markEditedLine(int line0)
{
    bool changed = false;
    for (MarkSlot& slot : m_errors) {
        // Marks that are already grey are skipped, so the repaint happens only when one actually
        // turns grey.
        if (slot.handle >= 0 && !slot.edited && markerLine(slot.handle) == line0) {
            slot.edited = true;
            changed = true;
        }
    }
    if (changed)
        viewport()->update();
}

// ---------------------------------------------------------------- line anchors

int TSourceEditor::addLineAnchor(int line)
{
    // -1 for a line outside the text, which anchorLine reports as 0.
    if (line < 1 || line > lines())
        return -1;
    return markerAdd(line - 1, kAnchorMarker);
}

int TSourceEditor::anchorLine(int handle) const
{
    // A marker the component no longer finds gives line -1, which also becomes 0.
    return handle < 0 ? 0 : markerLine(handle) + 1;
}

void TSourceEditor::removeLineAnchor(int handle)
{
    if (handle >= 0)
        markerDeleteHandle(handle);
}

// Bookmark and error glyphs are painted here rather than as markers of the component, which
// draws marker pixmaps at their device size: blurred or half-sized on high-DPI screens.
void TSourceEditor::paintErrorGlyphs()
{
    // With no marks at all nothing is painted and no image is made.
    const bool anyBookmark = std::any_of(std::begin(m_bookmarks), std::end(m_bookmarks), [](int h) { return h >= 0; });
    if (m_errorOrder.isEmpty() && !anyBookmark)
        return;
    const qreal ratio = viewport()->devicePixelRatioF();
    // The image is made again when the ratio changes, as on moving to another screen.
    if (!m_errorImage || m_errorImage->devicePixelRatio() != ratio)
        m_errorImage = std::make_unique<TSynErrorImage>(ratio);
    QPainter p(viewport());
    const int first = firstVisibleLine();
    const int h = textHeight(0);
    // The +1 counts a partly shown last row: a 300 px viewport with 16 px rows gives 19.
    const int visibleRows = h > 0 ? viewport()->height() / h + 1 : 0;
    // The glyph is centred in its row; one taller than the row starts at the row's top.
    const int top = std::max(0, (h - TSynErrorImage::kHeight) / 2);
    // The row of a line on screen, or -1 when it is folded away or scrolled out.
    auto rowOf = [&](int line) {
        if (line < 0 || !SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)))
            return -1L;
        const long row = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line)) - first;
        return row < 0 || row > visibleRows ? -1L : row;
    };
    // Bookmarks are centred in margin 1, just right of margin 0.
    const int bookmarkLeft = marginWidth(0) + std::max(0, (marginWidth(1) - TSynErrorImage::kBookmarkWidth) / 2);
    // With margin 1 hidden no bookmark is drawn.
    for (int i = 0; i < kMarkCount && marginWidth(1) > 0; ++i) {
        const long row = m_bookmarks[i] >= 0 ? rowOf(markerLine(m_bookmarks[i])) : -1;
        if (row >= 0)
            m_errorImage->drawBookmark(p, bookmarkLeft, int(row) * h + top, i);
    }
    const int left = marginWidth(0) + marginWidth(1) + 1;
    QHash<int, int> offsetOfLine;
    for (int n : m_errorOrder) {
        const int line = markerLine(m_errors[n].handle);
        const long row = rowOf(line);
        if (row < 0)
            continue;
        // Marks on one line are drawn side by side in the order they were set: with the default
        // offset of 8, the second at left + 8, the third at left + 16.
        int& offset = offsetOfLine[line];
        m_errorImage->draw(p, left + offset, int(row) * h + top, n, m_errors[n].edited);
        offset += m_bookmarkOffset;
    }
}

// ---------------------------------------------------------------- bookmarks

void TSourceEditor::setBookmark(int number, int line, int column)
{
    // The column is clamped to at least 1.
    if (number < 0 || number >= kMarkCount || line < 1 || line > lines())
        return;
    // Clearing first keeps one marker per number, so moving a bookmark leaves nothing behind.
    clearBookmark(number);
    m_bookmarks[number] = markerAdd(line - 1, number);
    m_bookmarkColumns[number] = std::max(1, column);
}

bool TSourceEditor::getBookmark(int number, int* line, int* column) const
{
    if (number < 0 || number >= kMarkCount || m_bookmarks[number] < 0)
        return false;
    const int l = markerLine(m_bookmarks[number]);
    // A marker the component no longer finds counts as no bookmark.
    if (l < 0)
        return false;
    *line = l + 1;
    *column = m_bookmarkColumns[number];
    return true;
}

void TSourceEditor::toggleBookmarkAtCaret(int number)
{
    int line = 0, column = 0;
    // The same number on the caret's line is removed; anywhere else it moves to the caret.
    if (getBookmark(number, &line, &column) && line == caretLine())
        clearBookmark(number);
    else
        setBookmark(number, caretLine(), caretColumn());
}

void TSourceEditor::gotoBookmark(int number)
{
    int line = 0, column = 0;
    if (!getBookmark(number, &line, &column))
        return;
    setCaret(line, column);
    ensureCursorVisible();
}

void TSourceEditor::clearBookmark(int number)
{
    if (number < 0 || number >= kMarkCount || m_bookmarks[number] < 0)
        return;
    markerDeleteHandle(m_bookmarks[number]);
    m_bookmarks[number] = -1;
}

void TSourceEditor::clearAllBookmarks()
{
    for (int i = 0; i < kMarkCount; ++i)
        clearBookmark(i);
}

int TSourceEditor::bookmarkOnLine(int line) const
{
    // The lowest number wins when several bookmarks share a line.
    for (int i = 0; i < kMarkCount; ++i)
        if (m_bookmarks[i] >= 0 && markerLine(m_bookmarks[i]) + 1 == line)
            return i;
    return -1;
}
