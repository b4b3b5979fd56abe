// The companion tools on a built fixture: optimiser sizes, the assembler's check of the
// listing, the application wizard and the shipped unit template.
#include "toolchain_support.h"

#include "build/ControlFile.h"
#include "build/ErrorList.h"
#include "projects/UnitTemplate.h"

#include <gtest/gtest.h>

using namespace toolchain_test;

namespace {

// Fixture project that each test copies into its own scratch folder before building.
const QString kGolden = QStringLiteral(QUARN_FIXTURES "/toolchain/golden");

// One row of the optimiser's .opt report: a routine name, its size before and after, and whether
// it was dropped.
struct OptLine {
    QString name;
    int before = 0;
    int after = 0;
    bool removed = false;
};

// Keeps only lines with exactly three comma-separated fields. A third field of REMOVED sets
// removed, and because toInt fails on that text, after becomes 0.
QList<OptLine> readOpt(const QString& path)
{
    QList<OptLine> out;
    for (const QString& line : readLines(path)) {
        const QStringList f = line.split(',');
        if (f.size() == 3)
            out.append({f[0], f[1].toInt(), f[2].toInt(), f[2] == QLatin1String("REMOVED")});
    }
    return out;
}

TEST(Companions, OptimiserReportsSizesAndFastDoesLess)
{
    QTemporaryDir dir;
    copyTree(kGolden, dir.path());
    const QString project = dir.filePath(QStringLiteral("Golden.ppro"));
    // The optimiser works on what the compiler left, so the compile has to succeed first.
    ASSERT_EQ(runTool(QStringLiteral("pcompile"), {project}, dir.path()).exitCode, 0);

    ASSERT_EQ(runTool(QStringLiteral("popt"), {project}, dir.path()).exitCode, 0);
    const QList<OptLine> full = readOpt(dir.filePath(QStringLiteral("Golden.opt")));
    // The second run rewrites Golden.opt, which is why the full results are read before it.
    ASSERT_EQ(runTool(QStringLiteral("popt"), {project, QStringLiteral("-s")}, dir.path()).exitCode, 0);
    const QList<OptLine> fast = readOpt(dir.filePath(QStringLiteral("Golden.opt")));

    ASSERT_EQ(full.size(), 3); // PumpOn, Scale, Worker
    ASSERT_EQ(fast.size(), full.size());
    int fullTotal = 0, fastTotal = 0;
    // Rows are paired by position. The fast run must keep every routine and grow none of them, yet
    // shrink less in total than the full run.
    for (int i = 0; i < full.size(); ++i) {
        EXPECT_EQ(full[i].name, fast[i].name);
        EXPECT_EQ(full[i].before, fast[i].before);
        EXPECT_FALSE(fast[i].removed);
        EXPECT_LE(fast[i].after, fast[i].before);
        fullTotal += full[i].after;
        fastTotal += fast[i].after;
    }
    EXPECT_LT(fullTotal, fastTotal);
}

TEST(Companions, OptimiserRemovesRoutinesNobodyCalls)
{
    QTemporaryDir dir;
    // A minimal project naming only the main file, written with CRLF line ends.
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.ppro")), "[MainParams]\r\nMainFile=Main.pas\r\n"));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.pas")),
                          "program Main;\nvar a: Byte;\nprocedure Used;\nbegin\n  a := 1;\nend;\nprocedure Idle;\nbegin\n  a := 2;\nend;\nbegin\n  Used;\nend.\n"));
    ASSERT_EQ(runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Main.ppro"))}, dir.path()).exitCode, 0);
    ASSERT_EQ(runTool(QStringLiteral("popt"), {dir.filePath(QStringLiteral("Main.ppro"))}, dir.path()).exitCode, 0);
    const QList<OptLine> opt = readOpt(dir.filePath(QStringLiteral("Main.opt")));
    // Idle is never called from the main block, so it is the only routine reported as removed. The
    // expected rows follow the order in which the routines appear in the source.
    ASSERT_EQ(opt.size(), 2);
    EXPECT_EQ(opt[0].name, QStringLiteral("Used"));
    EXPECT_FALSE(opt[0].removed);
    EXPECT_EQ(opt[1].name, QStringLiteral("Idle"));
    EXPECT_TRUE(opt[1].removed);
}

TEST(Companions, AssemblerReportsABadInstructionAtItsSourceLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.ppro")), "[MainParams]\r\nMainFile=Main.pas\r\n"));
    // The fifth source line holds the unknown LDX, and the sixth jumps to a label that is never
    // defined. The LDI before them is valid.
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.pas")),
                          "program Main;\nbegin\n  asm\n    LDI R16, 1\n    LDX R16, 2\n    RJMP Nowhere\n  endasm;\nend.\n"));
    ASSERT_EQ(runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Main.ppro"))}, dir.path()).exitCode, 0);
    // The compile must succeed, and only the assembler rejects the block, exiting with 1 and
    // writing its errors to Main.err.
    EXPECT_EQ(runTool(QStringLiteral("pasm"), {dir.filePath(QStringLiteral("Main.ppro"))}, dir.path()).exitCode, 1);
    const QStringList errors = readLines(dir.filePath(QStringLiteral("Main.err")));
    ASSERT_EQ(errors.size(), 2);
    // With the default delimiters, the file name comes back as the full path inside the scratch
    // folder.
    const auto first = build::ParseErrorLine(errors[0], build::ErrorDelimiters{});
    const auto second = build::ParseErrorLine(errors[1], build::ErrorDelimiters{});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->fileName, dir.filePath(QStringLiteral("Main.pas")));
    EXPECT_EQ(first->line, 5);
    EXPECT_TRUE(first->message.contains(QStringLiteral("Unknown instruction: LDX")));
    EXPECT_EQ(second->line, 6);
    EXPECT_TRUE(second->message.contains(QStringLiteral("Undefined symbol: Nowhere")));
}

TEST(Companions, WizardCreatesTheMainFileOnceFromTheTemplate)
{
    QTemporaryDir dir;
    const QString main = dir.filePath(QStringLiteral("Robot.pas"));
    // The wizard gets the path of the main file to create. The program heading must use the file's
    // base name, with the template's %NAME% placeholder replaced.
    ASSERT_EQ(runTool(QStringLiteral("pappwiz"), {main}, dir.path()).exitCode, 0);
    const QByteArray text = readBytes(main);
    EXPECT_TRUE(text.startsWith("program Robot;"));
    EXPECT_FALSE(text.contains("%NAME%"));

    // The new file compiles as it stands.
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Robot.ppro")), "[MainParams]\r\nMainFile=Robot.pas\r\n"));
    EXPECT_EQ(runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Robot.ppro"))}, dir.path()).exitCode, 0);

    // An existing file is left alone.
    ASSERT_TRUE(writeText(main, "keep me"));
    // A second run on an existing file exits with 1 and leaves the file's contents as they were.
    EXPECT_EQ(runTool(QStringLiteral("pappwiz"), {main}, dir.path()).exitCode, 1);
    EXPECT_EQ(readBytes(main), QByteArray("keep me"));
}

TEST(Companions, UnitFromTheShippedTemplateCompiles)
{
    // The template the program folder's control file names, filled in as the new-unit dialog does.
    const QString dist = QFileInfo(QStringLiteral(QUARN_TOOLS_DIR)).path() + '/';
    // The unitTemplate entry of that folder's control file gives the template path.
    const QString templatePath = build::ReadControlFile(dist, nullptr).unitTemplate;
    QStringList lines;
    ASSERT_TRUE(projects::unit::loadTemplate(templatePath, &lines).ok) << qPrintable(templatePath);
    QTemporaryDir dir;
    // instantiate fills in the loaded lines for the unit name Counter before writeUnit saves them
    // as Counter.pas.
    ASSERT_TRUE(projects::unit::writeUnit(dir.filePath(QStringLiteral("Counter.pas")),
                                          projects::unit::instantiate(lines, QStringLiteral("Counter")))
                    .ok);
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.ppro")), "[MainParams]\r\nMainFile=Main.pas\r\n"));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.pas")), "program Main;\nuses Counter;\nbegin\nend.\n"));

    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Main.ppro"))}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // Besides the zero exit, an empty error file and a Counter.PCU on disk show that the unit
    // itself was compiled.
    EXPECT_TRUE(readLines(dir.filePath(QStringLiteral("Main.err"))).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Counter.PCU"))));
}

} // namespace
