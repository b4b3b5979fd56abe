#pragma once
// Turns Pascal source into tokens. Handles the three comment forms, the include directive
// ({$I name}) with a stack of files, and conditional compilation ({$IFDEF}, {$IFNDEF}, {$ELSE},
// {$ENDIF}, {$DEFINE}, {$UNDEF}). Storage directives ({$EEPROM}, {$DATA}) are reported to the parser.
#include "ErrorReport.h"
#include "Sources.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

namespace pc {

struct Token {
    enum Kind { Ident, Number, String, Symbol, Directive, End };
    Kind kind = End;
    QString text;       // identifier as written, symbol, string contents, directive name
    qint64 number = 0;
    int file = 0;
    int line = 1;
    int col = 1;
    bool is(const char* word) const; // identifier or symbol, identifiers without regard to case
};

struct RawLine {
    QString text;
    int file = 0;
    int line = 1;
};

class Lexer {
public:
    using IncludeResolver = std::function<QString(const QString& name, int fromFile)>;

    Lexer(SourceSet& sources, tools::DiagnosticList& diags, QSet<QString>& defines, IncludeResolver resolver);

    void start(int file);
    Token next();
    // Reads assembler lines up to the line that starts with "endasm"; the lexer then continues
    // with that word. False (and an error) when the file ends first.
    bool readAsmBlock(QVector<RawLine>& lines, const Token& asmToken);
    const QVector<int>& includedFiles() const { return m_included; }

private:
    struct Frame {
        int file;
        int pos = 0;
        int line = 1;
        int col = 1;
    };
    struct Condition {
        bool active;
        bool parentActive;
        bool seenElse;
        Token at;
    };

    QChar peek(int ahead = 0) const;
    QChar get();
    bool atEof() const;
    bool skipBlanksAndComments(); // false when a directive starts at the current position
    Token directive();
    bool handleDirective(const Token& t); // true when consumed here
    bool active() const { return m_conditions.isEmpty() || m_conditions.last().active; }
    void error(const Token& at, const QString& text);
    Token makeToken(Token::Kind kind) const;

    SourceSet& m_sources;
    tools::DiagnosticList& m_diags;
    QSet<QString>& m_defines;
    IncludeResolver m_resolver;
    QVector<Frame> m_stack;
    QVector<Condition> m_conditions;
    QVector<int> m_included;
    const QString* m_text = nullptr;
};

} // namespace pc
