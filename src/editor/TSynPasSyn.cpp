/*
 * Scans one line of Pascal text at a time into tokens for the highlighter. SetLine stores the line
 * and scans its first token, each Next scans one more, and the caller reads GetTokenKind and
 * GetTokenAttribute in between. A token is dispatched on its first byte through a table that
 * MakeMethodTables builds once, except inside a comment, where m_range sends it to the comment
 * scanner. m_range is not reset between lines, which is how comments and assembler blocks go on.
 * Reserved words come from the dictionary, which also gives their look, so KeyAttri holds the
 * values of the last reserved or marked word scanned.
 */
#include "editor/TSynPasSyn.h"

#include "language/TDictionary.h"

namespace {

const QString PasExt = QStringLiteral(".PAS");

bool isWordChar(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Trailing '#', '$' and '%' become part of an identifier's token, but not of the word looked up.
bool isIdentTail(uchar c)
{
    return isWordChar(c) || c == '#' || c == '$' || c == '%';
}

bool isHexDigit(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isWhiteSpace(uchar c)
{
    // Control bytes other than 0, LF and CR, plus the space; with the line ends left out, a run of
    // blanks never takes in a break.
    return (c >= 1 && c <= 9) || c == 11 || c == 12 || (c >= 14 && c <= 32);
}

bool equalsIgnoringCase(QByteArrayView word, const char* literal)
{
    return word.compare(QByteArrayView(literal), Qt::CaseInsensitive) == 0;
}

TSynHighlighterAttributes attribute(const char* name, const char* displayName)
{
    TSynHighlighterAttributes a;
    a.Name = QString::fromLatin1(name);
    a.DisplayName = QString::fromLatin1(displayName);
    return a;
}

} // namespace

TSynPasSyn::TSynPasSyn(QObject* parent)
    : QObject(parent),
      AsmAttri(attribute("AsmAttri", "Assembler")),
      CommentAttri(attribute("CommentAttri", "Comment")),
      IdentifierAttri(attribute("IdentifierAttri", "Identifier")),
      KeyAttri(attribute("KeyAttri", "Reserved word")),
      NumberAttri(attribute("NumberAttri", "Number")),
      SpaceAttri(attribute("SpaceAttri", "Space")),
      StringAttri(attribute("StringAttri", "String")),
      SymbolAttri(attribute("SymbolAttri", "Symbol"))
{
    constexpr qint32 navy = 0x800000;
    CommentAttri.Foreground = navy;
    CommentAttri.Italic = true;
    KeyAttri.Foreground = navy;
    KeyAttri.Bold = true;
    KeyAttri.Italic = true;
    NumberAttri.Foreground = navy;
    StringAttri.Foreground = 0xFF0000;
    MakeMethodTables();
    // The first line starts outside any comment or assembler block.
    m_range = rsUnknown;
}

void TSynPasSyn::MakeMethodTables()
{
    // 0, LF and CR are tested first, so they get their own scanners; bytes the tests below do not
    // claim, such as other punctuation, are one-byte symbols, and bytes from 127 up are unknown.
    for (int c = 0; c < 256; ++c) {
        ProcTableProc proc = &TSynPasSyn::SymbolProc;
        if (c == 0)
            proc = &TSynPasSyn::NullProc;
        else if (c == 10)
            proc = &TSynPasSyn::LFProc;
        else if (c == 13)
            proc = &TSynPasSyn::CRProc;
        else if (isWhiteSpace(uchar(c)))
            proc = &TSynPasSyn::SpaceProc;
        else if (c == '#')
            proc = &TSynPasSyn::AsciiCharProc;
        else if (c == '$' || c == '%')
            proc = &TSynPasSyn::IntegerProc;
        else if (c == '\'')
            proc = &TSynPasSyn::StringProc;
        else if (c == '(')
            proc = &TSynPasSyn::RoundOpenProc;
        else if (c == '.')
            proc = &TSynPasSyn::PointProc;
        else if (c == '/')
            proc = &TSynPasSyn::SlashProc;
        else if (c >= '0' && c <= '9')
            proc = &TSynPasSyn::NumberProc;
        else if (c == ':' || c == '>')
            proc = &TSynPasSyn::ColonOrGreaterProc;
        else if (c == ';')
            proc = &TSynPasSyn::SemicolonProc;
        else if (c == '<')
            proc = &TSynPasSyn::LowerProc;
        else if (c == '@')
            proc = &TSynPasSyn::AtProc;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
            proc = &TSynPasSyn::IdentProc;
        else if (c == '{')
            proc = &TSynPasSyn::BraceOpenProc;
        else if (c == '|')
            proc = &TSynPasSyn::BarProc;
        else if (c >= 127)
            proc = &TSynPasSyn::UnknownProc;
        m_procTable[size_t(c)] = proc;
    }
}

void TSynPasSyn::SetDictionary(const TDictionary* dictionary)
{
    m_dictionary = dictionary;
    // Which words are reserved, and their colours, depend on the dictionary, so attributesChanged
    // is raised for listeners that highlight again.
    emit attributesChanged();
}

void TSynPasSyn::ApplyOptions(const TSynPasOptions& options)
{
    CommentAttri.Foreground = options.CmtColor;
    CommentAttri.Italic = options.CmtItalic;
    CommentAttri.Bold = false;
    CommentAttri.Underline = false;
    StringAttri.Foreground = options.StringColor;
    NumberAttri.Foreground = options.NumberColor;
    emit attributesChanged();
}

void TSynPasSyn::SetLine(QByteArrayView line, int lineIndex)
{
    m_line = line;
    m_lineIndex = lineIndex;
    // m_range is kept, so a comment or Asm block open at the end of the previous line goes on; the
    // first token is scanned right away and is current once SetLine returns.
    m_run = 0;
    Next();
}

void TSynPasSyn::Next()
{
    // Only the token that scans the word Asm sets this flag, so it is cleared before each token.
    m_asmStart = false;
    m_tokenPos = m_run;
    // An open comment comes first: the text stays comment until its closer, whatever byte it
    // starts with.
    switch (m_range) {
    case rsAnsi:
    case rsAnsiAsm:
        AnsiProc();
        break;
    case rsBor:
    case rsBorAsm:
        BorProc();
        break;
    default:
        (this->*m_procTable[ch(m_run)])();
    }
}

int TSynPasSyn::GetTokenKind() const
{
    // Inside an Asm block every token but comments, blanks and the line's end shows as assembler,
    // except the Asm word itself, which keeps its reserved-word look; an "Asm:" line (rsAsmLine)
    // is not affected.
    if (!m_asmStart && m_range == rsAsm && m_tokenId != tkComment && m_tokenId != tkSpace
        && m_tokenId != tkNull)
        return tkAsm;
    return m_tokenId;
}

const TSynHighlighterAttributes* TSynPasSyn::GetTokenAttribute()
{
    // Not const: for a bar line it overwrites KeyAttri, which otherwise still holds what IdentProc
    // set last.
    switch (GetTokenKind()) {
    case tkAsm:
        return &AsmAttri;
    case tkComment:
        return &CommentAttri;
    case tkIdentifier:
        return &IdentifierAttri;
    case tkKey:
    case tkMarked:
        // A "||" line is a special comment line of the language. A "||" later in a line gets the
        // same look, so that it does not depend on whichever reserved word was scanned before it.
        if ((ch(0) == '|' && ch(1) == '|') || (ch(m_tokenPos) == '|' && ch(m_tokenPos + 1) == '|')) {
            KeyAttri.Foreground = BarLineColor;
            KeyAttri.Background = ClNone;
            KeyAttri.Bold = true;
            KeyAttri.Italic = true;
            KeyAttri.Underline = false;
        }
        return &KeyAttri;
    case tkNumber:
        return &NumberAttri;
    case tkSpace:
        return &SpaceAttri;
    case tkString:
        return &StringAttri;
    case tkSymbol:
    case tkUnknown:
        return &SymbolAttri;
    default:
        return nullptr;
    }
}

// Numbers and assembler have no category here; any other category gives null.
const TSynHighlighterAttributes* TSynPasSyn::GetDefaultAttribute(TSynAttributeCategory category) const
{
    switch (category) {
    case TSynAttributeCategory::Comment:
        return &CommentAttri;
    case TSynAttributeCategory::Identifier:
        return &IdentifierAttri;
    case TSynAttributeCategory::Keyword:
        return &KeyAttri;
    case TSynAttributeCategory::String:
        return &StringAttri;
    case TSynAttributeCategory::Whitespace:
        return &SpaceAttri;
    case TSynAttributeCategory::Symbol:
        return &SymbolAttri;
    default:
        return nullptr;
    }
}

bool TSynPasSyn::IsIdentChar(uchar c)
{
    // Besides ASCII letters, digits and '_', accepts '#' to '%' and the bytes 192 to 255 except
    // 215 and 247.
    return (c >= '#' && c <= '%') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_'
        || (c >= 'a' && c <= 'z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
}

int TSynPasSyn::MarkWord(const QString& word, int line, int mode)
{
    const int previous = MarkedLine();
    m_markedWord = word;
    // `line` counts from 1 and 0 clears the mark; it is stored as -1, which the m_markedLine >= 0
    // test in IdentProc then skips.
    m_markedLine = line - 1;
    m_markMode = mode;
    // No signal when the previous value and `line` are both 0.
    if (previous != 0 || line != 0)
        emit markChanged(previous, MarkedLine());
    return previous;
}

void TSynPasSyn::runToLineEnd()
{
    while (!isLineEnd(ch(m_run)))
        ++m_run;
}

// Inside a comment that is continued from an earlier token or line.
void TSynPasSyn::continueComment(char closing)
{
    m_tokenId = tkComment;
    do {
        // The current byte is tested before any advance. After '{' the run still points at it, so
        // "{}" closes at once, while "(*)" does not close, because RoundOpenProc has already
        // passed "(*".
        if (closing == ')' ? (ch(m_run) == '*' && ch(m_run + 1) == ')') : ch(m_run) == '}') {
            m_run += closing == ')' ? 2 : 1;
            const bool inAsm = m_range == rsAnsiAsm || m_range == rsBorAsm;
            // A comment opened inside an Asm block goes back to it.
            m_range = inAsm ? rsAsm : rsUnknown;
            return;
        }
        ++m_run;
    } while (!isLineEnd(ch(m_run)));
}

void TSynPasSyn::AnsiProc()
{
    const uchar c = ch(m_run);
    if (isLineEnd(c))
        (this->*m_procTable[c])(); // end of line or line break; the range stays
    else
        continueComment(')');
}

void TSynPasSyn::BorProc()
{
    const uchar c = ch(m_run);
    if (isLineEnd(c))
        (this->*m_procTable[c])();
    else
        continueComment('}');
}

void TSynPasSyn::AsciiCharProc()
{
    m_tokenId = tkString;
    ++m_run;
    // Only decimal digits: "#13" is one string token.
    while (ch(m_run) >= '0' && ch(m_run) <= '9')
        ++m_run;
}

void TSynPasSyn::BarProc()
{
    if (ch(m_run + 1) == '|') {
        m_tokenId = tkKey;
        // The rest of the line, "||" included, is one reserved-word token; GetTokenAttribute gives
        // it the bar-line look.
        runToLineEnd();
    } else {
        m_tokenId = tkSymbol;
        ++m_run;
    }
}

void TSynPasSyn::BraceOpenProc()
{
    // The range is set before BorProc runs, so the brace itself is scanned as the start of the
    // comment.
    m_range = m_range == rsAsm ? rsBorAsm : rsBor;
    BorProc();
}

void TSynPasSyn::ColonOrGreaterProc()
{
    m_tokenId = tkSymbol;
    ++m_run;
    // ":=" and ">=" are one token each.
    if (ch(m_run) == '=')
        ++m_run;
}

void TSynPasSyn::CRProc()
{
    m_tokenId = tkSpace;
    ++m_run;
    // CR LF is one break token.
    if (ch(m_run) == 10)
        ++m_run;
}

void TSynPasSyn::IdentProc()
{
    qsizetype end = m_run;
    // The word stops before '#', '$' and '%', which are added to the token only after the lookup.
    while (isWordChar(ch(end)))
        ++end;
    const QByteArrayView word = m_line.sliced(m_run, end - m_run);

    m_tokenId = tkIdentifier;
    if (m_markedLine >= 0 && m_markedLine == m_lineIndex) {
        // A negative mode marks every identifier of the marked line; otherwise only those equal to
        // the marked word, ignoring case. Marked words skip the dictionary.
        if (m_markMode < 0) {
            m_tokenId = tkMarked;
            KeyAttri.Foreground = MarkLineColor;
        } else if (QString::compare(QLatin1StringView(word), m_markedWord, Qt::CaseInsensitive) == 0) {
            m_tokenId = tkMarked;
            KeyAttri.Foreground = MarkWordColor;
        }
        if (m_tokenId == tkMarked) {
            KeyAttri.Bold = false;
            KeyAttri.Italic = false;
            KeyAttri.Underline = true;
        }
    }
    qint32 attr = 0;
    if (m_tokenId != tkMarked && m_dictionary && m_dictionary->FindAsciiWord(word, attr, PasExt)) {
        m_tokenId = tkKey;
        // The dictionary value holds the colour in its low 24 bits, italic in bit 24 and bold in
        // bit 25.
        KeyAttri.Foreground = attr & 0xFFFFFF;
        KeyAttri.Italic = (attr & (1 << 24)) != 0;
        KeyAttri.Bold = (attr & (1 << 25)) != 0;
        KeyAttri.Underline = false;
        if (equalsIgnoringCase(word, "Asm")) {
            m_asmStart = true;
            // m_tokenPos + 3 is the byte right after "Asm": a colon there makes only this line
            // assembler, otherwise the block runs until EndAsm or End_Asm.
            m_range = ch(m_tokenPos + 3) == ':' ? rsAsmLine : rsAsm;
        } else if (equalsIgnoringCase(word, "EndAsm") || equalsIgnoringCase(word, "End_Asm")) {
            m_range = rsUnknown;
        }
    }
    m_run = end;
    while (isIdentTail(ch(m_run)))
        ++m_run;
}

void TSynPasSyn::IntegerProc()
{
    m_tokenId = tkNumber;
    ++m_run;
    // "$FF" and "%1010" are both scanned as hex digits.
    while (isHexDigit(ch(m_run)))
        ++m_run;
}

void TSynPasSyn::LFProc()
{
    m_tokenId = tkSpace;
    ++m_run;
}

void TSynPasSyn::LowerProc()
{
    m_tokenId = tkSymbol;
    ++m_run;
    // "<=" and "<>" are one token each.
    if (ch(m_run) == '=' || ch(m_run) == '>')
        ++m_run;
}

void TSynPasSyn::NullProc()
{
    // m_run does not move.
    m_tokenId = tkNull;
}

void TSynPasSyn::NumberProc()
{
    m_tokenId = tkNumber;
    ++m_run;
    for (;;) {
        const uchar c = ch(m_run);
        if (c == '.') {
            // Stops before "..", so "1..10" scans as the number 1, then PointProc's "..", then the
            // number 10.
            if (ch(m_run + 1) == '.')
                break; // a range: number ".." number
        } else if (!(c >= '0' && c <= '9') && c != 'E' && c != 'e') {
            break;
        }
        ++m_run;
    }
}

void TSynPasSyn::PointProc()
{
    m_tokenId = tkSymbol;
    ++m_run;
    // ".)" and ".." are one token each.
    if (ch(m_run) == ')' || ch(m_run) == '.')
        ++m_run;
}

void TSynPasSyn::RoundOpenProc()
{
    ++m_run;
    if (ch(m_run) == '*') {
        ++m_run;
        m_tokenId = tkComment;
        m_range = m_range == rsAsm ? rsAnsiAsm : rsAnsi;
        // With the line ending right after "(*", the token is just those two bytes and the comment
        // goes on in the next line.
        if (!isLineEnd(ch(m_run)))
            continueComment(')');
    } else {
        m_tokenId = tkSymbol;
        // "(." is one symbol token.
        if (ch(m_run) == '.')
            ++m_run;
    }
}

void TSynPasSyn::SemicolonProc()
{
    // In assembler a semicolon starts a comment that runs to the end of the line.
    if (m_range == rsAsm || m_range == rsAsmLine) {
        // An assembler comment runs to the end of the line; it also ends an "Asm:" line.
        m_tokenId = tkComment;
        runToLineEnd();
        if (m_range == rsAsmLine)
            m_range = rsUnknown;
    } else {
        m_tokenId = tkSymbol;
        ++m_run;
    }
}

void TSynPasSyn::SlashProc()
{
    if (ch(m_run + 1) == '/') {
        m_tokenId = tkComment;
        // m_range is not touched, so the next line starts in the same range as this line's token
        // did.
        runToLineEnd();
    } else {
        m_tokenId = tkSymbol;
        ++m_run;
    }
}

void TSynPasSyn::SpaceProc()
{
    m_tokenId = tkSpace;
    while (isWhiteSpace(ch(m_run)))
        ++m_run;
}

void TSynPasSyn::AtProc()
{
    m_tokenId = tkSymbol;
    ++m_run;
    // "@@" is one token.
    if (ch(m_run) == '@')
        ++m_run;
}

void TSynPasSyn::StringProc()
{
    m_tokenId = tkString;
    ++m_run;
    for (;;) {
        const uchar c = ch(m_run);
        if (isLineEnd(c))
            return; // unterminated: the string runs to the end of the line
        ++m_run;
        if (c == '\'') {
            if (ch(m_run) != '\'')
                return;
            // Example: 'it''s' scans as one string token.
            ++m_run; // "''" stands for one quote
        }
    }
}

void TSynPasSyn::SymbolProc()
{
    m_tokenId = tkSymbol;
    ++m_run;
}

void TSynPasSyn::UnknownProc()
{
    m_tokenId = tkUnknown;
    ++m_run;
}
