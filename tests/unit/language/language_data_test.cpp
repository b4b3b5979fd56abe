// The bundled language file must be what the editor would save, or words go missing in the
// highlighter: every problem is reported as "file line N: reason".
#include "language/LanguageLine.h"
#include "language/TDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Collects each problem as "name line N: reason"; an empty list means the file passes. Raw bytes
// are first checked for CR LF endings, then each split line is checked, and finally a TDictionary
// loaded from the same file must find each word with its attribute. The file is thus judged both
// as text and as the dictionary reads it.
QStringList problemsOf(const QString& path)
{
    QStringList problems;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {path + ": cannot be read"};
    const QByteArray bytes = f.readAll();
    const QString name = QFileInfo(path).fileName();
    auto report = [&](int line, const QString& why) {
        problems << QStringLiteral("%1 line %2: %3").arg(name).arg(line).arg(why);
    };
    // A missing final CR LF is reported on the line after the last newline, count('\n') + 1.
    if (!bytes.endsWith("\r\n"))
        report(bytes.count('\n') + 1, "the last line has no CR LF");
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.size() != bytes.count('\n'))
        report(0, "lines must end in CR LF, without empty lines");

    static const QRegularExpression wordRx(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    TDictionary dict;
    dict.LoadLanguage(path);
    QStringList seen;
    for (int i = 0; i < lines.size(); ++i) {
        const int n = i + 1;
        const QString& line = lines[i];
        const language::LanguageLine l = language::splitLanguageLine(line);
        if (!wordRx.match(l.word).hasMatch())
            report(n, "\"" + l.word + "\" is not a Pascal word");
        // Rebuilding the line from its parts must give it back exactly, which catches extra
        // spaces, a third field or a number written another way.
        if (language::composeLanguageLine(l.word, l.attribute) != line)
            report(n, "not in the form \"word | attribute\"");
        // Only colour, italic, bold and case bits may be set.
        if (l.attribute & ~(language::ColorMask | language::ItalicBit | language::BoldBit | language::CaseBit))
            report(n, "attribute sets unused bits");
        if ((l.attribute & language::ItalicBit) && (l.attribute & language::BoldBit))
            report(n, "attribute is both italic and bold");
        // Whole lines must strictly rise under case-sensitive collate, so two equal lines also
        // count as out of order.
        if (i > 0 && language::collate(lines[i - 1], line, Qt::CaseSensitive) >= 0)
            report(n, "out of order after \"" + lines[i - 1] + "\"");
        // Each word is compared without case against all earlier words, so "Begin" after "begin"
        // is reported.
        for (const QString& s : std::as_const(seen))
            if (language::collate(s, l.word, Qt::CaseInsensitive) == 0)
                report(n, "\"" + l.word + "\" is there twice");
        seen << l.word;
        qint32 attr = 0;
        // A word the dictionary misses, or finds with another attribute, is reported even when
        // every text check passed.
        if (!dict.FindWord(l.word, attr, u".PAS") || attr != l.attribute)
            report(n, "\"" + l.word + "\" is not found by the dictionary");
    }
    return problems;
}

} // namespace

TEST(LanguageData, BundledPascalFileIsSortedAndComplete)
{
    const QString path = QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng");
    const QStringList problems = problemsOf(path);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();

    TDictionary dict;
    dict.LoadLanguage(path);
    EXPECT_EQ(dict.LanguageExt(), ".PAS");
    const char* required[] = {
        "Asm", "EndAsm", "End_Asm", "begin", "end", "program", "unit", "uses", "procedure", "function",
        "var", "const", "type", "record", "array", "if", "then", "else", "while", "repeat", "until",
        "for", "case", "of", "div", "mod", "and", "or", "not", "xor", "shl", "shr", "nil",
        "Byte", "Word", "Int8", "Integer", "LongWord", "LongInt", "Int64", "Word64", "Fix64", "Float",
        "Boolean", "Char", "String", "Pointer", "BitSet8", "BitSet16", "Process", "Task", "Semaphore",
        "DeviceLock", "Pipe", "SysTimer", "SysTimer8", "SysTimer32", "True", "False"};
    for (const char* w : required) {
        qint32 attr = 0;
        // Case words are only found in their stored case, so each required word is tried
        // upper-cased and then as written.
        EXPECT_TRUE(dict.FindWord(QString::fromLatin1(w).toUpper(), attr, u".PAS")
                    || dict.FindWord(QString::fromLatin1(w), attr, u".PAS"))
            << w;
    }
}

TEST(LanguageData, ValidatorReportsLineAndReason)
{
    // The checker itself must catch a file that is out of order.
    const QString path = QStringLiteral(QUARN_FIXTURES "/language/UNSORTED.PAS.lng");
    const QStringList problems = problemsOf(path);
    EXPECT_TRUE(problems.contains("UNSORTED.PAS.lng line 3: out of order after \"gamma | 2\""))
        << problems.join('\n').toStdString();
}
