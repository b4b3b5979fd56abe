#pragma once
// textDocument/hover: the declaration text the IDE shows for the word under the mouse, with the
// symbol's size, and a note when the symbols are older than the sources.
#include "lsp/DocumentStore.h"

#include <QJsonValue>

namespace lsp {

class ServerProject;

// The hover's contents for the word at `position`; null when nothing is known about it.
QJsonValue hoverAt(ServerProject& project, const TextDocument& document, const TextPosition& position,
                   const QStringList& unsavedFiles);

} // namespace lsp
