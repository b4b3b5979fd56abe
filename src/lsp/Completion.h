#pragma once
// textDocument/completion: after a "." the fields of the record the path before it names (the
// whole path, "History[0].", "Current^."), otherwise the compiler's function list for the
// project's processor family and the project's routines, those starting with the typed text.
#include "lsp/DocumentStore.h"

#include <QJsonValue>

namespace lsp {

class ServerProject;

constexpr int kMaxCompletionItems = 500;

// A CompletionList.
QJsonValue completionAt(ServerProject& project, const TextDocument& document, const TextPosition& position);

} // namespace lsp
