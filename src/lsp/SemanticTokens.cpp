/*
 * Turns each line of a document into the protocol's semantic token data by running one Pascal
 * scanner over the lines and keeping only the kinds the legend names, each as five numbers
 * relative to the token before it.
 */
#include "lsp/SemanticTokens.h"

#include "editor/TSynPasSyn.h"

namespace lsp {
namespace {

// The order matches the tokenTypes array of semanticTokensLegend, since the numbers sent are
// indices into it; Asm is announced as macro.
enum TokenType { Keyword, Comment, String, Number, Operator, Asm };

// The legend's type of a scanner token; -1 for those not sent.
int tokenTypeOf(int kind)
{
    switch (kind) {
    case tkKey: case tkMarked: return Keyword;
    case tkComment: return Comment;
    case tkString: return String;
    case tkNumber: return Number;
    case tkSymbol: return Operator;
    case tkAsm: return Asm;
    default: return -1;
    }
}

} // namespace

QJsonObject semanticTokensLegend()
{
    return {{QStringLiteral("tokenTypes"),
             QJsonArray{QStringLiteral("keyword"), QStringLiteral("comment"), QStringLiteral("string"),
                        QStringLiteral("number"), QStringLiteral("operator"), QStringLiteral("macro")}},
            {QStringLiteral("tokenModifiers"), QJsonArray{}}};
}

QJsonArray semanticTokens(const QStringList& lines, const TDictionary* dictionary)
{
    TSynPasSyn scanner;
    scanner.SetDictionary(dictionary);
    scanner.ResetRange();
    QJsonArray data;
    int previousLine = 0, previousStart = 0;
    for (int l = 0; l < lines.size(); ++l) {
        // One byte per UTF-16 unit, so the scanner's positions are the protocol's characters.
        const QByteArray bytes = lines[l].toLatin1();
        scanner.SetLine(bytes, l);
        for (; !scanner.GetEol(); scanner.Next()) {
            const int type = tokenTypeOf(scanner.GetTokenKind());
            const int length = int(scanner.GetToken().size());
            if (type < 0 || length == 0)
                continue;
            const int start = scanner.GetTokenPos();
            data.append(l - previousLine);
            data.append(l == previousLine ? start - previousStart : start);
            data.append(length);
            data.append(type);
            data.append(0);
            previousLine = l;
            previousStart = start;
        }
    }
    return data;
}

} // namespace lsp
