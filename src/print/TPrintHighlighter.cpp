/*
 * Drives a TPrintHighlighter over the printed lines. lineStartStates scans every line but the last
 * to record the range the next line starts in. lineTokens replays one line from such a range and
 * collects its tokens.
 */
#include "print/TPrintHighlighter.h"

namespace print {

namespace {

// A scanner that never reaches the end of a line must not hang the printout.
int tokenLimit(const QString& line) { return int(line.size()) * 2 + 16; }

void runToEnd(TPrintHighlighter& h, const QString& line)
{
    // Stepping ends at end of line or at the cap; the range read after this is the line's end
    // state.
    for (int n = tokenLimit(line); !h.GetEol() && n > 0; --n)
        h.Next();
}

} // namespace

QList<int> lineStartStates(TPrintHighlighter& h, const QStringList& lines)
{
    QList<int> states;
    if (lines.isEmpty())
        return states;
    states.reserve(lines.size());
    h.ResetRange();
    states << h.GetRange();
    for (int i = 1; i < lines.size(); ++i) {
        h.SetLine(lines.at(i - 1), i - 1);
        runToEnd(h, lines.at(i - 1));
        states << h.GetRange();
    }
    return states;
}

QList<StyledToken> lineTokens(TPrintHighlighter& h, int startState, const QString& line, int index)
{
    QList<StyledToken> tokens;
    // The range is set before SetLine so the line is scanned from its stored state.
    h.SetRange(startState);
    h.SetLine(line, index);
    for (int n = tokenLimit(line); !h.GetEol() && n > 0; --n) {
        StyledToken t;
        t.start = h.GetTokenPos();
        t.text = h.GetToken();
        t.hasStyle = h.GetTokenAttribute(&t.style);
        tokens << t;
        h.Next();
    }
    return tokens;
}

} // namespace print
