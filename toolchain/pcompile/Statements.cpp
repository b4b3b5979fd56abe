// Statements and expressions: checked for balance and known identifiers, translated into the
// listing (value in R16, second operand in R17).
#include "Parser.h"

#include <QRegularExpression>

namespace pc {
namespace {

// Kinds that occupy memory: they are read with LDS/LDD and written with STS/STD.
bool isStorable(SymKind k)
{
    return k == SymKind::Var || k == SymKind::Local || k == SymKind::Param || k == SymKind::VarParam;
}

// Limits how deeply statement() and factor() recurse, so deeply nested input is reported and
// aborts the compilation instead of exhausting the stack.
constexpr int kMaxNesting = 200;

} // namespace

// Counts one level of nesting. Past the limit it reports the error at the token and undoes its own
// increment, because a constructor that throws leaves no object whose destructor could undo it.
Parser::Nesting::Nesting(Parser& p, const Token& at) : m_p(p)
{
    if (++m_p.m_depth > kMaxNesting) {
        m_p.m_c.error(at.file, at.line, at.col, QStringLiteral("Statement or expression nested too deeply"));
        --m_p.m_depth;
        throw Abort{};
    }
}

// Frame-stored symbols are addressed through Y with their value as the offset (value 3 gives
// "Y+3"); every other symbol is addressed by its name.
QString Parser::operand(const SymbolRef& s) const
{
    if (s->storage == Storage::Frame)
        return QStringLiteral("Y+") + QString::number(s->value);
    return s->name;
}

// Writes a source-line record only when the line or file changes, so several statements on one
// line produce a single record.
void Parser::markSourceLine(const Token& at)
{
    if (at.line == m_lastLine && at.file == m_lastLineFile)
        return;
    m_lastLine = at.line;
    m_lastLineFile = at.file;
    m_c.listing().sourceLine(at.file, at.line, m_c.fileName(at.file), m_c.sources().lineText(at.file, at.line));
}

// An unknown name is reported and gives a null reference, which every caller must tolerate; a
// found symbol is marked used.
SymbolRef Parser::lookup(Scope& scope, const Token& at)
{
    SymbolRef s = scope.find(at.text);
    if (!s) {
        m_c.error(at.file, at.line, at.col, QStringLiteral("Unknown identifier: ") + at.text);
        return {};
    }
    s->used = true;
    return s;
}

void Parser::compoundStatement(Scope& scope)
{
    markSourceLine(m_tok);
    expect("begin");
    statementList(scope, "end");
    expect("end");
}

// A ';' just before the terminator is allowed because statement() returns at once on "end",
// "until" or "else" as an empty statement. Any other token after a statement is reported as a
// missing ';'.
void Parser::statementList(Scope& scope, const char* end1, const char* end2)
{
    for (;;) {
        statement(scope);
        if (accept(";"))
            continue;
        if (m_tok.is(end1) || (end2 && m_tok.is(end2)))
            return;
        syntax(QStringLiteral("\";\""));
    }
}

void Parser::statement(Scope& scope)
{
    const Nesting nesting(*this, m_tok);
    Listing& out = m_c.listing();
    if (m_tok.is(";") || m_tok.is("end") || m_tok.is("until") || m_tok.is("else"))
        return; // empty statement
    // Recorded before any code of the statement, so the line record points at the statement's
    // first instruction.
    markSourceLine(m_tok);
    if (m_tok.is("begin")) {
        compoundStatement(scope);
    } else if (accept("if")) {
        expression(scope);
        expect("then");
        const QString elseLabel = out.newLabel(QStringLiteral("else"));
        // Conditions leave their value in R16, and zero counts as false, so TST/BREQ skips the
        // then-branch.
        out.instr(QStringLiteral("TST"), QStringLiteral("R16"));
        out.instr(QStringLiteral("BREQ"), elseLabel);
        statement(scope);
        // With an else part, the then-branch jumps over it to endif. Without one, the else label
        // falls just after the then-branch.
        if (accept("else")) {
            const QString endLabel = out.newLabel(QStringLiteral("endif"));
            out.instr(QStringLiteral("RJMP"), endLabel);
            out.label(elseLabel);
            statement(scope);
            out.label(endLabel);
        } else {
            out.label(elseLabel);
        }
    } else if (accept("while")) {
        const QString top = out.newLabel(QStringLiteral("while"));
        const QString end = out.newLabel(QStringLiteral("wend"));
        // The condition is evaluated again at the top on every pass, and a zero result leaves
        // through the wend label.
        out.label(top);
        expression(scope);
        out.instr(QStringLiteral("TST"), QStringLiteral("R16"));
        out.instr(QStringLiteral("BREQ"), end);
        expect("do");
        // The innermost loop's exit label is kept on m_loopEnds so that Break in the body can jump
        // to it; it is removed before the loop's closing code.
        m_loopEnds.append(end);
        statement(scope);
        m_loopEnds.removeLast();
        out.instr(QStringLiteral("RJMP"), top);
        out.label(end);
    } else if (accept("repeat")) {
        const QString top = out.newLabel(QStringLiteral("repeat"));
        const QString end = out.newLabel(QStringLiteral("until"));
        out.label(top);
        m_loopEnds.append(end);
        // The body runs at least once, and the list stops at "until", which is consumed just
        // after. The loop goes back to the top while the until-condition is zero, and Break leaves
        // through the label placed after that test.
        statementList(scope, "until");
        m_loopEnds.removeLast();
        expect("until");
        expression(scope);
        out.instr(QStringLiteral("TST"), QStringLiteral("R16"));
        out.instr(QStringLiteral("BREQ"), top);
        out.label(end);
    } else if (m_tok.is("for")) {
        forStatement(scope);
    } else if (m_tok.is("case")) {
        caseStatement(scope);
    } else if (m_tok.is("asm")) {
        asmStatement();
    } else if (m_tok.kind == Token::Ident && !isReserved(m_tok)) {
        callOrAssignment(scope);
    } else {
        syntax(QStringLiteral("Statement"));
    }
}

// The start value is stored into the variable, and the limit stays pushed on the stack for the
// whole loop. For "for i := 1 to 3" the body runs with i = 1, 2 and 3. After the increment to 4,
// CP R17, R16 compares 3 with 4 and BRLO leaves the loop. The comparisons are unsigned.
void Parser::forStatement(Scope& scope)
{
    Listing& out = m_c.listing();
    expect("for");
    const Token at = m_tok;
    expectIdent();
    SymbolRef var = lookup(scope, at);
    if (var && !isStorable(var->kind))
        m_c.error(at.file, at.line, at.col, QStringLiteral("Variable expected: ") + at.text);
    expect(":=");
    expression(scope);
    // When the variable is unknown its name is used as the operand, so code is still emitted after
    // the error.
    const QString target = var ? operand(var) : at.text;
    out.instr(var && var->storage == Storage::Frame ? QStringLiteral("STD") : QStringLiteral("STS"), target + QStringLiteral(", R16"));
    // The direction is read before accept() consumes the token.
    const bool down = m_tok.is("downto");
    if (!accept("to") && !accept("downto"))
        syntax(QStringLiteral("\"to\""));
    expression(scope);
    expect("do");
    const QString top = out.newLabel(QStringLiteral("for"));
    const QString end = out.newLabel(QStringLiteral("next"));
    // Pushes the limit, which is the last value left in R16.
    out.instr(QStringLiteral("PUSH"), QStringLiteral("R16"));
    out.label(top);
    out.instr(var && var->storage == Storage::Frame ? QStringLiteral("LDD") : QStringLiteral("LDS"), QStringLiteral("R16, ") + target);
    // Pops and pushes again to read the limit without removing it from the stack.
    out.instr(QStringLiteral("POP"), QStringLiteral("R17"));
    out.instr(QStringLiteral("PUSH"), QStringLiteral("R17"));
    // Counting up, the loop leaves when the limit is lower than the variable. Counting down, it
    // leaves when the variable is lower than the limit.
    out.instr(QStringLiteral("CP"), down ? QStringLiteral("R16, R17") : QStringLiteral("R17, R16"));
    out.instr(QStringLiteral("BRLO"), end);
    m_loopEnds.append(end);
    statement(scope);
    m_loopEnds.removeLast();
    out.instr(var && var->storage == Storage::Frame ? QStringLiteral("LDD") : QStringLiteral("LDS"), QStringLiteral("R16, ") + target);
    out.instr(down ? QStringLiteral("DEC") : QStringLiteral("INC"), QStringLiteral("R16"));
    out.instr(var && var->storage == Storage::Frame ? QStringLiteral("STD") : QStringLiteral("STS"), target + QStringLiteral(", R16"));
    out.instr(QStringLiteral("RJMP"), top);
    out.label(end);
    // The next label comes before this POP, so a normal exit and a Break both take the limit off
    // the stack.
    out.instr(QStringLiteral("POP"), QStringLiteral("R17"));
}

void Parser::caseStatement(Scope& scope)
{
    Listing& out = m_c.listing();
    expect("case");
    expression(scope);
    expect("of");
    const QString end = out.newLabel(QStringLiteral("esac"));
    // The selector is held in R18 for the whole chain of comparisons, which each use CPI.
    out.instr(QStringLiteral("MOV"), QStringLiteral("R18, R16"));
    // Each label list gets a body label and a next label. A match branches to the body, no match
    // falls through to RJMP next, and the body ends with a jump to esac. Arms are separated by
    // ';', and an arm with no ';' after it ends the list.
    while (!m_tok.is("end") && !m_tok.is("else")) {
        const QString body = out.newLabel(QStringLiteral("case"));
        const QString next = out.newLabel(QStringLiteral("case"));
        do {
            const qint64 low = constExpr(scope);
            if (accept("..")) {
                const qint64 high = constExpr(scope);
                // A range takes two unsigned tests. For 3..5, a selector of 2 branches to skip, 6
                // is not below 6 and falls through to skip, and 4 reaches the body.
                const QString skip = out.newLabel(QStringLiteral("range"));
                out.instr(QStringLiteral("CPI"), QStringLiteral("R18, %1").arg(low));
                out.instr(QStringLiteral("BRLO"), skip);
                out.instr(QStringLiteral("CPI"), QStringLiteral("R18, %1").arg(high + 1));
                out.instr(QStringLiteral("BRLO"), body);
                out.label(skip);
            } else {
                out.instr(QStringLiteral("CPI"), QStringLiteral("R18, %1").arg(low));
                out.instr(QStringLiteral("BREQ"), body);
            }
        } while (accept(","));
        expect(":");
        out.instr(QStringLiteral("RJMP"), next);
        out.label(body);
        statement(scope);
        out.instr(QStringLiteral("RJMP"), end);
        out.label(next);
        if (!accept(";"))
            break;
    }
    // The else part is a whole statement list ending at "end", and it runs when no arm has jumped
    // to esac.
    if (accept("else"))
        statementList(scope, "end");
    expect("end");
    out.label(end);
}

void Parser::asmStatement()
{
    const Token at = m_tok;
    QVector<RawLine> lines;
    // A failure here is taken as already reported, so the statement is only aborted.
    if (!m_lexer.readAsmBlock(lines, at))
        throw Abort{};
    for (const RawLine& l : lines) {
        // A made-up token carries each asm line's file and line, so every raw line gets its own
        // source-line record.
        markSourceLine(Token{Token::Ident, QString(), 0, l.file, l.line, 1});
        // A line ending in ':' becomes a label, with the colon and surrounding blanks removed.
        if (l.text.endsWith(':')) {
            m_c.listing().label(l.text.chopped(1).trimmed());
            continue;
        }
        // The mnemonic is the text before the first run of whitespace, and the rest, trimmed, is
        // the operand text: "ldi r16, 5" gives "ldi" and "r16, 5".
        const QString mnemonic = l.text.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
        m_c.listing().instr(mnemonic, l.text.mid(mnemonic.size()).trimmed());
    }
    // Fetches the token after the raw block, which must be "endasm".
    advance();
    expect("endasm");
}

void Parser::callOrAssignment(Scope& scope)
{
    Listing& out = m_c.listing();
    const Token at = m_tok;
    if (at.is("Exit")) {
        advance();
        // Exit returns from the current routine at once.
        out.instr(QStringLiteral("RET"));
        return;
    }
    if (at.is("Break")) {
        advance();
        if (m_loopEnds.isEmpty())
            m_c.error(at.file, at.line, at.col, QStringLiteral("Break outside of a loop"));
        else
            out.instr(QStringLiteral("RJMP"), m_loopEnds.last());
        return;
    }
    SymbolRef first;
    // The result of a function is assigned through "Result" or through the function's own name (in
    // any case), and only inside a routine that has a result type. The value goes to R24 and the
    // routine is marked as having set its result.
    const bool isResult = m_routine && m_routine->routine->result
        && (at.is("Result") || at.text.compare(m_routine->name, Qt::CaseInsensitive) == 0);
    if (isResult) {
        advance();
        expect(":=");
        m_routine->routine->resultSet = true;
        expression(scope);
        out.instr(QStringLiteral("MOV"), QStringLiteral("R24, R16"));
        return;
    }
    if (m_tok.kind == Token::Ident) {
        SymbolRef s = scope.find(at.text);
        // A routine used as a statement is called after its arguments are pushed. Any other name
        // goes to designator() with forStore set, so no load is emitted for it.
        if (s && s->routine) {
            advance();
            s->used = true;
            arguments(scope, s);
            out.instr(QStringLiteral("CALL"), s->name);
            return;
        }
    }
    designator(scope, &first, true);
    // A bare name of a storable or constant symbol without ":=" is a syntax error. Other bare
    // designators, including unknown names, end the statement quietly.
    if (!accept(":=")) {
        if (first && (first->kind == SymKind::Const || first->kind == SymKind::LocalConst || isStorable(first->kind)))
            syntax(QStringLiteral("\":=\""));
        return;
    }
    // Assigning to a non-storable symbol is reported, but the expression is still compiled; a
    // store is only emitted when the symbol is known.
    if (first && !isStorable(first->kind))
        m_c.error(at.file, at.line, at.col, QStringLiteral("Cannot assign to ") + at.text);
    expression(scope);
    if (first)
        out.instr(first->storage == Storage::Frame ? QStringLiteral("STD") : QStringLiteral("STS"), operand(first) + QStringLiteral(", R16"));
}

// Arguments are evaluated into R16 and pushed left to right, and "()" counts as zero arguments.
// The count is checked against the declared parameters except for system routines, interrupt
// routines and processes.
void Parser::arguments(Scope& scope, const SymbolRef& callee)
{
    int count = 0;
    const Token at = m_tok;
    if (accept("(")) {
        if (!m_tok.is(")")) {
            do {
                expression(scope);
                m_c.listing().instr(QStringLiteral("PUSH"), QStringLiteral("R16"));
                ++count;
            } while (accept(","));
        }
        expect(")");
    }
    if (!callee->system && !callee->routine->isInterrupt && callee->kind != SymKind::Process
        && count != callee->routine->params.size())
        m_c.error(at.file, at.line, at.col, QStringLiteral("Wrong number of arguments for %1: %2 expected, %3 given")
                  .arg(callee->name).arg(callee->routine->params.size()).arg(count));
}

// Returns the type reached through the selectors (null after any error). A load into R16 is
// emitted only when forStore is false.
TypeRef Parser::designator(Scope& scope, SymbolRef* first, bool forStore)
{
    const Token at = m_tok;
    expectIdent();
    SymbolRef s = lookup(scope, at);
    if (first)
        *first = s;
    if (!s)
        return {};
    TypeRef t = s->type;
    if (!forStore) {
        // Constants and enum values: a ROM constant is read from program memory through Z with LPM
        // at its label times two. Every other one is loaded as the low byte of its value.
        if (s->kind == SymKind::Const || s->kind == SymKind::LocalConst || s->kind == SymKind::EnumValue) {
            if (s->storage == Storage::Rom) {
                m_c.listing().instr(QStringLiteral("LDI"), QStringLiteral("ZL, LOW(%1*2)").arg(s->name));
                m_c.listing().instr(QStringLiteral("LPM"), QStringLiteral("R16, Z"));
            } else {
                m_c.listing().instr(QStringLiteral("LDI"), QStringLiteral("R16, LOW(%1)").arg(s->value));
            }
        } else if (isStorable(s->kind)) {
            m_c.listing().instr(s->storage == Storage::Frame ? QStringLiteral("LDD") : QStringLiteral("LDS"), QStringLiteral("R16, ") + operand(s));
        } else if (s->routine) {
            m_c.listing().instr(QStringLiteral("LDI"), QStringLiteral("R16, LOW(%1)").arg(s->name));
        } else if (s->kind == SymKind::Type) {
            m_c.error(at.file, at.line, at.col, QStringLiteral("Type name not allowed here: ") + at.text);
        }
    }
    for (;;) {
        const Token sel = m_tok;
        if (accept(".")) {
            const Token fAt = m_tok;
            const QString field = expectIdent();
            if (!t || t->code != tRecord) {
                m_c.error(fAt.file, fAt.line, fAt.col, QStringLiteral("Record type expected before .") + field);
                t.reset();
                continue;
            }
            SymbolRef f;
            // The field name is compared without case, and the loop does not stop early, so with
            // duplicate names the last field wins.
            for (const SymbolRef& candidate : t->fields)
                if (candidate->name.compare(field, Qt::CaseInsensitive) == 0)
                    f = candidate;
            if (!f) {
                m_c.error(fAt.file, fAt.line, fAt.col, QStringLiteral("Unknown field: ") + field);
                t.reset();
                continue;
            }
            t = f->type;
        } else if (accept("[")) {
            do {
                expression(scope);
            } while (accept(","));
            expect("]");
            // The index expressions are compiled for their value only. Indexing an array yields
            // its element type, indexing a string yields no type, and indexing anything else is an
            // error.
            if (t && t->code == tArray)
                t = t->element;
            else if (t && t->code == tString)
                t.reset();
            else if (t) {
                m_c.error(sel.file, sel.line, sel.col, QStringLiteral("Array type expected"));
                t.reset();
            }
        } else if (accept("^")) {
            if (t && t->code == tPointer)
                t = t->element;
            else if (t) {
                m_c.error(sel.file, sel.line, sel.col, QStringLiteral("Pointer type expected"));
                t.reset();
            }
        } else {
            return t;
        }
    }
}

// Allows at most one relation. The left value is saved on the stack while the right one is
// computed, then R17 holds the right value and R16 the left before the compare.
TypeRef Parser::expression(Scope& scope)
{
    TypeRef t = simpleExpression(scope);
    static const char* const relations[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const char* rel : relations) {
        if (accept(rel)) {
            Listing& out = m_c.listing();
            out.instr(QStringLiteral("PUSH"), QStringLiteral("R16"));
            simpleExpression(scope);
            out.instr(QStringLiteral("MOV"), QStringLiteral("R17, R16"));
            out.instr(QStringLiteral("POP"), QStringLiteral("R16"));
            out.instr(QStringLiteral("CP"), QStringLiteral("R16, R17"));
            const QString yes = out.newLabel(QStringLiteral("true"));
            // LDI leaves the flags alone, so R16 is set to 1 first and the branch still sees the
            // CP result; if the relation fails, CLR makes R16 zero.
            out.instr(QStringLiteral("LDI"), QStringLiteral("R16, 1"));
            // "=" maps to BREQ and "<>" to BRNE. Relations starting with '<' use BRLO, the others
            // BRSH, so all of them compare unsigned.
            const QString branch = QString::fromLatin1(rel) == "=" ? "BREQ" : QString::fromLatin1(rel) == "<>" ? "BRNE"
                : QString::fromLatin1(rel).startsWith('<') ? "BRLO" : "BRSH";
            out.instr(branch, yes);
            out.instr(QStringLiteral("CLR"), QStringLiteral("R16"));
            out.label(yes);
            // A relation always gives a fresh default Type, whatever the operand types were.
            return std::make_shared<Type>();
        }
    }
    return t;
}

// Operators are applied left to right, and the result keeps the type of the first term. For a - b,
// the left value waits on the stack while b is computed, so SUB R16, R17 yields a - b.
TypeRef Parser::simpleExpression(Scope& scope)
{
    TypeRef t = term(scope);
    for (;;) {
        QString op;
        if (accept("+"))
            op = QStringLiteral("ADD");
        else if (accept("-"))
            op = QStringLiteral("SUB");
        else if (accept("or"))
            op = QStringLiteral("OR");
        else if (accept("xor"))
            op = QStringLiteral("EOR");
        else
            return t;
        m_c.listing().instr(QStringLiteral("PUSH"), QStringLiteral("R16"));
        term(scope);
        m_c.listing().instr(QStringLiteral("MOV"), QStringLiteral("R17, R16"));
        m_c.listing().instr(QStringLiteral("POP"), QStringLiteral("R16"));
        m_c.listing().instr(op, QStringLiteral("R16, R17"));
    }
}

// Operators with no single instruction call a SYS_ routine, with the left operand in R16 and the
// right in R17. The others are emitted as one instruction on R16 and R17.
TypeRef Parser::term(Scope& scope)
{
    TypeRef t = factor(scope);
    for (;;) {
        QString call;
        if (accept("*"))
            call = QStringLiteral("MUL");
        else if (accept("div"))
            call = QStringLiteral("SYS_DIV");
        else if (accept("mod"))
            call = QStringLiteral("SYS_MOD");
        else if (accept("and"))
            call = QStringLiteral("AND");
        else if (accept("shl"))
            call = QStringLiteral("SYS_SHL");
        else if (accept("shr"))
            call = QStringLiteral("SYS_SHR");
        else
            return t;
        m_c.listing().instr(QStringLiteral("PUSH"), QStringLiteral("R16"));
        factor(scope);
        m_c.listing().instr(QStringLiteral("MOV"), QStringLiteral("R17, R16"));
        m_c.listing().instr(QStringLiteral("POP"), QStringLiteral("R16"));
        if (call.startsWith(QLatin1String("SYS_")))
            m_c.listing().instr(QStringLiteral("CALL"), call);
        else
            m_c.listing().instr(call, QStringLiteral("R16, R17"));
    }
}

TypeRef Parser::factor(Scope& scope)
{
    const Nesting nesting(*this, m_tok);
    Listing& out = m_c.listing();
    const Token at = m_tok;
    if (at.kind == Token::Number) {
        advance();
        // The low byte always goes to R16. A second byte goes to R17 only outside -128..255, so
        // 300 gives LOW(300) and HIGH(300), while 200 gives R16 alone.
        out.instr(QStringLiteral("LDI"), QStringLiteral("R16, LOW(%1)").arg(at.number));
        if (at.number > 0xFF || at.number < -128)
            out.instr(QStringLiteral("LDI"), QStringLiteral("R17, HIGH(%1)").arg(at.number));
        return {};
    }
    if (at.kind == Token::String) {
        advance();
        // A one-character string is loaded as its character code. A longer one is stored in ROM,
        // and Z receives its label times two, the byte address LPM needs.
        if (at.text.size() == 1) {
            out.instr(QStringLiteral("LDI"), QStringLiteral("R16, %1").arg(at.text.at(0).unicode()));
        } else {
            const QString label = m_c.addRomString(at.text);
            out.instr(QStringLiteral("LDI"), QStringLiteral("ZL, LOW(%1*2)").arg(label));
            out.instr(QStringLiteral("LDI"), QStringLiteral("ZH, HIGH(%1*2)").arg(label));
        }
        return {};
    }
    if (accept("(")) {
        TypeRef t = expression(scope);
        expect(")");
        return t;
    }
    if (accept("not")) {
        factor(scope);
        // COM is the bitwise complement and NEG the two's complement of R16.
        out.instr(QStringLiteral("COM"), QStringLiteral("R16"));
        return {};
    }
    if (accept("-")) {
        factor(scope);
        out.instr(QStringLiteral("NEG"), QStringLiteral("R16"));
        return {};
    }
    if (accept("@")) {
        const QString name = m_tok.text;
        // The name is parsed with forStore set so no load is emitted; only the low byte of its
        // address reaches R16.
        designator(scope, nullptr, true);
        out.instr(QStringLiteral("LDI"), QStringLiteral("R16, LOW(%1)").arg(name));
        return {};
    }
    if (at.kind != Token::Ident || isReserved(at))
        syntax(QStringLiteral("Expression"));
    // A type name with a value in brackets converts the value.
    const int code = typeCodeForKeyword(at.text.toUpper());
    // A built-in type keyword skips the symbol lookup. Either kind of type name followed by a
    // bracketed expression changes only the type: the value is left in R16.
    SymbolRef s = code > 0 ? SymbolRef() : scope.find(at.text);
    if (code > 0 || (s && (s->kind == SymKind::Type || s->kind == SymKind::LocalType))) {
        advance();
        if (s)
            s->used = true;
        expect("(");
        expression(scope);
        expect(")");
        return s ? s->type : TypeRef();
    }
    // Only functions and system routines can give a value here, and the call returns the routine's
    // result type.
    if (s && s->routine && (s->kind == SymKind::Func || s->system)) {
        advance();
        s->used = true;
        arguments(scope, s);
        out.instr(QStringLiteral("CALL"), s->name);
        return s->routine->result;
    }
    return designator(scope, nullptr, false);
}

} // namespace pc
