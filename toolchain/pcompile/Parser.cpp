/*
 * Parses one program or unit from the lexer's tokens. advance keeps one token of lookahead in
 * m_tok and absorbs storage directives; accept, expect and expectIdent consume that token. syntax
 * reports an error and throws Abort, which parseProgram and parseUnit catch, so the first syntax
 * error ends the unit. parseProgram emits start-up code and the INIT calls around the main
 * compound statement, while parseUnit keeps the interface text and emits a NAME_INIT routine for a
 * start-up block. The constructor starts the lexer, so it runs before either entry point.
 */
#include "Parser.h"

namespace pc {
namespace {

// Compared after upper-casing; expectIdent refuses these words as names.
const QStringList kReserved = {
    "AND", "ARRAY", "ASM", "BEGIN", "CASE", "CONST", "DEFINE", "DIV", "DO", "DOWNTO", "ELSE", "END",
    "ENDASM", "FOR", "FUNCTION", "IF", "IMPLEMENTATION", "INTERFACE", "INTERRUPT", "MOD", "NIL", "NOT",
    "OF", "OR", "PIPE", "PROCEDURE", "PROCESS", "PROGRAM", "RECORD", "REPEAT", "SHL", "SHR", "STRING",
    "TASK", "THEN", "TO", "TYPE", "UNIT", "UNTIL", "USES", "VAR", "WHILE", "XOR"};

// Numbers are shown as written, while identifiers and symbols are quoted.
QString describe(const Token& t)
{
    switch (t.kind) {
    case Token::End:
        return QStringLiteral("end of file");
    case Token::String:
        return QStringLiteral("string constant");
    case Token::Number:
        return QStringLiteral("number ") + t.text;
    default:
        return '"' + t.text + '"';
    }
}

} // namespace

// The lexer keeps a reference to m_defines, which is declared before m_lexer and so is built first
// from the project's conditionals.
Parser::Parser(Compilation& c, Unit& unit, int file)
    : m_c(c), m_unit(unit), m_file(file),
      m_defines(QSet<QString>(c.project().conditionals.begin(), c.project().conditionals.end())),
      m_lexer(c.sources(), c.diags(), m_defines,
              [&c](const QString& name, int from) { return c.resolveInclude(name, from); })
{
    // Exactly one of XMEGA and AVR is defined, so sources can test the family with {$IFDEF}.
    m_defines.insert(c.target().xmega ? QStringLiteral("XMEGA") : QStringLiteral("AVR"));
    m_lexer.start(file);
}

bool Parser::isReserved(const Token& t) const
{
    return t.kind == Token::Ident && kReserved.contains(t.text.toUpper());
}

void Parser::advance()
{
    for (;;) {
        m_tok = m_lexer.next();
        if (m_tok.kind != Token::Directive)
            return;
        // Only the text before the first NUL character is compared as the directive's name.
        const QString name = m_tok.text.section(QChar(0), 0, 0);
        // The storage choice stays in effect over later tokens until another storage directive.
        if (name == QLatin1String("EEPROM"))
            m_varStorage = Storage::Eeprom;
        else if (name == QLatin1String("DATA") || name == QLatin1String("IDATA") || name == QLatin1String("RAM"))
            m_varStorage = Storage::Ram;
        // Other switches ({$OPTIMISE}, {$NOSHADOW}, ...) concern later stages.
    }
}

bool Parser::accept(const char* word)
{
    // Token::is matches identifiers without regard to case, so "program" also accepts PROGRAM.
    if (!m_tok.is(word))
        return false;
    advance();
    return true;
}

void Parser::syntax(const QString& expected)
{
    // The message reads, for example, "\"begin\" expected but end of file found", at the position
    // of the current token.
    m_c.error(m_tok.file, m_tok.line, m_tok.col, expected + QStringLiteral(" expected but ") + describe(m_tok) + QStringLiteral(" found"));
    throw Abort{};
}

void Parser::expect(const char* word)
{
    if (!accept(word))
        syntax('"' + QString::fromLatin1(word) + '"');
}

QString Parser::expectIdent()
{
    // Reserved words cannot serve as identifiers.
    if (m_tok.kind != Token::Ident || isReserved(m_tok))
        syntax(QStringLiteral("Identifier"));
    const QString name = m_tok.text;
    advance();
    return name;
}

SymbolRef Parser::declare(Scope& scope, const QString& name, SymKind kind, const Token& at)
{
    auto s = std::make_shared<Symbol>();
    s->name = name;
    s->kind = kind;
    s->file = at.file;
    s->line = at.line;
    s->col = at.col;
    // On a duplicate, the error is reported and the new symbol, not entered in the scope, is still
    // returned so that parsing goes on.
    if (!scope.add(s))
        m_c.error(at.file, at.line, at.col, QStringLiteral("Duplicate identifier: ") + name);
    return s;
}

void Parser::parseProgram()
{
    try {
        advance();
        expect("program");
        const Token at = m_tok;
        m_unit.name = expectIdent();
        expect(";");
        // The order is fixed: an optional define section, then uses, then declarations into the
        // interface scope.
        if (accept("define"))
            defineSection();
        if (accept("uses"))
            usesClause(m_unit.interface);
        declarations(m_unit.interface, false, nullptr);
        checkForwards(m_unit.interface);
        if (!m_tok.is("begin"))
            syntax(QStringLiteral("\"begin\""));
        // MAIN is the reset vector's target; the stack pointer is loaded from RAMEND before any
        // call.
        m_c.listing().blank();
        m_c.listing().comment(QStringLiteral("---- main program ") + m_unit.name);
        m_c.listing().label(QStringLiteral("MAIN"));
        m_c.listing().instr(QStringLiteral("LDI"), QStringLiteral("R16, LOW(RAMEND)"));
        m_c.listing().instr(QStringLiteral("OUT"), QStringLiteral("SPL, R16"));
        // Every unit with a start-up block is called in the order of the units list; hasInit must
        // already be set, so those units are parsed before the program body is reached.
        for (const auto& u : m_c.units())
            if (u->hasInit)
                m_c.listing().instr(QStringLiteral("CALL"), u->name + QStringLiteral("_INIT"));
        compoundStatement(m_unit.interface);
        // After the body, the program spins forever on a fresh label.
        const QString loop = m_c.listing().newLabel(QStringLiteral("halt"));
        m_c.listing().label(loop);
        m_c.listing().instr(QStringLiteral("RJMP"), loop);
        expect(".");
        if (m_tok.kind != Token::End)
            m_c.warning(m_tok.file, m_tok.line, m_tok.col, QStringLiteral("Text after the final \"end.\" is ignored"));
        Q_UNUSED(at);
    } catch (const Abort&) {
    }
}

void Parser::parseUnit(bool interfaceOnly)
{
    // Kept for checkForwards, which skips its check for interface-only text.
    m_interfaceOnly = interfaceOnly;
    try {
        advance();
        expect("unit");
        const Token at = m_tok;
        const QString name = expectIdent();
        // A name mismatch is reported but is not fatal, and the written name then replaces the
        // expected one.
        if (name.compare(m_unit.name, Qt::CaseInsensitive) != 0)
            m_c.error(at.file, at.line, at.col, QStringLiteral("Unit name ") + name + QStringLiteral(" does not match the file name ") + m_unit.name);
        m_unit.name = name;
        expect(";");
        const QString& text = m_c.sources().at(m_file).text;
        if (!m_tok.is("interface"))
            syntax(QStringLiteral("\"interface\""));
        const int lineOfInterface = m_tok.line;
        advance();
        if (accept("uses"))
            usesClause(m_unit.interface);
        declarations(m_unit.interface, true, nullptr);
        // Keep the interface text for the compiled unit.
        const int endLine = m_tok.line;
        QStringList lines = text.split('\n');
        m_unit.interfaceText = QStringLiteral("unit ") + m_unit.name + QStringLiteral(";\n")
            + lines.mid(lineOfInterface - 1, endLine - lineOfInterface).join('\n') + QStringLiteral("\nimplementation\nend.\n");
        expect("implementation");
        // Interface-only text stops right after the "implementation" keyword.
        if (interfaceOnly)
            return;
        if (accept("uses"))
            usesClause(m_unit.implementation);
        declarations(m_unit.implementation, false, nullptr);
        // Both scopes are checked, since interface headings get their bodies in the
        // implementation.
        checkForwards(m_unit.interface);
        checkForwards(m_unit.implementation);
        if (m_tok.is("begin")) {
            m_unit.hasInit = true;
            // The start-up block becomes the routine NAME_INIT, marked as not declared;
            // parseProgram calls it by that name.
            m_c.listing().beginFunc(m_unit.name + QStringLiteral("_INIT"), m_unit.name, m_file, false);
            compoundStatement(m_unit.implementation);
            m_c.listing().instr(QStringLiteral("RET"));
            m_c.listing().endFunc();
        } else {
            expect("end");
        }
        // The unit may be closed by "end <its name>." as well.
        if (m_tok.kind == Token::Ident && m_tok.text.compare(m_unit.name, Qt::CaseInsensitive) == 0)
            advance();
        // The unit's end, including an optional "end <name>", must be followed by ".".
        expect(".");
    } catch (const Abort&) {
    }
}

void Parser::usesClause(Scope& into)
{
    do {
        const Token at = m_tok;
        const QString name = expectIdent();
        // When requireUnit gives no unit, the name is skipped and the list continues.
        if (Unit* u = m_c.requireUnit(name, at)) {
            into.addImport(&u->interface);
            // Each unit is recorded once, without regard to case; this is the list unitText writes
            // on its |||Uses line.
            if (!m_unit.uses.contains(u->name, Qt::CaseInsensitive))
                m_unit.uses << u->name;
        }
    } while (accept(","));
    expect(";");
}

void Parser::checkForwards(const Scope& scope)
{
    if (m_interfaceOnly)
        return;
    for (const SymbolRef& s : scope.symbols()) {
        // Only routines with no body that are not external are reported, and only when declared in
        // this file or in another file of the same unit.
        if (s->routine && !s->routine->hasBody && !s->routine->isExternal && (s->file == m_file || m_c.sources().at(s->file).unitIndex == m_unit.index))
            m_c.error(s->file, s->line, s->col, QStringLiteral("Unsatisfied forward declaration: ") + s->name);
    }
}

} // namespace pc
