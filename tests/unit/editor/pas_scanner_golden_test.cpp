// The Pascal scanner against golden files: every tests/fixtures/scanner/*.pas and every source of
// the shipped samples is scanned line by line with the shipped language file, each line written
// as "kind[text] ..." (the range carried from line to line), and compared with
// tests/fixtures/scanner/<name>.tokens. After a deliberate change of the
// scanner, scripts/golden-tokens writes the files anew; the diff then shows what changed.
#include "editor/TSynPasSyn.h"
#include "language/TDictionary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const char* kindName(int kind)
{
    static const char* names[] = {"asm", "cmt", "id", "key", "eol", "num", "sp", "str", "sym", "mark", "oth"};
    // A kind outside the table prints as "?" instead of reading past the array.
    return kind >= 0 && kind < int(std::size(names)) ? names[kind] : "?";
}

QByteArray scanFile(TSynPasSyn& syn, const QByteArray& source)
{
    QByteArray out;
    // The range is reset once per file, not per line, so a comment or assembler block opened on
    // one line changes the kinds on the lines after it, as it does in the editor.
    syn.ResetRange();
    QList<QByteArray> lines = source.split('\n');
    // A final newline leaves an empty last piece after split; dropping it keeps the count at the
    // file's real lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Dropping the carriage return makes CR LF files and LF files give the same tokens.
        if (line.endsWith('\r'))
            line.chop(1);
        QByteArray tokens;
        for (syn.SetLine(line, i); !syn.GetEol(); syn.Next()) {
            if (!tokens.isEmpty())
                tokens += ' ';
            tokens += kindName(syn.GetTokenKind()) + ('[' + syn.GetToken().toByteArray() + ']');
        }
        // Lines are numbered from 1, and an empty line still writes an "n: " entry, so the numbers
        // in the scan and in the golden file stay aligned.
        out += QByteArray::number(i + 1) + ": " + tokens + '\n';
    }
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, and the test then reports it as a missing
    // golden file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PasScannerGolden, EachFixtureScansAsItsTokensFileSays)
{
    TDictionary dictionary;
    dictionary.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
    TSynPasSyn syn;
    syn.SetDictionary(&dictionary);
    // With this variable set, each golden file is rewritten from the current scan and nothing is
    // compared.
    const bool regenerate = qEnvironmentVariableIsSet("QUARN_REGENERATE_GOLDEN");

    const QDir dir(QStringLiteral(QUARN_FIXTURES "/scanner"));
    QStringList sources;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name))
        sources << f.filePath();
    QDirIterator samples(QStringLiteral(QUARN_DATA_DIR "/Samples"), {QStringLiteral("*.pas")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (samples.hasNext())
        sources << samples.next();
    ASSERT_GT(sources.size(), 1) << dir.path().toStdString();
    for (const QString& source : sources) {
        const QString name = QFileInfo(source).fileName();
        const QByteArray scanned = scanFile(syn, readAll(source));
        // Golden files for the samples are kept in the fixtures folder as well, named by the
        // source's base name.
        const QString golden = dir.filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".tokens"));
        if (regenerate) {
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << golden.toStdString();
            out.write(scanned);
            continue;
        }
        const QList<QByteArray> want = readAll(golden).split('\n');
        const QList<QByteArray> got = scanned.split('\n');
        // An empty or missing golden file splits into a single empty piece, so a size of 1 means
        // there is nothing to compare.
        ASSERT_GT(want.size(), 1) << golden.toStdString() << " is missing: run scripts/golden-tokens";
        // value() gives an empty line past either end, so a scan longer or shorter than its golden
        // file fails on each extra line.
        for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
            EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << name.toStdString() << " line " << i + 1;
    }
}
