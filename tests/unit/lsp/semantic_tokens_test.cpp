// The scanner's tokens as the protocol's relative records: decoded back to text and kind, for a
// source with the dialect's pieces (reserved words of the language file, a comment over lines, an
// asm block, strings, numbers, "||" lines) and a character outside Latin-1.
#include "language/TDictionary.h"
#include "lsp/SemanticTokens.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// "line:column text kind" per token, in the legend's words.
QStringList decode(const QJsonArray& data, const QStringList& lines)
{
    const QJsonArray types = lsp::semanticTokensLegend().value("tokenTypes").toArray();
    QStringList out;
    int line = 0, start = 0;
    for (qsizetype i = 0; i + 5 <= data.size(); i += 5) {
        const int deltaLine = data[i].toInt();
        start = deltaLine ? data[i + 1].toInt() : start + data[i + 1].toInt();
        line += deltaLine;
        const QString text = lines.value(line).mid(start, data[i + 2].toInt());
        out << QStringLiteral("%1:%2 %3 %4").arg(line).arg(start).arg(text, types[data[i + 3].toInt()].toString());
    }
    return out;
}

TEST(SemanticTokens, CarryTheScannersKindsAndPositions)
{
    TDictionary dictionary;
    dictionary.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
    ASSERT_GT(dictionary.Count(), 0);
    const QStringList lines = {
        QStringLiteral("program P; { first"),
        QStringLiteral("  second } const C = $1F;"),
        QStringLiteral("asm"),
        QStringLiteral("  ldi r16, 5 ; load"),
        QStringLiteral("endasm;"),
        QStringLiteral("s := 'Grüße ✓' + 'x'; Inc(s)"),
    };
    const QJsonArray data = lsp::semanticTokens(lines, &dictionary);
    ASSERT_EQ(data.size() % 5, 0);
    const QStringList tokens = decode(data, lines);
    const QStringList expected = {
        "0:0 program keyword", "0:9 ; operator", "0:11 { first comment",
        "1:0   second } comment", "1:11 const keyword", "1:19 = operator", "1:21 $1F number", "1:24 ; operator",
        "2:0 asm keyword",
        "3:2 ldi macro", "3:6 r16 macro", "3:9 , macro", "3:11 5 macro", "3:13 ; load comment",
        "4:0 endasm keyword", "4:6 ; operator",
        "5:2 := operator", "5:5 'Grüße ✓' string", "5:15 + operator", "5:17 'x' string", "5:20 ; operator",
        "5:22 Inc keyword", "5:25 ( operator", "5:27 ) operator",
    };
    EXPECT_EQ(tokens, expected) << tokens.join(QLatin1Char('\n')).toStdString();
}

} // namespace
