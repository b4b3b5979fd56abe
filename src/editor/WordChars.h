#pragma once
// Words of the editor: "$", digits, letters and "_" by default, or the identifier characters
// of the attached highlighter.
#include <QString>
#include <functional>

namespace editor {

using WordCharTest = std::function<bool(QChar)>;

bool isDefaultWordChar(QChar c);

// A test built from a highlighter's list of identifier characters; an empty list gives the default.
WordCharTest wordCharTest(const QString& identifierChars);

// The word of `line` touching the 0-based character `index` (at it, or ending just before it);
// empty when there is none.
QString wordAt(const QString& line, int index, const WordCharTest& isWordChar);

} // namespace editor
