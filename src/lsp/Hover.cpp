/*
 * Answers hover requests with markdown: the declaration text of the symbol found for the word
 * under the caret, or else an enumeration value from the compiler's .enu file beside the main
 * file, followed by how current the symbols are. The symbol lookup runs first; the .enu file is
 * read only when the lookup matched nothing, and the freshness note takes the unsaved documents
 * into account.
 */
#include "lsp/Hover.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "lsp/ServerProject.h"
#include "symbols/DeclarationText.h"

#include <QFileInfo>
#include <QJsonObject>

namespace lsp {
namespace {

// Passed as ReadInt's default, so getting it back means no value was read for the word.
constexpr int kNoEnumValue = -2147483647;

// The IDE's text for a symbol; routines, which have none, show their header.
QString symbolText(const tSymbDef& s)
{
    QString text = DeclarationText(s);
    if (text.isEmpty() && (s.kind == SymKind::Procedure || s.kind == SymKind::Function || s.kind == SymKind::Process))
        text = s.comment.trimmed();
    if (text.isEmpty())
        return {};
    // The size line is added only for variables, types and local variables with a positive size.
    if (s.size > 0 && (s.kind == SymKind::Variable || s.kind == SymKind::Type || s.kind == SymKind::LocalVariable))
        text += QStringLiteral("\nsize: %1 bytes").arg(s.size);
    return text;
}

// An enumeration value the symbol file does not hold, from the compiler's ".enu" file.
QString enumText(const QString& mainFile, const QString& documentPath, const QString& word)
{
    const QFileInfo main(mainFile);
    QString enumFile;
    // The .enu file has the main file's folder and base name, with its case on disk allowed to
    // differ.
    if (mainFile.isEmpty()
        || !kit::existsIgnoringCase(main.path() + u'/' + main.completeBaseName() + QStringLiteral(".enu"), &enumFile))
        return {};
    const TIniEditor enums(enumFile, TFileLocation::PathInFileName);
    // The section is the document's base name and the key is the word; e.g. Red in colors.pas is
    // read as key Red of section colors.
    const int value = enums.ReadInt(QFileInfo(documentPath).completeBaseName(), word, kNoEnumValue);
    return value == kNoEnumValue ? QString() : EnumHintText(word, value);
}

} // namespace

QJsonValue hoverAt(ServerProject& project, const TextDocument& document, const TextPosition& position,
                   const QStringList& unsavedFiles)
{
    const QString word = document.wordAt(position);
    if (word.isEmpty() || !project.isOpen())
        return QJsonValue::Null;
    const HoverMatch match = FindHoverSymbol(project.symbols(), document.path(), word);
    QString text = match.symbol ? symbolText(*match.symbol) : QString();
    // When the lookup matched but gave no text, the .enu file is not tried.
    if (text.isEmpty() && !match.found)
        text = enumText(project.mainFile(), document.path(), word);
    if (text.isEmpty())
        return QJsonValue::Null;
    QString markdown = QStringLiteral("```pascal\n") + text + QStringLiteral("\n```");
    const SymbolFreshness fresh = project.freshness(unsavedFiles);
    markdown += QStringLiteral("\n\n*symbols ") + fresh.asOf + QLatin1Char('*');
    // When stale, the note is added in bold on a new line; the two spaces before the newline make
    // a markdown line break.
    if (fresh.stale())
        markdown += QStringLiteral("  \n**") + fresh.note() + QStringLiteral("**");
    return QJsonObject{{QStringLiteral("contents"),
                        QJsonObject{{QStringLiteral("kind"), QStringLiteral("markdown")},
                                    {QStringLiteral("value"), markdown}}}};
}

} // namespace lsp
