#pragma once
// Recursive-descent parser for one program or unit. Declarations are entered into the unit's
// scopes as they are read; statements are checked (balance, known identifiers) and translated
// into the listing. A syntax error ends the parsing of that unit.
#include "Compilation.h"
#include "Lexer.h"

namespace pc {

class Parser {
public:
    Parser(Compilation& c, Unit& unit, int file);

    void parseProgram();
    // With interfaceOnly the text is the interface part of a compiled unit: its routines are external.
    void parseUnit(bool interfaceOnly = false);

private:
    struct Abort {};

    // tokens
    void advance();
    bool accept(const char* word);
    void expect(const char* word);
    QString expectIdent();
    [[noreturn]] void syntax(const QString& expected);
    bool isReserved(const Token& t) const;

    // declarations (Declarations.cpp)
    void usesClause(Scope& into);
    void declarations(Scope& scope, bool inInterface, Routine* routine);
    void defineSection();
    void constSection(Scope& scope, Routine* routine);
    void typeSection(Scope& scope, Routine* routine);
    void varSection(Scope& scope, Routine* routine);
    SymbolRef routineHeading(Scope& scope, bool inInterface);
    void routineBody(const SymbolRef& routine, Scope& outer);
    QString parameters(Routine& r, Scope& scope); // answers the list as the heading shows it
    TypeRef parseType(Scope& scope, const QString& name);
    TypeRef typeByName(Scope& scope, Token at);
    qint64 constExpr(Scope& scope, TypeRef* type = nullptr, QString* text = nullptr);
    qint64 constTerm(Scope& scope, TypeRef* type, QString* text);
    qint64 constFactor(Scope& scope, TypeRef* type, QString* text);
    QByteArray typedConstant(Scope& scope, const TypeRef& type);
    SymbolRef declare(Scope& scope, const QString& name, SymKind kind, const Token& at);
    void checkForwards(const Scope& scope);

    // statements and expressions (Statements.cpp)
    void compoundStatement(Scope& scope);
    void statement(Scope& scope);
    void statementList(Scope& scope, const char* end1, const char* end2 = nullptr);
    void asmStatement();
    void caseStatement(Scope& scope);
    void forStatement(Scope& scope);
    void callOrAssignment(Scope& scope);
    TypeRef designator(Scope& scope, SymbolRef* first, bool forStore);
    TypeRef expression(Scope& scope);
    TypeRef simpleExpression(Scope& scope);
    TypeRef term(Scope& scope);
    TypeRef factor(Scope& scope);
    void arguments(Scope& scope, const SymbolRef& callee);
    void markSourceLine(const Token& at);
    SymbolRef lookup(Scope& scope, const Token& at);
    QString operand(const SymbolRef& s) const;

    Compilation& m_c;
    Unit& m_unit;
    int m_file;
    QSet<QString> m_defines;
    Lexer m_lexer;
    Token m_tok;
    Storage m_varStorage = Storage::Ram;
    SymbolRef m_routine;        // routine whose body is being parsed
    int m_lastLine = -1;
    int m_lastLineFile = -1;
    bool m_interfaceOnly = false;
    QList<QString> m_loopEnds;  // labels that "break" jumps to
    int m_depth = 0;            // nesting of statements and expressions being parsed

    // Bounds the recursion, so that a damaged source cannot exhaust the stack.
    struct Nesting {
        Nesting(Parser& p, const Token& at);
        ~Nesting() { --m_p.m_depth; }
        Parser& m_p;
    };
};

} // namespace pc
