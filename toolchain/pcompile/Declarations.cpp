// Declaration sections, routine headings and bodies, types and constant expressions.
#include "Parser.h"

namespace pc {
namespace {

// Names accepted in the define section. Matching happens after upper-casing, so "procclock" is
// accepted as PROCCLOCK, and any other name is reported but still stored.
const QStringList kDefines = {
    "PROCCLOCK", "STACKSIZE", "FRAMESIZE", "VCC", "UART", "UART0", "UART1", "UART2", "UART3",
    "UARTC0", "UARTC1", "UARTD0", "UARTD1", "UARTE0", "UARTE1", "UARTF0", "UARTF1",
    "DMACHAN0", "DMACHAN1", "DMACHAN2", "DMACHAN3"};

// Builds a fresh, unnamed type for a simple code with its standard size, so a caller may change
// the size (as done for strings) without affecting any other type.
TypeRef simpleType(int code)
{
    auto t = std::make_shared<Type>();
    t->code = code;
    t->size = simpleTypeSize(code);
    return t;
}

// Picks the smallest type for an untyped constant, unsigned before signed at each width: 200 gives
// Byte, -1 gives Int8, 300 gives Word, -200 gives Integer, 70000 gives LongWord, and anything
// beyond 32 bits gives Int64.
TypeRef typeForValue(qint64 v)
{
    if (v >= 0 && v <= 0xFF)
        return simpleType(tByte);
    if (v >= -128 && v < 0)
        return simpleType(tInt8);
    if (v >= 0 && v <= 0xFFFF)
        return simpleType(tWord);
    if (v >= -32768 && v < 0)
        return simpleType(tInteger);
    if (v >= 0 && v <= 0xFFFFFFFFLL)
        return simpleType(tLongWord);
    if (v >= -2147483648LL && v < 0)
        return simpleType(tLongInt);
    return simpleType(tInt64);
}

} // namespace

// Reads const, type and var sections in any order and number until a token starts none of them.
// Routine headings are only taken outside a routine; inside one, procedure or function aborts the
// whole parse. Bodies are skipped for interface headings and when only the interface is being
// read.
void Parser::declarations(Scope& scope, bool inInterface, Routine* routine)
{
    for (;;) {
        if (accept("const"))
            constSection(scope, routine);
        else if (accept("type"))
            typeSection(scope, routine);
        else if (accept("var"))
            varSection(scope, routine);
        else if (!routine && (m_tok.is("procedure") || m_tok.is("function") || m_tok.is("process")
                              || m_tok.is("task") || m_tok.is("interrupt"))) {
            SymbolRef r = routineHeading(scope, inInterface);
            if (!inInterface && !m_interfaceOnly)
                routineBody(r, scope);
        } else if (routine && (m_tok.is("procedure") || m_tok.is("function"))) {
            m_c.error(m_tok.file, m_tok.line, m_tok.col, QStringLiteral("Nested routines are not supported"));
            throw Abort{};
        } else {
            return;
        }
    }
}

// Each entry is NAME = constant, evaluated in the system scope only, so project constants cannot
// appear in it. The loop ends at the first reserved word or non-identifier.
void Parser::defineSection()
{
    while (m_tok.kind == Token::Ident && !isReserved(m_tok)) {
        const Token at = m_tok;
        const QString name = expectIdent().toUpper();
        expect("=");
        const qint64 v = constExpr(m_c.systemScope());
        if (!kDefines.contains(name))
            m_c.error(at.file, at.line, at.col, QStringLiteral("Unknown define: ") + at.text);
        m_c.defines.insert(name, v);
        expect(";");
    }
}

// Typed constants and string constants go to ROM and are appended to romConstants in declaration
// order. Other untyped constants keep their value as an immediate.
void Parser::constSection(Scope& scope, Routine* routine)
{
    do {
        const Token at = m_tok;
        const QString name = expectIdent();
        SymbolRef s = declare(scope, name, routine ? SymKind::LocalConst : SymKind::Const, at);
        if (accept(":")) {
            const Token typeAt = m_tok;
            s->type = parseType(scope, QString());
            expect("=");
            s->romData = typedConstant(scope, s->type);
            s->storage = Storage::Rom;
            Q_UNUSED(typeAt);
        } else {
            expect("=");
            QString text;
            TypeRef type;
            // constExpr may hand back the expression's own type and string text; without a type,
            // the value decides it through typeForValue.
            s->value = constExpr(scope, &type, &text);
            s->type = type ? type : typeForValue(s->value);
            s->storage = Storage::Imm;
            if (s->type->code == tString) {
                s->storage = Storage::Rom;
                s->type->size = int(text.size()) + 1;
                // Strings are stored length-prefixed: 'abc' becomes the bytes 3, 'a', 'b', 'c'
                // with a size of 4.
                s->romData = char(text.size()) + text.toLatin1();
            }
        }
        if (s->storage == Storage::Rom)
            m_c.romConstants.append(s);
        if (routine)
            routine->locals.append(s);
        expect(";");
    } while (m_tok.kind == Token::Ident && !isReserved(m_tok));
}

void Parser::typeSection(Scope& scope, Routine* routine)
{
    do {
        const Token at = m_tok;
        const QString name = expectIdent();
        SymbolRef s = declare(scope, name, routine ? SymKind::LocalType : SymKind::Type, at);
        expect("=");
        TypeRef t = parseType(scope, name);
        // parseType is given the name being declared. When the result already bears that name it
        // is used directly; otherwise a renamed copy is made, so the original type keeps its own
        // name.
        if (t->name.isEmpty() || t->name != name) {
            // A new name for an existing type is a type of its own.
            auto copy = std::make_shared<Type>(*t);
            copy->name = name;
            t = copy;
        }
        s->type = t;
        if (t->code == tEnum)
            m_c.enumTypes.append({at.file, s});
        if (routine)
            routine->locals.append(s);
        expect(";");
    } while (m_tok.kind == Token::Ident && !isReserved(m_tok));
}

// Names listed together share one type object and are placed in turn. Locals of a process
// (m_routine is the routine whose body is being parsed) get static RAM, and other locals get
// consecutive frame offsets. Globals go to EEPROM or RAM according to the current m_varStorage.
void Parser::varSection(Scope& scope, Routine* routine)
{
    do {
        QList<SymbolRef> group;
        do {
            const Token at = m_tok;
            const QString name = expectIdent();
            group.append(declare(scope, name, routine ? SymKind::Local : SymKind::Var, at));
        } while (accept(","));
        expect(":");
        TypeRef t = parseType(scope, QString());
        for (const SymbolRef& s : group) {
            s->type = t;
            if (routine && m_routine && m_routine->kind == SymKind::Process) {
                s->storage = Storage::Ram;
                s->value = m_c.allocRam(t->size);
            } else if (routine) {
                s->storage = Storage::Frame;
                // Example: "a, b: Word; c: Byte" in a routine with frame size 0 gives offsets 0, 2
                // and 4, leaving frameSize 5.
                s->value = routine->frameSize;
                routine->frameSize += t->size;
            } else if (m_varStorage == Storage::Eeprom) {
                s->storage = Storage::Eeprom;
                s->value = m_c.allocEeprom(t->size);
            } else {
                s->storage = Storage::Ram;
                s->value = m_c.allocRam(t->size);
            }
            if (routine)
                routine->locals.append(s);
        }
        expect(";");
    } while (m_tok.kind == Token::Ident && !isReserved(m_tok));
}

// Returns either a new routine symbol or the earlier forward or interface one this heading
// completes. "task" is treated as a process, and "interrupt" as a procedure flagged as an
// interrupt.
SymbolRef Parser::routineHeading(Scope& scope, bool inInterface)
{
    const Token kw = m_tok;
    const QString keyword = m_tok.text.toLower();
    advance();
    const Token at = m_tok;
    const QString name = expectIdent();
    SymKind kind = SymKind::Proc;
    if (kw.is("function"))
        kind = SymKind::Func;
    else if (kw.is("process") || kw.is("task"))
        kind = SymKind::Process;

    // A body for a heading given earlier (interface or forward) completes that routine.
    SymbolRef s = scope.find(name);
    // Only a bodiless routine found in the current scope, or the one this unit's interface
    // exports, is completed. A heading inside the interface never completes, and any other match
    // goes through declare as a new name.
    const bool completes = s && s->routine && !s->routine->hasBody && !inInterface
        && (scope.findLocal(name) || m_unit.interface.findLocal(name) == s);
    if (!completes) {
        s = declare(scope, name, kind, at);
        s->routine = std::make_shared<Routine>();
        s->exported = inInterface;
        s->routine->isInterrupt = kw.is("interrupt");
        s->routine->isExternal = m_interfaceOnly;
        s->type = simpleType(kind == SymKind::Func ? tFunction : kind == SymKind::Process ? tProcess : tProcedure);
    }
    Routine& r = *s->routine;
    Scope paramScope;
    QString params;
    // A process takes no parameter list. Its parenthesised part gives stack and frame sizes, which
    // here only go into the header text, e.g. "(64, 16 : eeprom)".
    if (kind == SymKind::Process && accept("(")) {
        // Stack and frame sizes, optionally followed by the memory they live in.
        const qint64 stack = constExpr(scope);
        expect(",");
        const qint64 frame = constExpr(scope);
        QString mem;
        if (accept(":"))
            mem = expectIdent();
        expect(")");
        params = QStringLiteral("(%1, %2%3)").arg(stack).arg(frame).arg(mem.isEmpty() ? QString() : QStringLiteral(" : ") + mem);
    } else if (m_tok.is("(")) {
        // A completing heading that repeats its parameters replaces the earlier list and restarts
        // frame offsets from zero.
        if (completes) {
            r.params.clear();
            r.frameSize = 0;
        }
        params = parameters(r, paramScope);
    }
    QString result;
    // When completing, the result type may be left out. It is read only if a colon follows;
    // otherwise the earlier result stays.
    if (kind == SymKind::Func && (!completes || m_tok.is(":"))) {
        expect(":");
        const Token tAt = m_tok;
        r.result = typeByName(scope, tAt);
        result = QStringLiteral(": ") + tAt.text;
    }
    expect(";");
    // The header text from the first heading is kept. The keyword is capitalised, giving e.g.
    // "Function Sum(a, b: Word): LongWord;".
    if (!completes || r.header.isEmpty()) {
        QString word = keyword;
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
        r.header = word + ' ' + name + params + result + ';';
    }
    // An interrupt handler must match a name in the target's interrupt list, case-insensitively.
    // It is marked used whether or not anything calls it.
    if (r.isInterrupt) {
        if (!m_c.target().interrupts.contains(name, Qt::CaseInsensitive))
            m_c.error(at.file, at.line, at.col, QStringLiteral("Unknown interrupt: ") + name);
        s->used = true;
    }
    return s;
}

// Appends each parameter to r.params with a frame offset. A var parameter takes 2 bytes and a
// value parameter the size of its type, so (a, b: Byte; var c: Word) gives offsets 0, 1 and 2 and
// frameSize 4. A leading const is accepted and ignored, only a type name may follow the colon, and
// the returned text is the list as written for the header.
QString Parser::parameters(Routine& r, Scope& scope)
{
    QStringList groups;
    expect("(");
    do {
        const bool byRef = accept("var");
        accept("const");
        QList<SymbolRef> group;
        do {
            const Token at = m_tok;
            group.append(declare(scope, expectIdent(), byRef ? SymKind::VarParam : SymKind::Param, at));
        } while (accept(","));
        expect(":");
        if (m_tok.kind != Token::Ident || isReserved(m_tok))
            syntax(QStringLiteral("Type name"));
        const Token tAt = m_tok;
        TypeRef t = typeByName(scope, tAt);
        for (const SymbolRef& p : group) {
            p->type = t;
            p->storage = Storage::Frame;
            p->value = r.frameSize;
            r.frameSize += byRef ? 2 : t->size;
            r.params.append(p);
        }
        QStringList names;
        for (const SymbolRef& p : group)
            names << p->name;
        groups << (byRef ? QStringLiteral("var ") : QString()) + names.join(QStringLiteral(", ")) + QStringLiteral(": ") + tAt.text;
    } while (accept(";"));
    expect(")");
    return '(' + groups.join(QStringLiteral("; ")) + ')';
}

// Parameters and, for functions, an implicit Result symbol go into a scope nested in outer,
// followed by locals and the begin block. A duplicate body is reported without stopping the parse.
void Parser::routineBody(const SymbolRef& s, Scope& outer)
{
    Routine& r = *s->routine;
    if (r.hasBody) {
        m_c.error(s->file, s->line, s->col, QStringLiteral("Duplicate identifier: ") + s->name);
    }
    r.hasBody = true;
    Scope local(&outer);
    for (const SymbolRef& p : r.params)
        local.add(p);
    SymbolRef resultSym;
    if (r.result) {
        resultSym = std::make_shared<Symbol>();
        resultSym->name = QStringLiteral("Result");
        resultSym->kind = SymKind::Local;
        resultSym->type = r.result;
        resultSym->storage = Storage::Frame;
        resultSym->used = true;
        local.add(resultSym);
    }
    // m_routine tells varSection which routine's locals are being declared; it is reset once the
    // body is done.
    m_routine = s;
    declarations(local, false, &r);
    if (!m_tok.is("begin"))
        syntax(QStringLiteral("\"begin\""));
    r.bodyLine = m_tok.line;
    m_c.listing().beginFunc(s->name, m_unit.name, s->file);
    compoundStatement(local);
    // A final RETI or RET is emitted after the block. The code range is read from the listing
    // entry that endFunc just closed, so these reads must come after endFunc.
    m_c.listing().instr(r.isInterrupt ? QStringLiteral("RETI") : QStringLiteral("RET"));
    m_c.listing().endFunc();
    r.codeStart = m_c.listing().funcs().last().start;
    r.codeEnd = m_c.listing().funcs().last().end;
    expect(";");
    // The warning relies on resultSet being raised while the body's statements are parsed.
    if (r.result && !r.resultSet)
        m_c.warning(s->file, s->line, s->col, QStringLiteral("Result of function ") + s->name + QStringLiteral(" is never set"));
    m_routine.reset();
}

// The token is consumed before lookup. Structured keywords (array, record, enum, pipe, file) fall
// through to a symbol lookup, and other keyword codes give a fresh simple type, with a bare String
// sized 33 bytes. An unknown name is reported and Byte is returned so parsing can go on.
TypeRef Parser::typeByName(Scope& scope, Token at)
{
    if (at.kind != Token::Ident)
        syntax(QStringLiteral("Type name"));
    advance();
    const int code = typeCodeForKeyword(at.text.toUpper());
    if (code > 0 && code != tArray && code != tRecord && code != tEnum && code != tPipe && code != tFile) {
        TypeRef t = simpleType(code);
        if (code == tString)
            t->size = 33;
        return t;
    }
    SymbolRef s = scope.find(at.text);
    if (!s || (s->kind != SymKind::Type && s->kind != SymKind::LocalType)) {
        m_c.error(at.file, at.line, at.col, QStringLiteral("Unknown type: ") + at.text);
        return simpleType(tByte);
    }
    s->used = true;
    return s->type;
}

} // namespace pc
