#pragma once
// textDocument/definition: where the word under the caret is declared, as the IDE's "Jump to"
// finds it: the editor's unit first, then the symbols visible everywhere, then the units'
// interfaces, and a word naming a unit or include file leads to that file.
#include "lsp/DocumentStore.h"

#include <QJsonValue>

namespace lsp {

class ServerProject;

// A Location, or null when the word is unknown or declared where no source exists (the system
// part, compiled units).
QJsonValue definitionAt(ServerProject& project, const TextDocument& document, const TextPosition& position);

// A Location for a full path and a 1-based line.
QJsonValue locationOf(const QString& path, int line);

} // namespace lsp
