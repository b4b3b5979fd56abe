// Programs of many units: the compiler builds them cleanly and the IDE's reader finds every unit
// with its exports, private symbols and routine addresses in the symbol file.
#include "generated_project.h"

#include "symbols/ReadSymbols.h"

#include <gtest/gtest.h>

using namespace toolchain_test;

namespace {

TEST(ManyUnits, GeneratedProjectBuildsCleanlyAndReadsBackWhole)
{
    // Three units is the smallest case where a unit (U3) also uses unit k/2 (U1) in its
    // implementation; 150 and 250 stress the count.
    for (const int units : {3, 150, 250}) {
        SCOPED_TRACE(units);
        QTemporaryDir dir;
        const QString project = writeGeneratedProject(dir.path(), units);
        ASSERT_FALSE(project.isEmpty());
        const ToolRun run = runTool(QStringLiteral("pcompile"), {project}, dir.path());
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.output);
        EXPECT_TRUE(run.output.startsWith(QStringLiteral("Many: 0 error(s)"))) << qPrintable(run.output);
        // The error file must exist yet be empty; otherwise its contents are printed.
        const QFileInfo errorFile(dir.filePath(QStringLiteral("Many.err")));
        EXPECT_TRUE(errorFile.exists());
        EXPECT_EQ(errorFile.size(), 0) << qPrintable(QString::fromUtf8(readBytes(errorFile.filePath())));

        SymbolDatabase db;
        // The input gives the project name, the main file and a CPU name matching the CPUname in
        // the generated project file.
        const SymbolReadOutcome out = ReadSymbols(db, {QStringLiteral("Many"), dir.filePath(QStringLiteral("Many.pas")), QStringLiteral("ATmega128")});
        ASSERT_TRUE(out.found);
        // Any message from the reader counts as a failure, even when the symbols were found.
        for (const SymbolMessage& m : out.messages)
            ADD_FAILURE() << qPrintable(m.text);
        EXPECT_EQ(db.unit(0).unitName, QStringLiteral("Many"));
        // Entry 0 is the program itself, so the count is one more than the units.
        ASSERT_EQ(db.unitCount(), units + 1);
        for (int k = 1; k <= units; ++k) {
            SCOPED_TRACE(k);
            const QString n = QString::number(k);
            // Looked up by file name. It must be above 0, since entry 0 is the program.
            const int entry = db.unitIndexOfFile(QStringLiteral("U%1.pas").arg(k));
            ASSERT_GT(entry, 0);
            const TDict& unit = db.unit(entry);
            EXPECT_EQ(unit.unitName, QStringLiteral("U") + n);
            // Interface names must be exported. Count is declared in the implementation, so it is
            // only sought in the unit's own dictionary.
            for (const QString& name : {QStringLiteral("Limit"), QStringLiteral("TRec"), QStringLiteral("Rec")})
                EXPECT_TRUE(unit.exports.find(name + n)) << qPrintable(name + n);
            EXPECT_TRUE(unit.dictionary.find(QStringLiteral("Count") + n));
            const tSymbDef* step = db.findGlobal(QStringLiteral("Step") + n); // routines are global
            ASSERT_TRUE(step);
            EXPECT_GT(step->codeAddress, 0) << "the code part gave it its address";
            const tSymbDef* rec = db.findGlobal(QStringLiteral("Rec") + n);
            ASSERT_TRUE(rec);
            ASSERT_TRUE(rec->members);
            // 2 bytes for Id, 1 for Level and 5 for Tag (length byte plus four characters) make 8.
            EXPECT_EQ(rec->size, 8); // a word, a byte and a string of four
        }
    }
}

} // namespace
