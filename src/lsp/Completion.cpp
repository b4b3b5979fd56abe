/*
 * Answers completion for one line of a document. When the caret follows a dot, or a name typed
 * after one, it lists the fields of the record named by the path; otherwise it lists the project's
 * completion entries whose insert text starts with the typed prefix, ignoring case. Both answers
 * are LSP CompletionList objects, and a closed project gets an empty, complete list.
 */
#include "lsp/Completion.h"

#include "lsp/ServerProject.h"
#include "symbols/FunctionList.h"
#include "symbols/RecordItems.h"

#include <QJsonArray>
#include <QJsonObject>

namespace lsp {
namespace {

// LSP CompletionItemKind values.
constexpr int kFunctionItem = 3;
constexpr int kFieldItem = 5;

QJsonObject completionList(const QJsonArray& items, bool incomplete)
{
    return {{QStringLiteral("isIncomplete"), incomplete}, {QStringLiteral("items"), items}};
}

// The record path whose fields are asked for: the caret right after a "." or in a name typed
// after one. Empty when the caret is elsewhere.
QString recordPathAt(const QString& line, int caret)
{
    const CompletionRequest request = CompletionRequestAt(line, caret);
    // For a Parameters request, its text is used as the record path itself.
    if (request.kind == CompletionRequest::Kind::Parameters)
        return request.text;
    // Example: in "Rec.Fi" with the caret at 6, the typed text is "Fi", so nameStart is 4; line[3]
    // is '.', so the path is taken from before index 3.
    const int nameStart = caret - int(request.text.size());
    if (nameStart > 0 && line[nameStart - 1] == QLatin1Char('.'))
        return RecordPathBefore(line, nameStart - 1);
    return {};
}

QJsonValue fieldItems(ServerProject& project, const TextDocument& document, const QString& path)
{
    const std::optional<QStringList> names = RecordItemNames(project.symbols(), document.path(), path);
    QJsonArray items;
    // When no record matches, the optional is empty and the list is empty but complete.
    for (const QString& name : names.value_or(QStringList()))
        items.append(QJsonObject{{QStringLiteral("label"), name}, {QStringLiteral("kind"), kFieldItem},
                                 {QStringLiteral("detail"), path + QLatin1Char('.') + name}});
    return completionList(items, false);
}

QJsonValue routineItems(ServerProject& project, const QString& typed)
{
    QJsonArray items;
    bool incomplete = false;
    for (const CompletionEntry& e : project.completionEntries()) {
        if (!e.insert.startsWith(typed, Qt::CaseInsensitive))
            continue;
        // Stops at kMaxCompletionItems and marks the list incomplete, so the client asks again as
        // the prefix grows.
        if (items.size() == kMaxCompletionItems) {
            incomplete = true;
            break;
        }
        // The text before a tab in the display string is a leading word, trimmed and put before
        // the match text in the detail; with no tab, no word is added.
        const qsizetype tab = e.display.indexOf(QLatin1Char('\t'));
        const QString keyword = tab < 0 ? QString() : e.display.left(tab).trimmed() + QLatin1Char(' ');
        items.append(QJsonObject{{QStringLiteral("label"), e.insert}, {QStringLiteral("kind"), kFunctionItem},
                                 {QStringLiteral("detail"), keyword + CompletionMatchText(e.display)}});
    }
    return completionList(items, incomplete);
}

} // namespace

QJsonValue completionAt(ServerProject& project, const TextDocument& document, const TextPosition& position)
{
    if (!project.isOpen())
        return completionList({}, false);
    const QString& line = document.lines()[position.line];
    if (const QString path = recordPathAt(line, position.character); !path.isEmpty())
        return fieldItems(project, document, path);
    // The same request is parsed again here to get the typed prefix.
    return routineItems(project, CompletionRequestAt(line, position.character).text);
}

} // namespace lsp
