// The symbol files our stand-in compiler writes for the bundled samples read without a message.
#include "symbols/ReadSymbols.h"
#include "symbols/SymbolNodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies only the plain files directly inside from, with no recursion, and returns false at the
// first copy that fails. QFile::copy does not overwrite, so a file already present in to also
// makes it fail.
bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
        it.next();
        if (!QFile::copy(it.filePath(), to + QLatin1Char('/') + it.fileName()))
            return false;
    }
    return true;
}

// Result of compileSample: mainFile is set on success, and otherwise error holds a reason or the
// tool's output. Callers test error.isEmpty().
struct Compiled {
    QString mainFile;
    QString error;
};

Compiled compileSample(const QTemporaryDir& dir, const QString& name)
{
    const QString compiler = QStringLiteral(QUARN_TOOLS_DIR "/pcompile");
    const QString folder = dir.filePath(name);
    // Each sample is compiled in its own copy under the temporary folder, so the build output
    // lands there and not in the data folder.
    if (!copyFolder(QStringLiteral(QUARN_DATA_DIR "/Samples/Pelmor/") + name, folder))
        return {{}, "cannot copy the sample"};
    QProcess p;
    p.setWorkingDirectory(folder);
    // The compiler gets the sample's .ppro file and -M. The main source is then taken to be
    // <name>.pas in the same folder.
    p.start(compiler, {folder + QLatin1Char('/') + name + QStringLiteral(".ppro"), QStringLiteral("-M")});
    // A run still going after 60 seconds, or one that exits non-zero, counts as a failure and
    // reports both output streams.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {{}, QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
    return {folder + QLatin1Char('/') + name + QStringLiteral(".pas"), {}};
}

TEST(SymbolToolchain, SamplesCompileAndReadWithoutMessages)
{
    if (!QFile::exists(QStringLiteral(QUARN_TOOLS_DIR "/pcompile")))
        GTEST_SKIP() << "the stand-in compiler is not built";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* sample;
        const char* cpu;
        const char* unitFile;     // a unit file of the project, "" for none
        const char* routine;      // a routine of the program or an interface
    } cases[] = {
        {"Blinky", "ATmega128", "Leds.pas", "LedsOn"},
        {"XMegaDemo", "XMega128A1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const Compiled compiled = compileSample(dir, QString::fromLatin1(c.sample));
        ASSERT_TRUE(compiled.error.isEmpty()) << compiled.error.toStdString();
        SymbolDatabase db;
        // Aggregate order: project name, main file, CPU name.
        SymbolReadInput in{QString::fromLatin1(c.sample), compiled.mainFile, QString::fromLatin1(c.cpu)};
        const SymbolReadOutcome out = ReadSymbols(db, in);
        ASSERT_TRUE(out.found);
        for (const SymbolMessage& m : out.messages)
            ADD_FAILURE() << m.text.toStdString();
        EXPECT_FALSE(db.systemTreeSymbols.empty());
        EXPECT_FALSE(db.projectTreeSymbols.empty());
        // Unit 0 must be the program itself, named like the sample, and file index 1 must have
        // line entries.
        EXPECT_EQ(db.unit(0).unitName, QString::fromLatin1(c.sample));
        EXPECT_GT(db.file(1).lineCount, 0);
        EXPECT_GT(db.codeSize, 0);
        // An empty string in the case table turns off the unit check or the routine check for that
        // sample.
        if (*c.unitFile) {
            EXPECT_GT(db.unitIndexOfFile(QString::fromLatin1(c.unitFile)), 0);
            // The unit's heading in the project function list keeps its whole name.
            const QString heading = QStringLiteral("UNIT ") + QFileInfo(QString::fromLatin1(c.unitFile)).completeBaseName();
            EXPECT_TRUE(db.projectFunctions.contains(heading)) << db.projectFunctions.join('|').toStdString();
        }
        if (*c.routine) {
            const tSymbDef* r = db.findGlobal(QString::fromLatin1(c.routine));
            ASSERT_TRUE(r);
            EXPECT_GT(r->value, 0) << "the code part gave it its address";
            EXPECT_FALSE(r->comment.isEmpty());
        }
        // Every symbol node can be shown and opened.
        for (const tSymbDef* s : db.projectTreeSymbols) {
            const tNodeData n = makeSymbolNode(*s);
            EXPECT_FALSE(nodeText(n, TreeKind::Project).trimmed().isEmpty());
            // Called only to see that building the children of every node goes through. The result
            // is not checked.
            childNodes(n);
        }
    }
}

} // namespace
