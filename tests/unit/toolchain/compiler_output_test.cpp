// What a successful build leaves behind: every bundled sample compiles cleanly into files the
// IDE reads without complaint, and the symbol file of a small fixture keeps its record grammar.
#include "toolchain_support.h"

#include "kit/TIniEditor.h"
#include "symbols/ReadSymbols.h"

#include <gtest/gtest.h>

using namespace toolchain_test;

namespace {

// Fixture project copied into the scratch folder before each build.
const QString kGolden = QStringLiteral(QUARN_FIXTURES "/toolchain/golden");

// A sample's folder name and the absolute path of its project file in the scratch copy.
struct Sample {
    QString name;
    QString projectFile; // absolute, in a scratch copy
};

// Copies every sample of "Samples.ini" into `scratch` and answers where their project files are.
QList<Sample> copySamples(const QString& scratch)
{
    const QString data = QStringLiteral(QUARN_DATA_DIR);
    const TIniEditor samples(data + QStringLiteral("/Samples.ini"), TFileLocation::PathInFileName);
    QList<Sample> out;
    // Each key of Projects holds a '|'-separated name whose second part becomes the sample's
    // folder name. The value is the project path behind a {$i} prefix, which is replaced with the
    // data folder.
    for (const QString& key : samples.ReadSection(QStringLiteral("Projects"))) {
        QString path = samples.ReadStr(QStringLiteral("Projects"), key, QString());
        EXPECT_TRUE(path.startsWith(QLatin1String("{$i}"))) << qPrintable(key);
        // The four characters of {$i} are dropped even when the check above failed, so a wrong
        // prefix gives a wrong path instead of stopping the loop.
        path = path.mid(4);
        const QFileInfo source(data + '/' + path);
        EXPECT_TRUE(source.exists()) << qPrintable(path);
        const QString target = scratch + '/' + key.section('|', 1);
        // The whole folder of the project file is copied, so the sources and units beside it come
        // along.
        copyTree(source.absolutePath(), target);
        out.append({key.section('|', 1), target + '/' + source.fileName()});
    }
    return out;
}

// Builds the reader input from the project file itself. The name is the project's base name and
// the main file is resolved beside it. The CPU is AVR when the project names none.
SymbolReadOutcome readBack(SymbolDatabase& db, const QString& projectFile)
{
    const TIniEditor project(projectFile, TFileLocation::PathInFileName);
    SymbolReadInput in;
    in.projectName = QFileInfo(projectFile).completeBaseName();
    in.mainFile = QFileInfo(projectFile).absolutePath() + '/' + project.ReadStr(QStringLiteral("MainParams"), QStringLiteral("MainFile"), QString());
    in.cpuName = project.ReadStr(QStringLiteral("MainParams"), QStringLiteral("CPUname"), QStringLiteral("AVR"));
    return ReadSymbols(db, in);
}

TEST(CompilerOutput, EverySampleBuildsAndAssemblesCleanly)
{
    QTemporaryDir scratch;
    const QList<Sample> samples = copySamples(scratch.path());
    ASSERT_GE(samples.size(), 2);
    for (const Sample& s : samples) {
        SCOPED_TRACE(qPrintable(s.name));
        const QString dir = QFileInfo(s.projectFile).absolutePath();
        const ToolRun make = runTool(QStringLiteral("pcompile"), {s.projectFile, QStringLiteral("-M")}, dir);
        ASSERT_EQ(make.exitCode, 0) << qPrintable(make.output);
        const TIniEditor project(s.projectFile, TFileLocation::PathInFileName);
        const QString base = dir + '/' + QFileInfo(project.ReadStr(QStringLiteral("MainParams"), QStringLiteral("MainFile"), QString())).completeBaseName();
        // An error file under 5 bytes counts as holding no message.
        EXPECT_LT(QFileInfo(base + QStringLiteral(".err")).size(), 5);
        // These outputs sit beside the main file under its base name.
        for (const char* ext : {".u", ".asm", ".enu", ".rept"})
            EXPECT_GT(QFileInfo(base + QLatin1String(ext)).size(), 0) << ext;
        // The .sym and .pdpro files take the project's base name instead, which may differ from
        // the main file's.
        for (const char* ext : {".sym", ".pdpro"})
            EXPECT_TRUE(QFileInfo::exists(QFileInfo(s.projectFile).absolutePath() + '/' + QFileInfo(s.projectFile).completeBaseName() + QLatin1String(ext))) << ext;
        // The build writes LastCompile into the project, and the value must be above 40000.
        EXPECT_GT(project.ReadReal(QStringLiteral("MainParams"), QStringLiteral("LastCompile"), 0), 40000.0);
        // At least one interrupt must be listed, and the entry whose key equals count must be
        // non-empty.
        const int interrupts = project.ReadInt(QStringLiteral("Interrupts"), QStringLiteral("count"), 0);
        EXPECT_GT(interrupts, 0);
        EXPECT_FALSE(project.ReadStr(QStringLiteral("Interrupts"), QString::number(interrupts), QString()).isEmpty());

        SymbolDatabase db;
        const SymbolReadOutcome outcome = readBack(db, s.projectFile);
        EXPECT_TRUE(outcome.found);
        for (const SymbolMessage& m : outcome.messages)
            ADD_FAILURE() << qPrintable(m.text);
        EXPECT_GT(db.codeSize, 0);

        // The assembler accepts the listing the compiler wrote.
        const ToolRun assemble = runTool(QStringLiteral("pasm"), {s.projectFile}, dir);
        EXPECT_EQ(assemble.exitCode, 0) << qPrintable(assemble.output) << qPrintable(QString::fromUtf8(readBytes(base + QStringLiteral(".err"))));
    }
}

TEST(CompilerOutput, SymbolFileOfTheFixtureMatchesItsGoldenText)
{
    QTemporaryDir dir;
    copyTree(kGolden, dir.path());
    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Golden.ppro"))}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // Both files are split on CRLF and compared up to the longer one. value() gives an empty
    // string past the end, so a missing or extra line fails at its own place.
    const QStringList actual = QString::fromLatin1(readBytes(dir.filePath(QStringLiteral("Golden.u")))).split(QStringLiteral("\r\n"));
    const QStringList expected = QString::fromLatin1(readBytes(kGolden + QStringLiteral("/Golden.u.expected"))).split(QStringLiteral("\r\n"));
    ASSERT_FALSE(expected.isEmpty());
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i)
        ASSERT_EQ(actual.value(i), expected.value(i)) << "line " << i + 1;
}

TEST(CompilerOutput, FixtureReadsBackWithAddressesTypesAndLines)
{
    QTemporaryDir dir;
    copyTree(kGolden, dir.path());
    ASSERT_EQ(runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Golden.ppro"))}, dir.path()).exitCode, 0);
    SymbolDatabase db;
    const SymbolReadOutcome outcome = readBack(db, dir.filePath(QStringLiteral("Golden.ppro")));
    ASSERT_TRUE(outcome.found);
    EXPECT_TRUE(outcome.messages.isEmpty());

    const tSymbDef* scale = db.findGlobal(QStringLiteral("Scale"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->comment, QStringLiteral("Function Scale(v: Word; var r: Word): Word;"));
    // A non-zero code address shows that the code part of the symbol file reached this routine.
    EXPECT_GT(scale->codeAddress, 0);
    const tSymbDef* spot = db.findGlobal(QStringLiteral("Spot"));
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->size, 9); // two integers and a string of four
    EXPECT_EQ(spot->value, 0x67);
    const tSymbDef* table = db.findGlobal(QStringLiteral("Table"));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->array, nullptr);
    EXPECT_EQ(table->array->elementCount, 3);
    const tSymbDef* state = db.findGlobal(QStringLiteral("TState"));
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->enumeration, nullptr);
    // The enumeration list must give sRun at index 5.
    EXPECT_EQ((*state->enumeration)[5], QStringLiteral("sRun"));

    // Each LINE record names the listing line that holds that source line's code.
    const QStringList listing = QString::fromLatin1(readBytes(dir.filePath(QStringLiteral("Golden.asm")))).split(QStringLiteral("\r\n"));
    int checked = 0;
    // Files are numbered from 1 to fileCount. Each line pair holds a source line and the 1-based
    // listing line of its code.
    for (int f = 1; f <= db.fileCount(); ++f) {
        const tFileDesc& file = db.file(f);
        for (int i = 0; i < file.lineCount; ++i) {
            const int listingLine = file.lines[size_t(i)].second;
            ASSERT_GE(listingLine, 1);
            ASSERT_LE(listingLine, listing.size());
            EXPECT_TRUE(listing[listingLine - 1].contains(QStringLiteral(" %1:").arg(file.lines[size_t(i)].first)))
                << qPrintable(listing[listingLine - 1]);
            ++checked;
        }
    }
    // Requiring more than ten checked pairs keeps an empty line table from passing.
    EXPECT_GT(checked, 10);
}

} // namespace
