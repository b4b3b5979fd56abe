// The language file: loaded into the dictionary and the "Syntax" page model, then searched with
// every word it holds and with words it does not.
#include "FuzzSupport.h"
#include "language/LanguageEditor.h"
#include "language/LanguageLine.h"
#include "language/TDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // A word that may or may not be in the file: the last line's first 24 bytes.
    const std::string probe = bytes.mid(bytes.lastIndexOf('\n') + 1, 24).toStdString();
    const QString path = fuzz::writeScratch(QStringLiteral("FUZZ.PAS.lng"), bytes);

    TDictionary dict;
    dict.LoadLanguage(path);
    qint32 attribute = 0;
    const QString ext = dict.LanguageExt();
    for (int i = 0; i < dict.Count(); ++i) {
        const QString word = language::splitLanguageLine(dict.Lines()[i]).word;
        dict.FindWord(word, attribute, ext);
        dict.FindWord(word.toLower(), attribute, ext);
    }
    dict.FindWord(QString::fromUtf8(probe), attribute, ext);
    dict.FindWord(QString::fromUtf8(probe), attribute, QStringLiteral(".X"));
    dict.FindAsciiWord(QByteArrayView(probe.data(), qsizetype(probe.size())), attribute, ext);
    dict.Attributes();

    LanguageEditor editor;
    editor.load(path);
    for (int row = 0; row < editor.lines().size(); ++row) {
        editor.word(row);
        editor.attribute(row);
    }
    const int row = editor.store(QString::fromUtf8(probe), 3);
    if (row >= 0) {
        fuzz::check(row < editor.lines().size());
        editor.rowOf(editor.word(row));
        editor.removeRow(row);
    }
    QStringList lines = editor.lines();
    LanguageEditor::sortLines(lines);
    LanguageEditor::fileBytes(lines, kit::TextEncoding::Latin1);
    return 0;
}
