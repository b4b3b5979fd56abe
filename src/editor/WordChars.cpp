/*
 * Decides which characters belong to a word and finds the word at a caret position, using either
 * the default test or a highlighter's own character list.
 */
#include "editor/WordChars.h"

namespace editor {

bool isDefaultWordChar(QChar c)
{
    return c == '$' || c == '_' || c.isDigit() || c.isLetter();
}

WordCharTest wordCharTest(const QString& identifierChars)
{
    if (identifierChars.isEmpty())
        return isDefaultWordChar;
    return [identifierChars](QChar c) { return identifierChars.contains(c); };
}

QString wordAt(const QString& line, int index, const WordCharTest& isWordChar)
{
    const int n = int(line.size());
    int start = -1;
    // A word character at index wins; otherwise one just before it, so a caret right after a word
    // still finds that word.
    if (index >= 0 && index < n && isWordChar(line[index]))
        start = index;
    else if (index > 0 && index <= n && isWordChar(line[index - 1]))
        start = index - 1;
    if (start < 0)
        return {};
    int end = start + 1;
    while (start > 0 && isWordChar(line[start - 1]))
        --start;
    while (end < n && isWordChar(line[end]))
        ++end;
    return line.mid(start, end - start);
}

} // namespace editor
