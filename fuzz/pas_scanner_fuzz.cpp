// The Pascal scanner: any text, line by line with the range carried over, with the shipped
// language file as its dictionary and the underline mark on a line.
#include "FuzzSupport.h"
#include "editor/TSynPasSyn.h"
#include "language/TDictionary.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TDictionary dict = [] {
        TDictionary d;
        d.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
        return d;
    }();
    static TSynPasSyn syn;
    syn.SetDictionary(&dict);
    syn.ResetRange();

    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QList<QByteArray> lines = bytes.split('\n');
    syn.MarkWord(QString(), 0, 0);
    if (!lines.isEmpty())
        syn.MarkWord(QString::fromLatin1(lines.first().left(8)), 1 + int(size % 3), size & 1 ? -1 : 1);
    int index = 0;
    for (const QByteArray& line : lines) {
        qsizetype previousEnd = 0;
        for (syn.SetLine(line, index); !syn.GetEol(); syn.Next()) {
            // Tokens follow each other without gaps and never leave the line.
            fuzz::check(syn.GetTokenPos() == previousEnd);
            const QByteArrayView token = syn.GetToken();
            fuzz::check(!token.isEmpty() && syn.GetTokenPos() + token.size() <= line.size());
            previousEnd = syn.GetTokenPos() + token.size();
            syn.GetTokenKind();
            syn.GetTokenAttribute();
        }
        ++index;
    }
    return 0;
}
