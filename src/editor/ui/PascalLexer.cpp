#include "editor/ui/PascalLexer.h"

#include "editor/BlockFolding.h"
#include "editor/ColorScheme.h"
#include "editor/LongLines.h"
#include "editor/TSynPasSyn.h"
#include "language/TDictionary.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace {

constexpr int MaxStyle = 255;
constexpr int IndicatorValueForeground = 1; // SC_INDICFLAG_VALUEFORE

bool isRange(int value)
{
    return (value >= rsAnsi && value <= rsBorAsm) || value == rsUnknown;
}

bool isAsmWord(QByteArrayView word)
{
    return word.size() == 3 && word.compare(QByteArrayView("asm"), Qt::CaseInsensitive) == 0;
}

} // namespace

PascalLexer::PascalLexer(TSynPasSyn* scanner, QObject* parent)
    : QsciLexerCustom(parent), m_scanner(scanner)
{
    m_font = QFont(QStringLiteral("Courier New"), 10);
    m_font.setStyleHint(QFont::TypeWriter);
    setDefaultColor(Qt::black);
    connect(m_scanner, &TSynPasSyn::attributesChanged, this, &PascalLexer::rebuildLooks);
    connect(m_scanner, &TSynPasSyn::markChanged, this, &PascalLexer::markMoved);
    rebuildLooks();
}

QString PascalLexer::description(int style) const
{
    static const char* const names[] = {"Assembler", "Comment", "Identifier", "Reserved word", "",
                                        "Number",    "Space",   "String",     "Symbol",        "",
                                        "Other character"};
    if (style >= 0 && style <= 10)
        return QString::fromLatin1(names[style]);
    if (style == QsciScintillaBase::STYLE_DEFAULT)
        return QStringLiteral("Default");
    const int look = style - FirstLookStyle;
    if (look >= 0 && look < int(m_looks.size()))
        return QStringLiteral("Reserved word %1").arg(look + 1);
    return {};
}

const char* PascalLexer::wordCharacters() const
{
    return "#$%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}

QColor PascalLexer::toColor(qint32 bgr)
{
    if (bgr == ClNone)
        return {};
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

long PascalLexer::send(unsigned int msg, unsigned long w, long l) const
{
    return editor()->SendScintilla(msg, w, l);
}

void PascalLexer::setEditor(QsciScintilla* ed)
{
    if (editor())
        disconnect(editor(), &QsciScintillaBase::SCN_MODIFIED, this, &PascalLexer::textModified);
    QsciLexerCustom::setEditor(ed);
    m_validEnd = 0;
    m_dirtyEnd = -1;
    if (!ed)
        return;
    connect(ed, &QsciScintillaBase::SCN_MODIFIED, this, &PascalLexer::textModified);
    send(QsciScintillaBase::SCI_INDICSETSTYLE, MarkIndicator, QsciScintillaBase::INDIC_PLAIN);
    send(QsciScintillaBase::SCI_INDICSETFLAGS, MarkIndicator, IndicatorValueForeground);
}

void PascalLexer::setEditorLook(const QFont& font, const QColor& text, const QColor& paper)
{
    m_font = font;
    setDefaultColor(text);
    m_paper = paper;
    rebuildLooks();
}

void PascalLexer::setColor(const QColor& c, int style)
{
    if (style >= 0)
        return QsciLexerCustom::setColor(c, style);
    setDefaultColor(c);
    scheduleRebuild();
}

void PascalLexer::setFont(const QFont& f, int style)
{
    if (style >= 0)
        return QsciLexerCustom::setFont(f, style);
    m_font = f;
    scheduleRebuild();
}

void PascalLexer::setPaper(const QColor& c, int style)
{
    if (style >= 0)
        return QsciLexerCustom::setPaper(c, style);
    m_paper = c;
    scheduleRebuild();
}

void PascalLexer::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &PascalLexer::rebuildLooks, Qt::QueuedConnection);
}

PascalLexer::Look PascalLexer::lookOf(const TSynHighlighterAttributes& a) const
{
    return {a.Foreground, a.Background, a.Bold, a.Italic};
}

void PascalLexer::setDarkScheme(bool on)
{
    if (on == m_dark)
        return;
    m_dark = on;
    rebuildLooks();
}

namespace {
quint32 bgrOf(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
} // namespace

QColor PascalLexer::foregroundOf(qint32 bgr) const
{
    if (!m_dark)
        return bgr == ClNone ? defaultColor() : toColor(bgr);
    const quint32 c = bgr == ClNone ? bgrOf(defaultColor()) : quint32(bgr);
    return toColor(qint32(editor::darkForeground(c)));
}

QColor PascalLexer::backgroundOf(qint32 bgr) const
{
    if (!m_dark)
        return bgr == ClNone ? m_paper : toColor(bgr);
    const quint32 c = bgr == ClNone ? bgrOf(m_paper) : quint32(bgr);
    return toColor(qint32(editor::darkBackground(c)));
}

void PascalLexer::applyStyle(int style, const Look& look)
{
    QFont f = m_font;
    f.setBold(look.bold);
    f.setItalic(look.italic);
    QsciLexerCustom::setFont(f, style);
    QsciLexerCustom::setColor(foregroundOf(look.foreground), style);
    QsciLexerCustom::setPaper(backgroundOf(look.background), style);
}

int PascalLexer::styleOfLook(const Look& look)
{
    if (m_lastLook >= 0 && m_looks[size_t(m_lastLook)] == look)
        return FirstLookStyle + m_lastLook;
    const auto it = std::find(m_looks.begin(), m_looks.end(), look);
    if (it != m_looks.end()) {
        m_lastLook = int(it - m_looks.begin());
    } else {
        if (FirstLookStyle + int(m_looks.size()) > MaxStyle)
            return tkKey; // out of styles: the plain reserved-word look
        m_looks.push_back(look);
        m_lastLook = int(m_looks.size()) - 1;
        applyStyle(FirstLookStyle + m_lastLook, look);
    }
    return FirstLookStyle + m_lastLook;
}

void PascalLexer::rebuildLooks()
{
    m_rebuildPending = false;
    const TSynPasSyn& s = *m_scanner;
    applyStyle(QsciScintillaBase::STYLE_DEFAULT, {ClNone, ClNone, false, false});
    const TSynHighlighterAttributes* byKind[] = {&s.AsmAttri,    &s.CommentAttri, &s.IdentifierAttri,
                                                 &s.KeyAttri,    nullptr,         &s.NumberAttri,
                                                 &s.SpaceAttri,  &s.StringAttri,  &s.SymbolAttri,
                                                 nullptr,        &s.SymbolAttri};
    for (int kind = 0; kind <= tkUnknown; ++kind) {
        if (byKind[kind])
            applyStyle(kind, lookOf(*byKind[kind]));
    }
    // Every look a reserved word can take: one per colour and style of the dictionary, the "||"
    // lines and the two marks.
    m_looks.clear();
    m_lastLook = -1;
    styleOfLook({TSynPasSyn::BarLineColor, ClNone, true, true});
    styleOfLook({TSynPasSyn::MarkLineColor, ClNone, false, false});
    styleOfLook({TSynPasSyn::MarkWordColor, ClNone, false, false});
    if (const TDictionary* dict = s.Dictionary()) {
        for (qint32 attr : dict->Attributes())
            styleOfLook({attr & 0xFFFFFF, ClNone, (attr & (1 << 25)) != 0, (attr & (1 << 24)) != 0});
    }
    if (editor())
        invalidateFrom(0);
}

void PascalLexer::invalidateFrom(int position)
{
    const long endStyled = send(QsciScintillaBase::SCI_GETENDSTYLED);
    if (position >= endStyled)
        return;
    if (position == 0) {
        m_validEnd = 0;
        m_dirtyEnd = -1;
    } else {
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
        m_validEnd = std::max(m_validEnd, endStyled);
        m_dirtyEnd = std::max(m_dirtyEnd, send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
    }
    send(QsciScintillaBase::SCI_STARTSTYLING, position, 0);
    editor()->viewport()->update();
}

void PascalLexer::markMoved(int previousLine, int markedLine)
{
    if (!editor())
        return;
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    long first = -1;
    for (int line : {previousLine, markedLine}) {
        if (line >= 1 && line <= lines && (first < 0 || line - 1 < first))
            first = line - 1;
    }
    if (first < 0)
        return;
    // Only these lines change; restyling stops at the first line whose range is unchanged and
    // then skips ahead, so marking costs a few lines.
    const long last = std::max(previousLine, markedLine) - 1;
    invalidateFrom(int(send(QsciScintillaBase::SCI_POSITIONFROMLINE, first)));
    m_dirtyEnd = std::max(m_dirtyEnd, send(QsciScintillaBase::SCI_GETLINEENDPOSITION, std::min(last, lines - 1)));
}

void PascalLexer::textModified(int position, int type, const char*, int length, int, int, int, int, int,
                               int)
{
    if (type & QsciScintillaBase::SC_MOD_INSERTTEXT) {
        if (position < m_validEnd)
            m_validEnd += length;
        if (m_dirtyEnd > position)
            m_dirtyEnd += length;
        m_dirtyEnd = std::max<long>(m_dirtyEnd, position + length);
    } else if (type & QsciScintillaBase::SC_MOD_DELETETEXT) {
        auto shrink = [&](long& p) {
            if (p > position)
                p = std::max<long>(position, p - length);
        };
        shrink(m_validEnd);
        shrink(m_dirtyEnd);
        m_dirtyEnd = std::max<long>(m_dirtyEnd, position);
    }
}

void PascalLexer::paintMark(long from, long to)
{
    if (m_markRuns.empty() && !m_markPainted)
        return;
    send(QsciScintillaBase::SCI_SETINDICATORCURRENT, MarkIndicator);
    send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, from, to - from);
    for (const MarkRun& run : m_markRuns) {
        const qint32 color = m_dark ? qint32(editor::darkForeground(quint32(run.color))) : run.color;
        send(QsciScintillaBase::SCI_SETINDICATORVALUE, color | QsciScintillaBase::SC_INDICVALUEBIT);
        send(QsciScintillaBase::SCI_INDICATORFILLRANGE, run.position, run.length);
        m_markPainted = true;
    }
}

void PascalLexer::styleText(int start, int end)
{
    if (!editor() || end <= start)
        return;
    const long lineCount = send(QsciScintillaBase::SCI_GETLINECOUNT);
    const long firstLine = send(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const long lastLine = send(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1);
    const long from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    const long to = lastLine + 1 < lineCount ? send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1)
                                             : send(QsciScintillaBase::SCI_GETLENGTH);
    if (to - from <= editor::kLongLineLength) {
        styleLines(firstLine, lastLine);
        return;
    }
    // Runs of ordinary lines are scanned; each long line between them is only split into words.
    for (long line = firstLine; line <= lastLine;) {
        long longLine = line;
        while (longLine <= lastLine && send(QsciScintillaBase::SCI_LINELENGTH, longLine) <= editor::kLongLineLength)
            ++longLine;
        if (longLine > line && !styleLines(line, longLine - 1))
            return;
        if (longLine > lastLine)
            return;
        styleLongLine(longLine);
        line = longLine + 1;
    }
}

// A long line is not scanned: words take the identifier style and everything else the space
// style, in one pass over its bytes, and the range and fold depth of the line before it pass on
// unchanged. (Short runs of alternating styles also keep the editor's measuring of the line fast:
// it caches the widths of short pieces of one style.)
void PascalLexer::styleLongLine(long line)
{
    const long from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long length = send(QsciScintillaBase::SCI_LINELENGTH, line);
    m_buffer.resize(length + 1);
    editor()->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, from + length, m_buffer.data());
    m_styles.resize(length);
    const auto* text = reinterpret_cast<const unsigned char*>(m_buffer.constData());
    char* styles = m_styles.data();
    for (long i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        const bool word = c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        styles[i] = char(word ? tkIdentifier : tkSpace);
    }
    send(QsciScintillaBase::SCI_STARTSTYLING, from, 0);
    editor()->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, uintptr_t(length), styles);
    // The line's copies are not kept: the editor is about to lay the line out, which needs
    // several times its size again.
    m_buffer = QByteArray();
    m_styles = QByteArray();

    const int state = line > 0 ? int(send(QsciScintillaBase::SCI_GETLINESTATE, line - 1)) : 0;
    const long styledEnd = from + length;
    if (int(send(QsciScintillaBase::SCI_GETLINESTATE, line)) != state) {
        send(QsciScintillaBase::SCI_SETLINESTATE, line, state);
        m_validEnd = styledEnd;
    }
    m_validEnd = std::max(m_validEnd, styledEnd);
    if (m_dirtyEnd >= 0 && m_dirtyEnd <= styledEnd)
        m_dirtyEnd = -1;
    const int depth = editor::foldOfLineState(state).depth;
    setFoldLevels(line, {editor::foldLevel(depth, depth)});
}

// Scans and styles whole lines; false when it stopped early because the text after the edit was
// still styled right.
bool PascalLexer::styleLines(long firstLine, long lastLine)
{
    QsciScintilla* ed = editor();
    const long lineCount = send(QsciScintillaBase::SCI_GETLINECOUNT);
    const long from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    const long to = lastLine + 1 < lineCount ? send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1)
                                             : send(QsciScintillaBase::SCI_GETLENGTH);
    const long size = to - from;
    m_buffer.resize(size + 1);
    ed->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, to, m_buffer.data());
    m_styles.resize(size);
    char* styles = m_styles.data();
    const char* text = m_buffer.constData();

    m_markRuns.clear();
    // Kept here, not in the lexer: sending them can run this function again (see the end).
    std::vector<int> foldLevels;
    foldLevels.reserve(size_t(lastLine - firstLine + 1));

    // Past the edited text, a line that ends in its old range leaves every later line as it was
    // up to the end of what was styled before: styling stops there and skips ahead.
    const long dirtyLine = m_dirtyEnd < 0 ? -1 : send(QsciScintillaBase::SCI_LINEFROMPOSITION, m_dirtyEnd);
    const int startState = firstLine > 0 ? int(send(QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1)) : 0;
    const int range = editor::rangeOfLineState(startState);
    m_scanner->SetRange(isRange(range) ? range : rsUnknown);
    editor::FoldState fold = editor::foldOfLineState(startState);
    bool endRangeChanged = false;
    bool skipAhead = false;
    long lineStart = 0;
    long line = firstLine;
    for (; line <= lastLine && !skipAhead; ++line) {
        long lineEnd = lineStart;
        while (lineEnd < size && text[lineEnd] != '\n' && text[lineEnd] != '\r')
            ++lineEnd;
        const QByteArrayView content(text + lineStart, lineEnd - lineStart);
        long pos = lineStart;
        int minDepth = fold.depth;
        bool inComment = editor::isCommentRange(m_scanner->GetRange());
        for (m_scanner->SetLine(content, int(line)); !m_scanner->GetEol(); m_scanner->Next()) {
            const int kind = m_scanner->GetTokenKind();
            int style = kind;
            // Blocks: reserved words (also on the marked line, whose words are not looked up) and
            // comments that run over the line's end. The line that closes a comment stays in the
            // comment's fold unless a block follows on it.
            if (kind == tkKey || kind == tkMarked) {
                editor::BlockWord word = editor::blockWordOf(m_scanner->GetToken());
                if (word == editor::BlockWord::None && m_scanner->GetRange() == rsAsm
                    && isAsmWord(m_scanner->GetToken()))
                    word = editor::BlockWord::Open;
                if (word != editor::BlockWord::None) {
                    minDepth = std::min(minDepth, fold.depth);
                    fold.apply(word);
                    minDepth = std::min(minDepth, fold.depth);
                }
            } else if (kind == tkComment && inComment != editor::isCommentRange(m_scanner->GetRange())) {
                inComment = !inComment;
                if (inComment) {
                    minDepth = std::min(minDepth, fold.depth);
                    fold.open();
                } else {
                    fold.close();
                }
            }
            if (kind == tkKey || kind == tkMarked) {
                const TSynHighlighterAttributes* a = m_scanner->GetTokenAttribute();
                style = styleOfLook(lookOf(*a));
                if (a->Underline)
                    m_markRuns.push_back({from + lineStart + m_scanner->GetTokenPos(),
                                          long(m_scanner->GetToken().size()), a->Foreground & 0xFFFFFF});
            }
            const long tokenEnd = lineStart + m_scanner->GetTokenPos() + m_scanner->GetToken().size();
            std::fill(styles + pos, styles + tokenEnd, char(style));
            pos = tokenEnd;
        }
        // The line break (and anything after a NUL byte) takes the space style.
        long next = lineEnd;
        if (next < size && text[next] == '\r')
            ++next;
        if (next < size && text[next] == '\n')
            ++next;
        std::fill(styles + pos, styles + next, char(tkSpace));
        lineStart = next;

        foldLevels.push_back(editor::foldLevel(minDepth, fold.depth));
        const int newRange = editor::packLineState(m_scanner->GetRange(), fold);
        const int oldRange = int(send(QsciScintillaBase::SCI_GETLINESTATE, line));
        endRangeChanged = newRange != oldRange;
        if (endRangeChanged)
            send(QsciScintillaBase::SCI_SETLINESTATE, line, newRange);
        skipAhead = !endRangeChanged && line > dirtyLine && m_validEnd > from + lineStart;
    }
    m_linesStyled += line - firstLine;
    send(QsciScintillaBase::SCI_STARTSTYLING, from, 0);
    ed->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, uintptr_t(lineStart), styles);
    const long styledEnd = from + lineStart;
    paintMark(from, styledEnd);
    if (skipAhead) {
        send(QsciScintillaBase::SCI_STARTSTYLING, m_validEnd, 0);
        m_dirtyEnd = -1;
    } else {
        if (endRangeChanged)
            m_validEnd = styledEnd;
        m_validEnd = std::max(m_validEnd, styledEnd);
        if (m_dirtyEnd >= 0 && m_dirtyEnd <= styledEnd)
            m_dirtyEnd = -1;
    }
    // Last: a changed fold header can make the editor look for the end of its block, which styles
    // further text through this lexer again (and the one scanner with it).
    setFoldLevels(firstLine, foldLevels);
    return !skipAhead;
}

// Sets the levels without a change notification per line (which costs as much as the styling
// itself on a first pass), and does what the editor does on those notifications: a new header
// starts unfolded, and the lines of a folded header that lost its block are shown again.
void PascalLexer::setFoldLevels(long firstLine, const std::vector<int>& levels)
{
    using Sci = QsciScintillaBase;
    std::vector<std::pair<long, int>> lostFolds; // header line, its old level
    const long mask = send(Sci::SCI_GETMODEVENTMASK);
    send(Sci::SCI_SETMODEVENTMASK, mask & ~long(Sci::SC_MOD_CHANGEFOLD));
    for (size_t i = 0; i < levels.size(); ++i) {
        const long line = firstLine + long(i);
        const int old = int(send(Sci::SCI_GETFOLDLEVEL, line));
        if (old == levels[i])
            continue;
        send(Sci::SCI_SETFOLDLEVEL, line, levels[i]);
        const bool wasHeader = old & Sci::SC_FOLDLEVELHEADERFLAG;
        const bool isHeader = levels[i] & Sci::SC_FOLDLEVELHEADERFLAG;
        if (wasHeader != isHeader && !send(Sci::SCI_GETFOLDEXPANDED, line)) {
            if (isHeader)
                send(Sci::SCI_SETFOLDEXPANDED, line, 1);
            else
                lostFolds.emplace_back(line, old);
        }
    }
    send(Sci::SCI_SETMODEVENTMASK, mask);
    const long lineCount = send(Sci::SCI_GETLINECOUNT);
    for (const auto& [header, oldLevel] : lostFolds) {
        send(Sci::SCI_SETFOLDEXPANDED, header, 1);
        long last = header;
        while (last + 1 < lineCount
               && (send(Sci::SCI_GETFOLDLEVEL, last + 1) & Sci::SC_FOLDLEVELNUMBERMASK)
                      > (oldLevel & Sci::SC_FOLDLEVELNUMBERMASK))
            ++last;
        if (last > header)
            send(Sci::SCI_SHOWLINES, header + 1, last);
    }
}
