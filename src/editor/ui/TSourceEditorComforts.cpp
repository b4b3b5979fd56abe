// Comforts of TSourceEditor beyond the classic control: folding, the matching brace and block
// keyword at the caret, more carets by Alt+click, and the dark colour scheme.
#include "editor/ui/TSourceEditor.h"

#include "editor/BlockFolding.h"
#include "editor/ColorScheme.h"
#include "editor/LongLines.h"
#include "editor/TSynPasSyn.h"
#include "editor/ui/PascalLexer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kMatchWindowLines = 2000; // how far the keyword pair is looked for, each way

// Colours of the two schemes; the light ones are those of a fresh control.
const QColor kDarkMargin(0x2B, 0x2B, 0x2B);
const QColor kDarkMarginText(0xB0, 0xB0, 0xB0);
const QColor kDarkFoldLines(0xA0, 0xA0, 0xA0);
const QColor kDarkCaret(0xE0, 0xE0, 0xE0);
const QColor kLightBraceBack(0xB4, 0xD7, 0xFF);
const QColor kDarkBraceBack(0x3A, 0x5A, 0x80);
// Translucent boxes: the control takes the fill's alpha from the colour.
const QColor kLightBlockMatch(0x40, 0x80, 0xFF, 60);
const QColor kDarkBlockMatch(0x80, 0xB0, 0xFF, 70);

bool isWordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// What the scanner takes into an identifier token: word characters and "#", "$", "%".
bool isTokenChar(char c)
{
    return isWordStart(c) || (c >= '0' && c <= '9') || c == '#' || c == '$' || c == '%';
}

bool isReservedStyle(int style)
{
    return style == tkKey || style >= PascalLexer::FirstLookStyle;
}

QColor toColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toBgr(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

Qt::KeyboardModifiers modifiersOf(const QInputEvent* e)
{
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

void TSourceEditor::setupComforts()
{
    SendScintilla(SCI_SETADDITIONALSELECTIONTYPING, 1);
    SendScintilla(SCI_SETMULTIPASTE, SC_MULTIPASTE_EACH);
    SendScintilla(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW);
    setBraceMatching(SloppyBraceMatch);
    SendScintilla(SCI_INDICSETSTYLE, kBlockMatchIndicator, INDIC_STRAIGHTBOX);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, kBlockMatchIndicator, 200);
    SendScintilla(SCI_INDICSETUNDER, kBlockMatchIndicator, 1);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) {
            showCaretLine();
            updateBlockMatch();
        }
    });
    applyComfortColors();
}

// ---------------------------------------------------------------- folding

void TSourceEditor::enableFolding(bool on)
{
    if (on == m_folding)
        return;
    m_folding = on;
    if (!on)
        SendScintilla(SCI_FOLDALL, SC_FOLDACTION_EXPAND);
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle, kFoldMargin);
    applyComfortColors();
}

// A caret moved into a folded block (a jump, a search, an error mark) opens the fold.
void TSourceEditor::showCaretLine()
{
    if (!m_folding)
        return;
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
    if (!SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(line))) {
        SendScintilla(SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
        SendScintilla(SCI_SCROLLCARET);
    }
}

// ---------------------------------------------------------------- matching keywords

void TSourceEditor::updateBlockMatch()
{
    SendScintilla(SCI_SETINDICATORCURRENT, kBlockMatchIndicator);
    for (const QPair<int, int>& r : std::as_const(m_blockMatch))
        SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(r.first), long(r.second));
    m_blockMatch.clear();
    if (!qobject_cast<PascalLexer*>(lexer()) || SendScintilla(SCI_GETSELECTIONS) > 1)
        return;

    const long length = SendScintilla(SCI_GETLENGTH);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long caretLine = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(caretLine)) > editor::kLongLineLength)
        return; // left plain: no reserved words are styled there
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    const long from = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(std::max(0L, caretLine - kMatchWindowLines)));
    const long to = caretLine + kMatchWindowLines + 1 < lineCount
                        ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(caretLine + kMatchWindowLines + 1))
                        : length;
    // Only the lines around the caret are read. Asking for the whole text would move the editor's
    // gap to the end of a big file on every key (megabytes copied), and back with the next key.
    const auto* window = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    auto text = [window, from, to](long pos) { return pos >= from && pos < to ? window[pos - from] : '\0'; };
    // The word the caret is in or just behind.
    long start = caret;
    while (start > from && isTokenChar(text(start - 1)))
        --start;
    while (start < caret && !isWordStart(text(start)))
        ++start;
    long end = start;
    while (end < to && isTokenChar(text(end)))
        ++end;
    auto wordAt = [&](long first, long last) {
        const QByteArrayView word(window + (first - from), last - first);
        editor::BlockWord kind = editor::blockWordOf(word);
        if (kind == editor::BlockWord::None && word.size() == 3
            && word.compare(QByteArrayView("asm"), Qt::CaseInsensitive) == 0 && (last >= length || text(last) != ':'))
            kind = editor::BlockWord::Open; // the assembler block, not the "Asm:" line
        return kind;
    };
    if (end <= start || wordAt(start, end) == editor::BlockWord::None)
        return;

    // Words in comments, strings and assembler are no block words: the styles tell. (Styling
    // reads the text without moving the gap, so `window` stays valid.)
    if (SendScintilla(SCI_GETENDSTYLED) < to)
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(SendScintilla(SCI_GETENDSTYLED)), to);
    auto styleAt = [this](long pos) { return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(pos))); };
    if (!isReservedStyle(styleAt(start)))
        return;

    std::vector<editor::BlockWord> kinds;
    std::vector<QPair<int, int>> spans;
    int self = -1;
    for (long p = from; p < to;) {
        if (!isWordStart(text(p)) || (p > from && isTokenChar(text(p - 1)))) {
            ++p;
            continue;
        }
        long q = p;
        while (q < to && isTokenChar(text(q)))
            ++q;
        const editor::BlockWord kind = wordAt(p, q);
        if (kind != editor::BlockWord::None && isReservedStyle(styleAt(p))) {
            if (p == start)
                self = int(kinds.size());
            kinds.push_back(kind);
            spans.push_back({int(p), int(q - p)});
        }
        p = q;
    }
    const int partner = editor::blockPartner(kinds, self);
    if (partner < 0)
        return;
    m_blockMatch = {spans[size_t(std::min(self, partner))], spans[size_t(std::max(self, partner))]};
    for (const QPair<int, int>& r : std::as_const(m_blockMatch))
        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(r.first), long(r.second));
}

// ---------------------------------------------------------------- carets

int TSourceEditor::caretCount() const
{
    return int(SendScintilla(SCI_GETSELECTIONS));
}

void TSourceEditor::addCaret(int line0, int index)
{
    const long pos = positionFromLineIndex(line0, index);
    for (int i = 0; i < caretCount(); ++i) {
        if (SendScintilla(SCI_GETSELECTIONNCARET, static_cast<unsigned long>(i)) == pos)
            return; // already a caret there
    }
    SendScintilla(SCI_ADDSELECTION, static_cast<unsigned long>(pos), pos);
}

// Alt+press is a click (another caret) or the start of a rectangular selection (Alt+drag, as
// before): which one shows only when the mouse moves or is released.
bool TSourceEditor::altClickPress(QMouseEvent* e)
{
    m_altPress.reset();
    if (e->button() != Qt::LeftButton || modifiersOf(e) != Qt::AltModifier || m_selMode == SelectionMode::Column)
        return false;
    int gutter = 0;
    for (int m = 0; m < 5; ++m)
        gutter += marginWidth(m);
    if (e->position().x() < gutter)
        return false;
    m_altPress = e->position();
    setFocus(Qt::MouseFocusReason);
    return true;
}

bool TSourceEditor::altClickMove(QMouseEvent* e)
{
    if (!m_altPress)
        return false;
    if (!(e->buttons() & Qt::LeftButton)) {
        m_altPress.reset();
        return false;
    }
    if ((e->position() - *m_altPress).manhattanLength() < QApplication::startDragDistance())
        return true;
    // A drag: the rectangle from where the button went down.
    const QPointF start = *m_altPress;
    m_altPress.reset();
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport()->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::AltModifier);
    QMouseEvent rectangle = withColumnModifier(&press);
    QsciScintilla::mousePressEvent(&rectangle);
    return false;
}

bool TSourceEditor::altClickRelease(QMouseEvent* e)
{
    if (!m_altPress || e->button() != Qt::LeftButton)
        return false;
    const QPoint p = m_altPress->toPoint();
    m_altPress.reset();
    const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(p.x()), long(p.y()));
    int line0 = 0, index = 0;
    lineIndexAt(pos, &line0, &index);
    addCaret(line0, index);
    return true;
}

bool TSourceEditor::dropExtraCarets(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape || modifiersOf(e) != Qt::NoModifier || caretCount() < 2)
        return false;
    const unsigned long main = static_cast<unsigned long>(SendScintilla(SCI_GETMAINSELECTION));
    const long caret = SendScintilla(SCI_GETSELECTIONNCARET, main);
    const long anchor = SendScintilla(SCI_GETSELECTIONNANCHOR, main);
    SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(caret), anchor);
    return true;
}

// ---------------------------------------------------------------- colour scheme

void TSourceEditor::setDarkScheme(bool on)
{
    if (auto* pascal = qobject_cast<PascalLexer*>(lexer()))
        pascal->setDarkScheme(on);
    if (on == m_dark)
        return;
    m_dark = on;
    applyTextColors();
    applyComfortColors();
    viewport()->update();
}

void TSourceEditor::applyComfortColors()
{
    const bool d = m_dark;
    for (int m = 1; m <= 2; ++m) {
        setMarginType(m, d ? SymbolMarginColor : SymbolMargin);
        if (d)
            setMarginBackgroundColor(m, kDarkMargin);
    }
    setCaretForegroundColor(d ? kDarkCaret : QColor(Qt::black));
    if (d)
        setFoldMarginColors(kDarkMargin, kDarkMargin);
    else
        resetFoldMarginColors();
    if (m_folding) {
        // Box fill and lines; the fold markers are not the control's own, so set them directly.
        for (int marker = int(SC_MARKNUM_FOLDEREND); marker <= int(SC_MARKNUM_FOLDEROPEN); ++marker) {
            SendScintilla(SCI_MARKERSETFORE, static_cast<unsigned long>(marker), d ? kDarkMargin : QColor(Qt::white));
            SendScintilla(SCI_MARKERSETBACK, static_cast<unsigned long>(marker), d ? kDarkFoldLines : QColor(Qt::black));
        }
    }
    setMatchedBraceBackgroundColor(d ? kDarkBraceBack : kLightBraceBack);
    setMatchedBraceForegroundColor(d ? kDarkCaret : QColor(Qt::black));
    setIndicatorForegroundColor(d ? kDarkBlockMatch : kLightBlockMatch, kBlockMatchIndicator);
    const quint32 special = toBgr(QColor(kSpecialLineBack));
    setMarkerBackgroundColor(toColor(d ? editor::darkBackground(special) : special), kSpecialMarker);
}
