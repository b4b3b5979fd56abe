/*
 * Extends the QsciScintilla component into the source page: it loads and saves a file while
 * keeping the file's encoding and line end, and keeps bookmarks, error marks and the special line
 * at their line numbers across a reload. It matches keys against its own keystroke table, where
 * one key can start a two-key chord, and runs the resulting commands after offering each one to
 * OnProcessCommand. It also switches between normal, column and line selection, lines up Tab with
 * the words on the line above, and tracks the mouse's text column. The gutter clicks it reports
 * carry the bookmark and error numbers of the clicked line. Caret and selection changes reach
 * listeners as one deferred OnStatusChange event. The page keeps a cached UTF-16 character count
 * that edits adjust while it is known.
 */
#include "editor/ui/TSourceEditor.h"

#include "editor/BackupFiles.h"
#include "editor/ColorScheme.h"
#include "editor/EditorFileText.h"
#include "editor/LongLines.h"
#include "editor/ui/PascalLexer.h"
#include "editor/ui/TSynErrorImage.h"
#include "kit/AtomicFile.h"
#include "kit/TextCodec.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Pixel widths of margin 1 (bookmarks) and margin 2 (error glyphs).
constexpr int kBookmarkMarginWidth = 16;
constexpr int kErrorMarginWidth = 30;

// The digit on a key pressed with Shift, when the layout turned it into a symbol.
int digitKey(const QKeyEvent* e)
{
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    // A non-digit key pressed without Shift cannot be a shifted digit, so it passes through
    // unchanged.
    if (!(e->modifiers() & Qt::ShiftModifier))
        return key;
    // X11/evdev: the number row has the key codes 10 ("1") to 19 ("0") on every layout.
    const quint32 code = e->nativeScanCode();
    // Worked case: scan code 10 gives (10 - 9) % 10 = 1, so Key_1, and code 19 gives 10 % 10 = 0,
    // so Key_0.
    if (code >= 10 && code <= 19)
        return Qt::Key_0 + int((code - 9) % 10);
    // Otherwise the symbol is mapped back by the US layout's shifted number row.
    switch (key) {
    case Qt::Key_Exclam: return Qt::Key_1;
    case Qt::Key_At: return Qt::Key_2;
    case Qt::Key_NumberSign: return Qt::Key_3;
    case Qt::Key_Dollar: return Qt::Key_4;
    case Qt::Key_Percent: return Qt::Key_5;
    case Qt::Key_AsciiCircum: return Qt::Key_6;
    case Qt::Key_Ampersand: return Qt::Key_7;
    case Qt::Key_Asterisk: return Qt::Key_8;
    case Qt::Key_ParenLeft: return Qt::Key_9;
    case Qt::Key_ParenRight: return Qt::Key_0;
    default: return key;
    }
}

Qt::KeyboardModifiers shortcutModifiers(const QKeyEvent* e)
{
    // Keypad and other modifier bits are dropped, so they never change which shortcut matches.
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

quint32 bgrOf(const QColor& c)
{
    // Packs a colour as 0x00BBGGRR, the form the dark scheme functions and PascalLexer::toColor
    // use; for example, red (255, 0, 0) gives 0x000000FF.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

bool isModifierKey(int key)
{
    // handleKeystroke ignores these keys, so pressing Shift between the two keys of a chord leaves
    // the first key pending.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

} // namespace

TSourceEditor::TSourceEditor(QWidget* parent) : QsciScintilla(parent)
{
    // Every bookmark slot starts empty (line -1) at column 1.
    for (int i = 0; i < kMarkCount; ++i) {
        m_bookmarks[i] = -1;
        m_bookmarkColumns[i] = 1;
    }
    setUtf8(true);
    applyLineEnd(NewFileLineEnd());
    setWrapMode(WrapNone);
    setIndentationsUseTabs(true);
    setTabWidth(8);
    setAutoIndent(true);
    setCaretLineVisible(false);
    // The laid-out lines of the shown page are kept between paints, not only the caret's line:
    // a key repaints the page without shaping every line's text again.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    // These are the default word characters; setIdentifierChars falls back to the same set when it
    // is given an empty string.
    SendScintilla(SCI_SETWORDCHARS, "$_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Alt+drag makes a rectangular selection.
    SendScintilla(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_ALT);
    SendScintilla(SCI_SETMOUSEDWELLTIME, 500);
    // Mouse tracking lets mouseMoveEvent keep m_mousePos current even when no button is held.
    viewport()->setMouseTracking(true);
    setupMargins();
    applyTextColors();
    setupComforts();

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TSourceEditor::onModified);
    // Caret and selection updates are folded into one queued status event rather than one event
    // per notice.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { scheduleStatusChange(); });
    // Not deferred: the first change of a page enables its Save entry, and a Ctrl+S that follows
    // in the same batch of keys must find it enabled.
    connect(this, &QsciScintilla::modificationChanged, this, [this](bool) { emit OnStatusChange(this); });
}

TSourceEditor::~TSourceEditor() = default;

// The component reports caret and selection changes while it paints; handlers that repaint
// other widgets must not run inside that paint, so the event comes after it, once.
void TSourceEditor::scheduleStatusChange()
{
    // A queued event already covers this change; the flag is cleared inside that call just before
    // it emits, so any later change queues a new event.
    if (m_statusPending)
        return;
    m_statusPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_statusPending = false;
        emit OnStatusChange(this);
    }, Qt::QueuedConnection);
}

void TSourceEditor::setupMargins()
{
    // Margin 0 is hidden; margin 1 takes the bookmark markers through a mask of the low kMarkCount
    // bits, and margin 2 takes no markers.
    setMarginWidth(0, 0);
    setMarginType(1, SymbolMargin);
    setMarginWidth(1, kBookmarkMarginWidth);
    setMarginMarkerMask(1, (1 << kMarkCount) - 1);
    setMarginType(2, SymbolMargin);
    setMarginWidth(2, kErrorMarginWidth);
    setMarginMarkerMask(2, 0); // error glyphs are painted side by side by paintEvent
    // Sensitive margins do not select the line on a click; OnGutterClick reports the click.
    for (int m = 0; m < 3; ++m)
        setMarginSensitivity(m, true);
    // Bookmark and error markers are invisible; they only carry their lines along through edits.
    for (int i = 0; i < kMarkCount; ++i) {
        markerDefine(QsciScintilla::Invisible, i);              // bookmarks: painted by paintEvent
        markerDefine(QsciScintilla::Invisible, kErrorMarker0 + i); // error mark positions
    }
    markerDefine(QsciScintilla::Invisible, kAnchorMarker);
    // The special line and the error line are marked by a whole-line background, and error text is
    // marked by a text-colour indicator.
    markerDefine(QsciScintilla::Background, kSpecialMarker);
    setMarkerBackgroundColor(QColor(kSpecialLineBack), kSpecialMarker);
    markerDefine(QsciScintilla::Background, kErrorLineMarker);
    setMarkerBackgroundColor(m_errorLineColor, kErrorLineMarker);
    indicatorDefine(TextColorIndicator, kErrorTextIndicator);
    setIndicatorForegroundColor(m_errorTextColor, kErrorTextIndicator);
}

// ---------------------------------------------------------------- file binding

QByteArray TSourceEditor::documentBytes() const
{
    // Reads the buffer in place through the component's character pointer and copies exactly len
    // bytes into the result.
    const long len = SendScintilla(SCI_GETLENGTH);
    const char* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(p, len);
}

qsizetype TSourceEditor::characterCount()
{
    // A negative count means the count is unknown. It is then counted once over the whole buffer
    // in UTF-16 units, and trackCharacterCount keeps it current after that.
    if (m_characterCount < 0) {
        const long len = SendScintilla(SCI_GETLENGTH);
        const char* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
        m_characterCount = kit::utf16Length(QByteArrayView(p, len));
    }
    return m_characterCount;
}

bool TSourceEditor::hasLongLine() const
{
    // A document no longer than the limit cannot hold a longer line, so the scan over the lines is
    // skipped.
    if (SendScintilla(SCI_GETLENGTH) <= editor::kLongLineLength)
        return false;
    const long count = SendScintilla(SCI_GETLINECOUNT);
    for (long line = 0; line < count; ++line)
        if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) > editor::kLongLineLength)
            return true;
    return false;
}

// Inserted text is counted as the notice brings it, removed text while it is still there.
void TSourceEditor::trackCharacterCount(long position, int modificationType, const char* inserted, long length)
{
    // There is nothing to adjust while the count is unknown, or when the change is empty.
    if (m_characterCount < 0 || length <= 0)
        return;
    // An insert notice carries the new text, so that text is counted directly.
    if ((modificationType & SC_MOD_INSERTTEXT) && inserted) {
        m_characterCount += kit::utf16Length(QByteArrayView(inserted, length));
    } else if (modificationType & SC_MOD_BEFOREDELETE) {
        QByteArray removed(length, Qt::Uninitialized);
        SendScintilla(SCI_GETTEXTRANGE, position, position + length, removed.data());
        m_characterCount -= kit::utf16Length(removed);
    } else if (modificationType & SC_MOD_INSERTTEXT) {
        m_characterCount = -1;
    }
}

void TSourceEditor::setDocumentBytes(const QByteArray& utf8)
{
    m_characterCount = -1;
    // A read-only page is unlocked only for the replacement and then locked again.
    const bool ro = isReadOnly();
    setReadOnly(false);
    // The clear and the append form one undo step, so a single undo restores the previous text.
    beginUndoAction();
    SendScintilla(SCI_CLEARALL);
    // Reserving size + 1 bytes first lets the whole append fit without the buffer growing step by
    // step.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + 1));
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    endUndoAction();
    setReadOnly(ro);
}

Result TSourceEditor::loadFile()
{
    auto loaded = editor::readTextFile(m_fileName, NewFileLineEnd());
    if (!loaded)
        return Result::failure(loaded.message);

    // Marks stay at their line numbers across a reload.
    const QList<ErrorMark> marks = errorMarks();
    // Bookmarks are read before the text changes; a slot without a bookmark is recorded as -1.
    int bmLine[kMarkCount];
    int bmCol[kMarkCount];
    for (int i = 0; i < kMarkCount; ++i)
        if (!getBookmark(i, &bmLine[i], &bmCol[i]))
            bmLine[i] = -1;

    m_loading = true;
    // Undo collection is off during the load and the undo buffer is emptied afterwards, so undo
    // cannot bring back the text from before the reload; the page is then marked unmodified.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    setDocumentBytes(loaded->utf8);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    m_loading = false;

    // Each slot is cleared and set again only if its saved 1-based line still exists, so -1 and
    // lines past the new end are dropped.
    for (int i = 0; i < kMarkCount; ++i) {
        markerDeleteAll(i);
        m_bookmarks[i] = -1;
        if (bmLine[i] > 0 && bmLine[i] <= lines())
            setBookmark(i, bmLine[i], bmCol[i]);
    }
    // Error marks still attached are removed and then set again from the saved list at their old
    // line numbers.
    for (int i = 0; i < kMarkCount; ++i)
        if (m_errors[i].handle >= 0)
            removeErrorMark(i, false);
    for (const ErrorMark& m : marks)
        setErrorMark(m.number, m.column, m.warning, m.line);
    // m_specialLine was kept even when it lay out of range, so it is placed again here against the
    // new text.
    setSpecialLine(m_specialLine);

    // The file's own encoding and line end replace the page's settings, and the stamp records the
    // file as loaded.
    m_encoding = loaded->encoding;
    applyLineEnd(loaded->lineEnd);
    storeFileStamp();
    scheduleStatusChange();
    return Result::success();
}

namespace {
// One line end is shared by every page: the constructor uses it for new pages, and loadFile passes
// it to readTextFile.
editor::LineEnd g_newFileLineEnd = editor::LineEnd::CrLf;
}

void TSourceEditor::SetNewFileLineEnd(editor::LineEnd end) { g_newFileLineEnd = end; }
editor::LineEnd TSourceEditor::NewFileLineEnd() { return g_newFileLineEnd; }

// Enter types the file's own line end.
void TSourceEditor::applyLineEnd(editor::LineEnd end)
{
    m_lineEnd = end;
    // Only Lf maps to Unix line ends; every other value types CR LF.
    setEolMode(end == editor::LineEnd::Lf ? EolUnix : EolWindows);
}

Result TSourceEditor::saveFile()
{
    // An empty backup extension falls back to ".bak".
    if (m_backupExt.isEmpty())
        m_backupExt = QStringLiteral(".bak");
    const QByteArray doc = documentBytes();
    // endRuleSuffix gives bytes that the line-end rule appends. They are written with the file
    // and, only after the write succeeds, appended to the page as well, so the page matches the
    // file.
    const QByteArray suffix = editor::endRuleSuffix(doc, m_lineEnd);
    // fileBytesForSave may report a different encoding in used; the page adopts it only once the
    // write has succeeded.
    kit::TextEncoding used = m_encoding;
    const QByteArray bytes = editor::fileBytesForSave(doc + suffix, m_encoding, &used, m_lineEnd);
    // When the write fails the page is left as it was: no suffix, no new stamp, and it is still
    // modified.
    if (Result r = editor::saveWithBackups(m_fileName, bytes, m_makeBackup, m_backupExt); !r)
        return r;
    if (!suffix.isEmpty()) {
        const bool ro = isReadOnly();
        setReadOnly(false);
        SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(suffix.size()), suffix.constData());
        setReadOnly(ro);
    }
    m_encoding = used;
    storeFileStamp();
    setModified(false);
    return Result::success();
}

// Writes a copy to another path: no backups and no suffix, and the stamp and modified flag are
// left alone; only the encoding used is adopted.
Result TSourceEditor::saveToFile(const QString& path)
{
    kit::TextEncoding used = m_encoding;
    const QByteArray bytes = editor::fileBytesForSave(documentBytes(), m_encoding, &used, m_lineEnd);
    if (Result r = kit::writeFileAtomically(path, bytes); !r)
        return r;
    m_encoding = used;
    return Result::success();
}

// ---------------------------------------------------------------- appearance

void TSourceEditor::setTextColors(const QColor& text, const QColor& back)
{
    m_textFore = text;
    m_textBack = back;
    applyTextColors();
}

void TSourceEditor::applyTextColors()
{
    // The dark scheme carries the given colours over to a dark page.
    const QColor fore = m_dark ? PascalLexer::toColor(qint32(editor::darkForeground(bgrOf(m_textFore)))) : m_textFore;
    const QColor back = m_dark ? PascalLexer::toColor(qint32(editor::darkBackground(bgrOf(m_textBack)))) : m_textBack;
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, fore);
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, back);
    // Without a highlighter, the component's paper and colour setters carry the colours to every
    // style.
    if (!lexer()) {
        setPaper(back);
        setColor(fore);
        return;
    }
    // With a highlighter the styles keep their text colours; the page colour follows the editor.
    for (int s = 0; s <= STYLE_MAX; ++s)
        if (s < STYLE_DEFAULT || s > STYLE_LASTPREDEFINED)
            SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(s), back);
}

void TSourceEditor::setErrorLineColor(const QColor& c)
{
    // The same colour again causes no repaint.
    if (c == m_errorLineColor)
        return;
    m_errorLineColor = c;
    setMarkerBackgroundColor(c, kErrorLineMarker);
    viewport()->update();
}

void TSourceEditor::setErrorTextColor(const QColor& c)
{
    if (c == m_errorTextColor)
        return;
    m_errorTextColor = c;
    setIndicatorForegroundColor(c, kErrorTextIndicator);
    viewport()->update();
}

void TSourceEditor::setHighlighter(QsciLexer* lex)
{
    // The lexer's word characters replace the current set only when the lexer supplies some.
    setLexer(lex);
    if (lex && lex->wordCharacters())
        SendScintilla(SCI_SETWORDCHARS, lex->wordCharacters());
    // The dark flag reaches the Pascal lexer before the colours are applied, so its looks and the
    // page colours agree.
    if (auto* pascal = qobject_cast<PascalLexer*>(lex))
        pascal->setDarkScheme(m_dark);
    // The Pascal highlighter sets the fold levels.
    enableFolding(qobject_cast<PascalLexer*>(lex) != nullptr);
    // The page backgrounds are laid again over the styles of the newly attached lexer.
    applyTextColors();
}

void TSourceEditor::setIdentifierChars(const QString& chars)
{
    m_identifierChars = chars;
    // m_wordChar is the test wordAtIndex uses whenever explicit identifier characters are set or
    // the lexer gives none.
    m_wordChar = editor::wordCharTest(chars);
    if (chars.isEmpty())
        SendScintilla(SCI_SETWORDCHARS, "$_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    else
        SendScintilla(SCI_SETWORDCHARS, chars.toLatin1().constData());
}

void TSourceEditor::setSpecialLine(int line)
{
    // There is only one special line at a time. The 1-based line is stored even when it lies out
    // of range, and the marker is added only for an existing line.
    markerDeleteAll(kSpecialMarker);
    m_specialLine = line;
    if (line >= 1 && line <= lines())
        markerAdd(line - 1, kSpecialMarker);
}

// ---------------------------------------------------------------- caret and words

void TSourceEditor::lineIndexAt(long position, int* line0, int* index) const
{
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // The offset is clamped at zero. The bytes from the line start up to position are counted as
    // code points; for example, on the line "é=1", start + 3 lies before "1" and gives index 2.
    const long length = std::max(0L, position - start);
    // The range pointer comes back as the message's integer result.
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    *line0 = int(line);
    *index = text ? int(kit::codePointCount(QByteArrayView(text, length))) : 0;
}

void TSourceEditor::caretLineIndex(int* line0, int* index) const
{
    lineIndexAt(SendScintilla(SCI_GETCURRENTPOS), line0, index);
}

int TSourceEditor::caretLine() const
{
    // Returns the 1-based line holding the caret.
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)))) + 1;
}

int TSourceEditor::caretColumn() const
{
    int line = 0, index = 0;
    caretLineIndex(&line, &index);
    // This is a 1-based code-point index, not a screen column, so a tab counts as one.
    return index + 1;
}

void TSourceEditor::setCaret(int line, int column)
{
    // Both inputs are 1-based. The line is clamped to the existing lines, so (0, 0) goes to the
    // start of the first line.
    const int l = std::clamp(line - 1, 0, std::max(0, lines() - 1));
    // A column past the end of the line stays on it (the component would run on into the next).
    setCursorPosition(l, std::clamp(column - 1, 0, int(lineText(l).size())));
}

QString TSourceEditor::lineText(int line0) const
{
    // text() includes the line break; CR and LF are stripped, so a CR LF line yields only its
    // text.
    QString t = text(line0);
    while (t.endsWith('\n') || t.endsWith('\r'))
        t.chop(1);
    return t;
}

void TSourceEditor::replaceLineText(int line, const QString& text)
{
    // A 1-based line out of range does nothing. The target runs from the line start to the line
    // end position, so the line break is kept.
    const int l = line - 1;
    if (l < 0 || l >= lines())
        return;
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l))));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(l))));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
}

QStringList TSourceEditor::allLines() const
{
    QStringList list;
    const int n = lines();
    for (int l = 0; l < n; ++l)
        list << lineText(l);
    // The component shows an empty last line after a final line break; it is no line of the file.
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

QString TSourceEditor::wordAtIndex(int line0, int index) const
{
    // A line out of range gives an empty word.
    if (line0 < 0 || line0 >= lines())
        return {};
    // Explicit identifier characters first, then the attached highlighter's, else the default set.
    if (!m_identifierChars.isEmpty() || !lexer() || !lexer()->wordCharacters())
        return editor::wordAt(lineText(line0), index, m_wordChar);
    return editor::wordAt(lineText(line0), index, editor::wordCharTest(QString::fromLatin1(lexer()->wordCharacters())));
}

QString TSourceEditor::wordAtCaret() const
{
    int line = 0, index = 0;
    caretLineIndex(&line, &index);
    return wordAtIndex(line, index);
}

QString TSourceEditor::wordAtTextPos(int line, int column) const
{
    // Takes a 1-based line and a 1-based screen column, where tabs are expanded as SCI_GETCOLUMN
    // counts them.
    const int l = line - 1;
    if (l < 0 || l >= lines() || column < 1)
        return {};
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(l));
    const long endColumn = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(lineEnd));
    // A column exactly at the line end is still accepted.
    if (column - 1 > endColumn)
        return {}; // beyond the end of the line
    // The screen column becomes a byte position, and lineIndexAt turns that into the code-point
    // index that wordAtIndex expects.
    const long pos = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(l), long(column - 1));
    int line0 = 0, index = 0;
    lineIndexAt(pos, &line0, &index);
    return wordAtIndex(l, index);
}

QString TSourceEditor::wordAtMouse() const
{
    // m_mousePos holds (column, line), both 1-based, as mouseMoveEvent stores them.
    return wordAtTextPos(m_mousePos.y(), m_mousePos.x());
}

// ---------------------------------------------------------------- selection mode

void TSourceEditor::setSelectionMode(SelectionMode mode)
{
    const SelectionMode old = m_selMode;
    m_selMode = mode;
    // Line mode is the component's own: moving the caret extends a selection of whole lines.
    // Leaving it needs a cancel, as the component's stream mode makes moves extend as well.
    if (mode == SelectionMode::Line) {
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_LINES));
    } else if (old == SelectionMode::Line) {
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_STREAM));
        SendScintilla(SCI_CANCEL);
    }
    scheduleStatusChange();
}

bool TSourceEditor::handleColumnModeKey(QKeyEvent* e)
{
    // Only Shift alone, in column mode, is taken; the keys below then extend a rectangle instead
    // of a stream selection.
    if (m_selMode != SelectionMode::Column || shortcutModifiers(e) != Qt::ShiftModifier)
        return false;
    unsigned int cmd = 0;
    switch (e->key()) {
    case Qt::Key_Left: cmd = SCI_CHARLEFTRECTEXTEND; break;
    case Qt::Key_Right: cmd = SCI_CHARRIGHTRECTEXTEND; break;
    case Qt::Key_Up: cmd = SCI_LINEUPRECTEXTEND; break;
    case Qt::Key_Down: cmd = SCI_LINEDOWNRECTEXTEND; break;
    case Qt::Key_Home: cmd = SCI_VCHOMERECTEXTEND; break;
    case Qt::Key_End: cmd = SCI_LINEENDRECTEXTEND; break;
    case Qt::Key_PageUp: cmd = SCI_PAGEUPRECTEXTEND; break;
    case Qt::Key_PageDown: cmd = SCI_PAGEDOWNRECTEXTEND; break;
    default: return false;
    }
    SendScintilla(cmd);
    return true;
}

QMouseEvent TSourceEditor::withColumnModifier(QMouseEvent* e) const
{
    // Column mode: a drag with the left button selects a rectangle, as Alt+drag does. The
    // component takes its rectangle modifier from Ctrl except on macOS, where it is Alt.
    return QMouseEvent(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                       e->buttons(), e->modifiers() | Qt::AltModifier | Qt::ControlModifier,
                       e->pointingDevice());
}

// ---------------------------------------------------------------- keys

Result TSourceEditor::addKeystroke(const editor::Keystroke& k)
{
    // A single-key stroke (key2 0) is refused when the component's own command set already binds
    // key | shift; chords are checked only by m_keys.add.
    if (k.key2 == 0) {
        const int qtKey = k.key | int(k.shift);
        if (standardCommands()->boundTo(qtKey))
            return Result::failure(QStringLiteral("Shortcut already exists"));
    }
    return m_keys.add(k);
}

void TSourceEditor::executeCommand(int command)
{
    // Handlers of OnProcessCommand get the first choice; if one sets handled, the built-in action
    // is skipped.
    bool handled = false;
    emit OnProcessCommand(this, command, QChar(), &handled);
    if (handled)
        return;
    using namespace editor;
    // Each marker range spans kMarkCount commands, so ecGotoMarker0 + 3 jumps to bookmark 3 and
    // ecSetMarker0 + 3 toggles it.
    if (command >= ecUserFirst) {
        emit OnProcessUserCommand(this, command, &handled);
    } else if (command >= ecGotoMarker0 && command < ecGotoMarker0 + kMarkCount) {
        gotoBookmark(command - ecGotoMarker0);
    } else if (command >= ecSetMarker0 && command < ecSetMarker0 + kMarkCount) {
        toggleBookmarkAtCaret(command - ecSetMarker0);
    } else if (command == ecNormalSelect) {
        setSelectionMode(SelectionMode::Normal);
    } else if (command == ecColumnSelect) {
        setSelectionMode(SelectionMode::Column);
    } else if (command == ecLineSelect) {
        setSelectionMode(SelectionMode::Line);
    } else if (command == ecMatchBracket) {
        moveToMatchingBrace();
    } else if (command == ecJumpToEvent) {
        emit OnJumpTo(this);
    }
    // 490, 614 and 615 do nothing here: the workspace handles them in OnProcessCommand.
}

bool TSourceEditor::handleKeystroke(QKeyEvent* e)
{
    // A lone modifier press leaves m_pendingKey untouched.
    if (isModifierKey(e->key()))
        return false;
    const int key = digitKey(e);
    const Qt::KeyboardModifiers mods = shortcutModifiers(e);
    int command = 0;
    // The pending key is cleared before the lookup, so any second key ends the chord whether or
    // not it matches.
    if (m_pendingKey != 0) {
        const int first = m_pendingKey;
        m_pendingKey = 0;
        if (m_keys.find(key, mods, first, m_pendingMods, &command) == editor::EditorKeystrokes::Match::Command) {
            executeCommand(command);
            return true;
        }
        // Not a known second key: it is handled as an ordinary key.
    }
    // A Prefix match swallows the key and remembers it with its modifiers until the next key
    // arrives.
    switch (m_keys.find(key, mods, 0, {}, &command)) {
    case editor::EditorKeystrokes::Match::Command:
        executeCommand(command);
        return true;
    case editor::EditorKeystrokes::Match::Prefix:
        m_pendingKey = key;
        m_pendingMods = mods;
        return true;
    case editor::EditorKeystrokes::Match::None:
        break;
    }
    return false;
}

bool TSourceEditor::handleTypedCharacter(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = shortcutModifiers(e);
    QChar ch;
    // Escape becomes character 27, and Ctrl+letter without Alt becomes a control code (Ctrl+A
    // gives 1, Ctrl+Z gives 26); otherwise the first printable typed character is used. The key is
    // consumed only if an OnProcessCommand handler claims it.
    if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        ch = QChar(27);
    else if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && e->key() >= Qt::Key_A
             && e->key() <= Qt::Key_Z)
        ch = QChar(e->key() - Qt::Key_A + 1);
    else if (!e->text().isEmpty() && e->text()[0].isPrint())
        ch = e->text()[0];
    if (ch.isNull())
        return false;
    bool handled = false;
    emit OnProcessCommand(this, editor::ecChar, ch, &handled);
    return handled;
}

bool TSourceEditor::smartTab()
{
    // When smart tabs are off, the page is read-only or text is selected, Tab is left to the
    // component.
    if (!m_smartTabs || isReadOnly() || hasSelectedText())
        return false;
    int line = 0, index = 0;
    caretLineIndex(&line, &index);
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    // caretCol is the caret's screen column, with tabs expanded.
    const long caretCol = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(caretPos));
    // The next word start of the nearest non-empty line above, beyond the caret's column.
    for (int above = line - 1; above >= 0; --above) {
        const QString prev = lineText(above);
        if (prev.trimmed().isEmpty())
            continue;
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(above));
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(above));
        // Only the nearest non-empty line decides: if it ends before the caret's column, or a tab
        // lands the position left of that column, no higher line is tried.
        long pos = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(above), caretCol);
        if (pos >= end || SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos)) < caretCol)
            return false;
        auto charAt = [&](long p) { return char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p))); };
        // The rest of the word under the column is skipped, then the blanks after it. For example,
        // with the caret at column 2 under "begin  x := 1;", "gin" and the two spaces are skipped,
        // the target is column 7, and 5 spaces are inserted.
        while (pos < end && charAt(pos) != ' ' && charAt(pos) != '\t')
            pos = SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(pos));
        while (pos < end && (charAt(pos) == ' ' || charAt(pos) == '\t'))
            pos = SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(pos));
        if (pos >= end || pos < start)
            return false;
        const long target = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
        if (target <= caretCol)
            return false;
        // The gap is filled with spaces only, and the caret is then moved past them by code-point
        // index.
        insert(QString(int(target - caretCol), ' '));
        setCursorPosition(line, index + int(target - caretCol));
        return true;
    }
    return false;
}

void TSourceEditor::keyPressEvent(QKeyEvent* e)
{
    // The order matters: extra carets go first, then the keystroke table, then column-mode Shift
    // keys, then the typed-character hook. Smart Tab and finally the component get the key only if
    // all of those decline it.
    if (dropExtraCarets(e)) {
        e->accept();
        return;
    }
    if (handleKeystroke(e) || handleColumnModeKey(e) || handleTypedCharacter(e)) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Tab && shortcutModifiers(e) == Qt::NoModifier && smartTab()) {
        e->accept();
        return;
    }
    QsciScintilla::keyPressEvent(e);
    // Insert switches the component's overtype mode, which the status event then reports.
    if (e->key() == Qt::Key_Insert)
        scheduleStatusChange();
}

// ---------------------------------------------------------------- mouse

int TSourceEditor::docLineAtY(int y) const
{
    const int h = textHeight(0);
    if (h <= 0 || y < 0)
        return -1;
    const long visible = firstVisibleLine() + y / h;
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
    return line < lines() ? int(line) : -1;
}

void TSourceEditor::mousePressEvent(QMouseEvent* e)
{
    // A gesture claimed by the Alt-click handlers never reaches the component.
    if (altClickPress(e))
        return;
    // In column mode, left-button presses and drags reach the component with Alt and Ctrl added.
    if (m_selMode == SelectionMode::Column && e->button() == Qt::LeftButton) {
        QMouseEvent alt = withColumnModifier(e);
        QsciScintilla::mousePressEvent(&alt);
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

void TSourceEditor::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // The column is a 0-based screen column until it is stored 1-based in m_mousePos.
    const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(p.x()), long(p.y()));
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    long column = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    if (pos == SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line))) {
        // Right of the line's end: count the columns of empty space as well.
        const long x = SendScintilla(SCI_POINTXFROMPOSITION, 0UL, pos);
        const long space = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), " ");
        // Worked case: with the pointer 25 px right of a line end and a 10 px space width, (25 +
        // 5) / 10 = 3 columns are added.
        if (space > 0 && p.x() > x)
            column += (p.x() - x + space / 2) / space;
    }
    m_mousePos = QPoint(int(column) + 1, int(line) + 1);
    if (altClickMove(e))
        return;
    if (m_selMode == SelectionMode::Column && (e->buttons() & Qt::LeftButton)) {
        QMouseEvent alt = withColumnModifier(e);
        QsciScintilla::mouseMoveEvent(&alt);
        return;
    }
    QsciScintilla::mouseMoveEvent(e);
}

void TSourceEditor::mouseReleaseEvent(QMouseEvent* e)
{
    if (altClickRelease(e))
        return;
    QsciScintilla::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    // The fold margin, right of the marks, folds; it is not part of the clickable gutter.
    int gutter = 0;
    // Margins 0 to 4 except the fold margin add up to the gutter. A click to the right of it, or
    // with a button other than the left, reports nothing.
    for (int m = 0; m < 5; ++m)
        gutter += m == kFoldMargin ? 0 : marginWidth(m);
    if (e->button() != Qt::LeftButton || p.x() >= gutter)
        return;
    const int line = docLineAtY(p.y());
    if (line < 0)
        return;
    // The bookmarks margin starts right after margin 0. Only a click inside it reports the line's
    // bookmark, otherwise -1; the lowest error number on the line is always passed.
    const int bookmarkStart = marginWidth(0);
    const bool onBookmarks = p.x() >= bookmarkStart && p.x() < bookmarkStart + marginWidth(1);
    emit OnGutterClick(this, p.x(), p.y(), line + 1, onBookmarks ? bookmarkOnLine(line + 1) : -1,
                       lowestErrorNumberOnLine(line + 1));
}

void TSourceEditor::contextMenuEvent(QContextMenuEvent* e)
{
    // A popup menu set on the page replaces the component's own menu.
    if (m_popup) {
        m_popup->exec(e->globalPos());
        e->accept();
        return;
    }
    QsciScintilla::contextMenuEvent(e);
}

void TSourceEditor::paintEvent(QPaintEvent* e)
{
    // The error glyphs are painted after the component so that they lie on top of its margins.
    QsciScintilla::paintEvent(e);
    paintErrorGlyphs();
}
