/*
 * Turns source text into tokens for the parser, keeping nested include files on a stack of frames.
 * The last frame is the file being read, and get() advances its position, line and column.
 * Conditional directives push and pop a separate condition stack, and tokens lexed while it is
 * inactive are dropped. Directives the lexer does not handle reach the parser as Directive tokens
 * carrying name and argument, and readAsmBlock bypasses tokenising to gather raw assembler lines.
 */
#include "Lexer.h"

#include <QRegularExpression>

namespace pc {

// Identifiers match case-insensitively and symbols exactly; numbers, strings and other kinds never
// match.
bool Token::is(const char* word) const
{
    if (kind == Ident)
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    return kind == Symbol && text == QLatin1String(word);
}

Lexer::Lexer(SourceSet& sources, tools::DiagnosticList& diags, QSet<QString>& defines, IncludeResolver resolver)
    : m_sources(sources), m_diags(diags), m_defines(defines), m_resolver(std::move(resolver))
{
}

// Resets the frame and condition stacks for a new top-level file; m_included and the defines are
// left untouched.
void Lexer::start(int file)
{
    m_stack.clear();
    m_stack.append(Frame{file});
    m_text = &m_sources.at(file).text;
    m_conditions.clear();
}

QChar Lexer::peek(int ahead) const
{
    const Frame& f = m_stack.last();
    const int p = f.pos + ahead;
    // Past the end a null QChar is returned, which is neither space, letter nor digit, so scanning
    // loops stop there.
    return p < m_text->size() ? m_text->at(p) : QChar();
}

bool Lexer::atEof() const { return m_stack.last().pos >= m_text->size(); }

// Precondition: not at end. A '\r' moves neither line nor column, so CRLF counts as one line
// break.
QChar Lexer::get()
{
    Frame& f = m_stack.last();
    const QChar c = m_text->at(f.pos++);
    if (c == '\n') {
        ++f.line;
        f.col = 1;
    } else if (c != '\r') {
        ++f.col;
    }
    return c;
}

// The position is taken before any character is consumed, so a token made first points errors at
// its start.
Token Lexer::makeToken(Token::Kind kind) const
{
    Token t;
    t.kind = kind;
    t.file = m_stack.last().file;
    t.line = m_stack.last().line;
    t.col = m_stack.last().col;
    return t;
}

void Lexer::error(const Token& at, const QString& text)
{
    m_diags.error(m_sources.at(at.file).path, at.line, at.col, text);
}

// Returns false only when "{$" starts a directive, with the position left on the brace. True means
// end of file or the start of a real token. An unterminated comment is reported, and skipping
// stops at end of file.
bool Lexer::skipBlanksAndComments()
{
    for (;;) {
        while (!atEof() && peek().isSpace())
            get();
        if (atEof())
            return true;
        const QChar c = peek();
        if (c == '/' && peek(1) == '/') {
            while (!atEof() && peek() != '\n')
                get();
        } else if (c == '{') {
            if (peek(1) == '$')
                return false;
            const Token at = makeToken(Token::Symbol);
            while (!atEof() && peek() != '}')
                get();
            if (atEof()) {
                error(at, QStringLiteral("Unterminated comment"));
                return true;
            }
            get();
        } else if (c == '(' && peek(1) == '*') {
            const Token at = makeToken(Token::Symbol);
            get();
            get();
            while (!atEof() && !(peek() == '*' && peek(1) == ')'))
                get();
            if (atEof()) {
                error(at, QStringLiteral("Unterminated comment"));
                return true;
            }
            get();
            get();
        } else {
            return true;
        }
    }
}

Token Lexer::directive()
{
    Token t = makeToken(Token::Directive);
    get(); // {
    get(); // $
    QString body;
    while (!atEof() && peek() != '}')
        body += get();
    if (atEof())
        error(t, QStringLiteral("Unterminated comment"));
    else
        get();
    // "{$ include  'a.inc' }" gives the name INCLUDE and the argument 'a.inc'; the name is
    // upper-cased, and the argument is kept as written.
    body = body.trimmed();
    const int blank = body.indexOf(QRegularExpression(QStringLiteral("\\s")));
    t.text = (blank < 0 ? body : body.left(blank)).toUpper();
    // The argument of the directive travels in the number-less "text" after a NUL.
    t.text += QChar(0) + (blank < 0 ? QString() : body.mid(blank + 1).trimmed());
    return t;
}

bool Lexer::handleDirective(const Token& t)
{
    const QString name = t.text.section(QChar(0), 0, 0);
    const QString arg = t.text.section(QChar(0), 1);
    const QString sym = arg.section(' ', 0, 0).toUpper();
    // Conditions are tracked even in inactive code so nesting stays balanced. An IFDEF under an
    // inactive parent is inactive whatever its symbol.
    if (name == "IFDEF" || name == "IFNDEF") {
        const bool cond = m_defines.contains(sym) == (name == "IFDEF");
        m_conditions.append({active() && cond, active(), false, t});
        return true;
    }
    if (name == "ELSE") {
        if (m_conditions.isEmpty()) {
            error(t, QStringLiteral("{$ELSE} without {$IFDEF}"));
            return true;
        }
        Condition& c = m_conditions.last();
        if (c.seenElse)
            error(t, QStringLiteral("Second {$ELSE} for one {$IFDEF}"));
        c.seenElse = true;
        // Example: under an active parent, IFDEF X with X undefined starts inactive and ELSE turns
        // it active; under an inactive parent both branches stay off.
        c.active = c.parentActive && !c.active;
        return true;
    }
    if (name == "ENDIF") {
        if (m_conditions.isEmpty())
            error(t, QStringLiteral("{$ENDIF} without {$IFDEF}"));
        else
            m_conditions.removeLast();
        return true;
    }
    // Only past this point do DEFINE, UNDEF and includes take effect, so they are ignored in
    // switched-off code.
    if (!active())
        return true;
    if (name == "DEFINE") {
        m_defines.insert(sym);
        return true;
    }
    if (name == "UNDEF") {
        m_defines.remove(sym);
        return true;
    }
    if (name == "I" || name == "INCLUDE") {
        QString file = arg.trimmed();
        if (file.size() >= 2 && file.startsWith('\'') && file.endsWith('\''))
            file = file.mid(1, file.size() - 2);
        const QString path = file.isEmpty() ? QString() : m_resolver(file, m_stack.last().file);
        if (path.isEmpty()) {
            error(t, QStringLiteral("Include file not found: ") + file);
            return true;
        }
        // An include already open anywhere on the stack is refused; the same file may be included
        // again once it has been closed.
        for (const Frame& f : m_stack) {
            if (m_sources.at(f.file).path == path) {
                error(t, QStringLiteral("Recursive include: ") + file);
                return true;
            }
        }
        int index = m_sources.find(path);
        if (index < 0)
            index = m_sources.load(path, FileKind::Include, m_sources.at(m_stack.first().file).unitIndex);
        if (index < 0) {
            error(t, QStringLiteral("Include file cannot be read: ") + file);
            return true;
        }
        if (!m_included.contains(index))
            m_included.append(index);
        // Lexing continues inside the included file, and next() pops this frame when that file
        // ends.
        m_stack.append(Frame{index});
        m_text = &m_sources.at(index).text;
        return true;
    }
    return false; // storage and other directives are the parser's
}

Token Lexer::next()
{
    for (;;) {
        // The end of an include resumes the including file at its saved position. The end of the
        // main file reports any IFDEF left open and yields End, again on every later call.
        const bool plain = skipBlanksAndComments();
        if (plain && atEof()) {
            if (m_stack.size() > 1) {
                m_stack.removeLast();
                m_text = &m_sources.at(m_stack.last().file).text;
                continue;
            }
            if (!m_conditions.isEmpty()) {
                error(m_conditions.last().at, QStringLiteral("Missing {$ENDIF}"));
                m_conditions.clear();
            }
            return makeToken(Token::End);
        }
        if (!plain) {
            const Token d = directive();
            // Directives the lexer handled, and any directive in inactive code, are swallowed; the
            // rest go to the parser.
            if (handleDirective(d) || !active())
                continue;
            return d;
        }
        Token t = makeToken(Token::Symbol);
        const QChar c = get();
        if (c.isLetter() || c == '_') {
            t.kind = Token::Ident;
            t.text = c;
            while (!atEof() && (peek().isLetterOrNumber() || peek() == '_'))
                t.text += get();
        } else if (c.isDigit() || ((c == '$' || c == '%') && (peek().isLetterOrNumber()))) {
            t.kind = Token::Number;
            t.text = c;
            const int base = c == '$' ? 16 : c == '%' ? 2 : 10;
            while (!atEof() && (peek().isLetterOrNumber() || peek() == '_'))
                t.text += get();
            bool ok = false;
            const QString digits = (base == 10 ? t.text : t.text.mid(1)).remove('_');
            t.number = digits.toLongLong(&ok, base);
            if (!ok)
                error(t, QStringLiteral("Illegal number: ") + t.text);
        } else if (c == '\'' || c == '#') {
            t.kind = Token::String;
            QChar q = c;
            for (;;) {
                if (q == '#') {
                    QString digits;
                    while (!atEof() && peek().isDigit())
                        digits += get();
                    if (digits.isEmpty()) {
                        error(t, QStringLiteral("Illegal character: #"));
                        break;
                    }
                    t.text += QChar(digits.toInt() & 0xFF);
                } else {
                    bool closed = false;
                    while (!atEof() && peek() != '\n') {
                        const QChar s = get();
                        if (s == '\'') {
                            if (peek() == '\'') {
                                get();
                                t.text += s;
                                continue;
                            }
                            closed = true;
                            break;
                        }
                        t.text += s;
                    }
                    if (!closed) {
                        error(t, QStringLiteral("Unterminated string"));
                        break;
                    }
                }
                if (peek() == '\'' || peek() == '#')
                    q = get();
                else
                    break;
            }
        } else {
            t.text = c;
            const QString two = QString(c) + peek();
            static const QStringList pairs = {":=", "<=", ">=", "<>", ".."};
            if (pairs.contains(two)) {
                t.text = two;
                get();
            } else if (!QStringLiteral("+-*/=<>()[].,;:^@").contains(c)) {
                error(t, QStringLiteral("Illegal character: ") + c);
                continue;
            }
        }
        if (!active())
            continue; // switched off by a conditional
        return t;
    }
}

// Collects lines from the current position as raw text with their file and line, dropping anything
// after ';' and lines left blank. Returns false if the file ends first. On a line starting with
// endasm it stops on that word, so the next call to next() returns it as an identifier.
bool Lexer::readAsmBlock(QVector<RawLine>& lines, const Token& asmToken)
{
    // The rest of the "asm" line is assembler text too.
    for (;;) {
        Frame& f = m_stack.last();
        if (atEof()) {
            error(asmToken, QStringLiteral("endasm expected"));
            return false;
        }
        const int lineStart = f.pos;
        const int end = m_text->indexOf('\n', lineStart);
        const int lineEnd = end < 0 ? m_text->size() : end;
        const QString text = m_text->mid(lineStart, lineEnd - lineStart);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1String("endasm"), Qt::CaseInsensitive)) {
            // Continue lexing at the word itself.
            const int lead = text.indexOf(trimmed.at(0));
            while (f.pos < lineStart + lead)
                get();
            return true;
        }
        const QString noComment = text.section(';', 0, 0);
        if (!noComment.trimmed().isEmpty())
            lines.append({noComment.trimmed(), f.file, f.line});
        // Stepping with get() rather than jumping keeps the frame's line and column correct for
        // later tokens.
        while (f.pos < lineEnd)
            get();
        if (!atEof())
            get();
    }
}

} // namespace pc
