/*
 * Builds the symbol lists for documentSymbol and workspace/symbol from the project's symbol
 * database, through the shared symbol catalog. documentSymbols collects the database file numbers
 * whose canonical paths equal the document's, then keeps the catalog's symbols declared in those
 * files and the unit entries whose unit file is the document, each placed on a whole line.
 * workspaceSymbols runs the catalog's items through the quick filter with the query and turns the
 * matches that have a source into locations, up to kMaxWorkspaceSymbols.
 */
#include "lsp/DocumentSymbols.h"

#include "kit/QuickFilter.h"
#include "lsp/Definition.h"
#include "lsp/ServerProject.h"
#include "symbols/DeclarationText.h"
#include "symbols/SymbolCatalog.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSet>

namespace lsp {
namespace {

// LSP SymbolKind values.
int symbolKind(const SymbolCatalogEntry& entry)
{
    const tSymbDef* s = entry.symbol;
    // A catalog entry without a symbol stands for a unit, looked up through its unitIndex.
    if (!s)
        return 2; // Module
    switch (s->kind) {
    case SymKind::Type:
        return s->typeCode == TypeCode::Record ? 23 : s->typeCode == TypeCode::Enum ? 10 : 26;
    case SymKind::Constant: return 14;
    case SymKind::Procedure: case SymKind::Function: case SymKind::Process: return 12;
    default: return 13; // Variable
    }
}

QString detailOf(const SymbolCatalogEntry& entry, const kit::QuickItem& item)
{
    // Unit entries show the catalog item's kind text; a symbol without declaration text shows its
    // trimmed comment instead.
    if (!entry.symbol)
        return item.kind;
    const QString text = DeclarationText(*entry.symbol);
    return text.isEmpty() ? entry.symbol->comment.trimmed() : text;
}

bool samePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    // Paths compare in canonical form, so different spellings of one file match; a file missing on
    // disk has an empty canonical path and matches nothing, not even itself.
    return !ca.isEmpty() && ca == cb;
}

} // namespace

QJsonArray documentSymbols(ServerProject& project, const TextDocument& document)
{
    QJsonArray out;
    if (!project.isOpen())
        return out;
    const SymbolDatabase& db = project.symbols();
    QSet<int> ownFiles;
    // Database file numbers run from 1 up to and including fileCount().
    for (int n = 1; n <= db.fileCount(); ++n)
        if (samePath(project.fullPath(db.file(n).fileName), document.path()))
            ownFiles.insert(n);
    // A document the database does not know has no symbols.
    if (ownFiles.isEmpty())
        return out;
    const SymbolCatalog catalog = collectSymbolCatalog(db);
    // splitLines always yields at least one line, so lastLine is at least 0 and the line index
    // below stays in range.
    const int lastLine = std::max(0, int(document.lines().size()) - 1);
    for (size_t i = 0; i < catalog.entries.size(); ++i) {
        const SymbolCatalogEntry& entry = catalog.entries[i];
        int line = 0;
        if (entry.symbol) {
            // Symbols whose defining file is SYSTEM are left out even when their file number
            // matches.
            if (!ownFiles.contains(entry.symbol->fileNumber) || entry.symbol->definingFile == QLatin1String("SYSTEM"))
                continue;
            line = std::clamp(int(entry.symbol->sourceLine) - 1, 0, lastLine);
        } else if (!samePath(project.fullPath(db.unit(entry.unitIndex).fileName), document.path())) {
            continue;
        }
        const QJsonObject start{{QStringLiteral("line"), line}, {QStringLiteral("character"), 0}};
        const QJsonObject end{{QStringLiteral("line"), line},
                              {QStringLiteral("character"), int(document.lines()[line].size())}};
        // range and selectionRange are the same: the declaration's whole line.
        const QJsonObject range{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}};
        out.append(QJsonObject{{QStringLiteral("name"), catalog.items[i].name},
                               {QStringLiteral("detail"), detailOf(entry, catalog.items[i])},
                               {QStringLiteral("kind"), symbolKind(entry)},
                               {QStringLiteral("range"), range},
                               {QStringLiteral("selectionRange"), range}});
    }
    return out;
}

QJsonArray workspaceSymbols(ServerProject& project, const QString& query)
{
    QJsonArray out;
    if (!project.isOpen())
        return out;
    const SymbolDatabase& db = project.symbols();
    SymbolCatalog catalog = collectSymbolCatalog(db);
    // The entries are copied before the items are moved into the filter; the filter's indices
    // address both in the same order.
    const std::vector<SymbolCatalogEntry> entries = catalog.entries;
    kit::QuickFilter filter;
    filter.setItems(std::move(catalog.items));
    for (const int i : filter.filter(query)) {
        // The limit is checked before each append, so no more than kMaxWorkspaceSymbols results
        // come back.
        if (out.size() == kMaxWorkspaceSymbols)
            break;
        const SymbolJump target = catalogTarget(entries[size_t(i)], db);
        // Matches without a source file are skipped and do not count toward the limit.
        if (target.file.isEmpty())
            continue;
        const kit::QuickItem& item = filter.items()[size_t(i)];
        out.append(QJsonObject{{QStringLiteral("name"), item.name},
                               {QStringLiteral("kind"), symbolKind(entries[size_t(i)])},
                               {QStringLiteral("containerName"), item.where},
                               {QStringLiteral("location"), locationOf(target.file, target.line)}});
    }
    return out;
}

} // namespace lsp
