#pragma once
// What the print engine needs of a highlighter: a scanner with a range carried from line to
// line, stepped token by token. Colours are 0x00BBGGRR values, -1 for none.

#include <QString>

namespace print {

struct TokenStyle {
    int foreground = -1;
    int background = -1;
    int style = 0; // PrintFont::Style bits
};

class TPrintHighlighter {
public:
    virtual ~TPrintHighlighter() = default;
    virtual void ResetRange() = 0;
    virtual int GetRange() const = 0;
    virtual void SetRange(int range) = 0;
    virtual void SetLine(const QString& text, int lineIndex) = 0;
    virtual bool GetEol() const = 0;
    virtual void Next() = 0;
    virtual QString GetToken() const = 0;
    virtual int GetTokenPos() const = 0;
    // False when the token has no attribute.
    virtual bool GetTokenAttribute(TokenStyle* style) const = 0;
};

} // namespace print

#include <QList>
#include <QStringList>

namespace print {

// Range at the start of every line: line 0 starts reset, line i where line i-1 left it.
QList<int> lineStartStates(TPrintHighlighter& h, const QStringList& lines);

struct StyledToken {
    int start = 0;
    QString text;
    bool hasStyle = false;
    TokenStyle style;
};

// The tokens of one line scanned from its stored start state.
QList<StyledToken> lineTokens(TPrintHighlighter& h, int startState, const QString& line, int index);

} // namespace print
