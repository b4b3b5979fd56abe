/*
 * Resolves go-to-definition for the word under the caret. The declaration is looked up from the
 * document's own unit outward. A location is given only when the defining file is neither SYSTEM
 * nor a compiled .PCU unit. When no declaration yields a file, a word equal to a source file's
 * base name jumps to the first line of that file. Database lines are 1-based and LSP lines are
 * 0-based.
 */
#include "lsp/Definition.h"

#include "lsp/ServerProject.h"
#include "symbols/DeclarationText.h"
#include "symbols/SymbolNodes.h"

#include <QFileInfo>
#include <QJsonObject>

namespace lsp {
namespace {

bool isCompiledUnit(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("PCU"), Qt::CaseInsensitive) == 0;
}

bool hasSource(const tSymbDef& s)
{
    return s.definingFile != QLatin1String("SYSTEM") && !isCompiledUnit(s.definingFile);
}

const tSymbDef* findDeclaration(const SymbolDatabase& db, int unit, const QString& word)
{
    // The lookup order is the unit's dictionary, then the unit's exports, then the globals; an
    // exported hit, or no hit at all, is finally replaced by the exports entry when one exists.
    const tSymbDef* s = unit >= 0 ? db.unit(unit).dictionary.find(word) : nullptr;
    if (!s && unit >= 0)
        s = db.unit(unit).exports.find(word);
    if (!s)
        s = db.findGlobal(word);
    // An exported symbol is found in the program's dictionary too; its unit's entry has the line.
    if (!s || s->exported)
        if (const tSymbDef* exported = FindInExports(db, word))
            s = exported;
    return s;
}

} // namespace

QJsonValue locationOf(const QString& path, int line)
{
    const QJsonObject start{{QStringLiteral("line"), std::max(0, line - 1)}, {QStringLiteral("character"), 0}};
    return QJsonObject{{QStringLiteral("uri"), uriFromPath(path)},
                       {QStringLiteral("range"), QJsonObject{{QStringLiteral("start"), start}, {QStringLiteral("end"), start}}}};
}

QJsonValue definitionAt(ServerProject& project, const TextDocument& document, const TextPosition& position)
{
    const QString word = document.wordAt(position);
    if (word.isEmpty() || !project.isOpen())
        return QJsonValue::Null;
    const SymbolDatabase& db = project.symbols();
    if (const tSymbDef* s = findDeclaration(db, project.unitOfFile(document.path()), word)) {
        // A symbol without source ends the search: the file-name match below is not tried.
        if (!hasSource(*s))
            return QJsonValue::Null;
        const SymbolJump jump = jumpTargetFor(*s, TreeKind::Project, db);
        if (!jump.file.isEmpty())
            return locationOf(jump.file, jump.line);
    }
    // File numbers run from 1 to fileCount inclusive.
    for (int n = 1; n <= db.fileCount(); ++n) {
        const QString name = db.file(n).fileName;
        if (!name.isEmpty() && !isCompiledUnit(name) && QFileInfo(name).completeBaseName().compare(word, Qt::CaseInsensitive) == 0)
            if (const QString path = project.fullPath(name); !path.isEmpty())
                return locationOf(path, 1);
    }
    return QJsonValue::Null;
}

} // namespace lsp
