// Inputs the fuzz targets found faults with, kept so the readers stay fixed.
#include "kit/TIniEditor.h"
#include "kit/TextCodec.h"
#include "macros/MacroTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the folder from the QUARN_FIXTURES macro, the subsystem and "/fuzz", and returns full
// paths of the files matching `pattern`. A missing folder gives an empty list, which the macro
// test rejects with its ASSERT_FALSE.
QStringList findingFiles(const QString& subsystem, const QString& pattern)
{
    const QDir dir(QStringLiteral(QUARN_FIXTURES "/") + subsystem + QStringLiteral("/fuzz"));
    QStringList files;
    for (const QString& name : dir.entryList({pattern}, QDir::Files))
        files << dir.filePath(name);
    return files;
}

} // namespace

// decodeText gets only the bytes, so it must tell the encoding from them alone. NUL characters
// have to survive both directions. The last case asks Latin-1 to hold a euro sign, and the round
// trip must still return the text unchanged.
TEST(FuzzFindings, TextWithNulReadsBackAsWritten)
{
    const struct {
        QString text;
        kit::TextEncoding encoding;
    } cases[] = {
        {QStringLiteral("be\u0000gin\u00ff end"), kit::TextEncoding::Utf8},
        {QStringLiteral("a\u0000\u00e9"), kit::TextEncoding::Latin1},
        {QStringLiteral("plain \u00e9"), kit::TextEncoding::Utf8},
        // Outside Latin-1 nothing can keep both; the characters beyond it win.
        {QStringLiteral("\u20ac only"), kit::TextEncoding::Latin1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::decodeText(kit::encodeText(c.text, c.encoding)).text, c.text) << c.text.toStdString();
}

TEST(FuzzFindings, MacroFilesSurviveSaveAndLoad)
{
    const QStringList files = findingFiles(QStringLiteral("kit"), QStringLiteral("*.macro"));
    ASSERT_FALSE(files.isEmpty());
    // Each fixture is copied into its own temporary folder, so save() never writes the fixture
    // itself. Row 1 must be bindable after load. A second table loaded from the saved file must
    // match hotKey and text on every row from 1 to kMacroRows.
    for (const QString& fixture : files) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FUZZ.macro"));
        ASSERT_TRUE(QFile::copy(fixture, path));
        TIniEditor file(path, TFileLocation::PathInFileName);
        macros::MacroTable table;
        table.load(file);
        ASSERT_TRUE(macros::MacroTable::bindable(table.row(1))) << fixture.toStdString();
        table.save(file);
        macros::MacroTable again;
        again.load(file);
        for (int r = 1; r <= macros::kMacroRows; ++r) {
            EXPECT_EQ(again.row(r).hotKey, table.row(r).hotKey) << fixture.toStdString() << " row " << r;
            EXPECT_EQ(again.row(r).text, table.row(r).text) << fixture.toStdString() << " row " << r;
        }
    }
}
