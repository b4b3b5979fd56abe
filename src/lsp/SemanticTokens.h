#pragma once
// textDocument/semanticTokens/full: the Pascal scanner's tokens of the document as the protocol's
// relative five-number records, so that an editor colours reserved words of the language file,
// comments, strings, numbers, symbols and asm blocks as the IDE does. Identifiers are left to the
// editor's own colour, as the IDE leaves them.
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

class TDictionary;

namespace lsp {

// The legend announced in the server's capabilities; token types are indices into it.
QJsonObject semanticTokensLegend();

// The "data" array for the lines of a document.
QJsonArray semanticTokens(const QStringList& lines, const TDictionary* dictionary);

} // namespace lsp
