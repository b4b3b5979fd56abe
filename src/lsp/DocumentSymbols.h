#pragma once
// textDocument/documentSymbol and workspace/symbol: the declarations of the symbol trees, those of
// one file or those whose name matches a query (the "Go to symbol" filter), with their places.
#include "lsp/DocumentStore.h"

#include <QJsonArray>

namespace lsp {

class ServerProject;

constexpr int kMaxWorkspaceSymbols = 500;

// DocumentSymbol[] of the declarations made in the document's file.
QJsonArray documentSymbols(ServerProject& project, const TextDocument& document);
// SymbolInformation[] of the best matches of `query` that have a source.
QJsonArray workspaceSymbols(ServerProject& project, const QString& query);

} // namespace lsp
