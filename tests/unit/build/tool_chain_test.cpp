/*
 * Tests SetupTool, which runs one ToolTable entry and the chain of steps named by its "|digit"
 * suffixes through a ToolRunHost. FakeRunner runs nothing: it writes each host call into a log,
 * and the order of those log lines is what the tests compare. The fourth SetupTool argument turns
 * the error check after each step on or off. The file also covers ErrorFileWatch,
 * MissingToolMessage, WantsOptimise and RaiseProjectBuild.
 */
#include "build/ToolChain.h"
#include "kit/TIniEditor.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace build;

namespace {

// Each host call leaves one line in log, so a whole chain can be compared as a single list.
struct FakeRunner : ToolRunHost {
    QStringList existing;   // programs that exist
    QList<int> failAfter;   // step indices whose error check asks to stop
    QMap<int, StepResult> results; // how a step ends; otherwise it exits with 0
    QStringList log;

    // Only programs listed in existing are found. An empty program is logged too, which is why an
    // empty entry leaves "missing Debugger " with a trailing blank.
    bool checkForTools(const QString& name, const QString& program) override
    {
        if (existing.contains(program))
            return true;
        log << "missing " + name + " " + program;
        return false;
    }
    // The log line carries the step index, the program, the comma-joined argList and " wait" when
    // asked to wait. A step without an entry in results gets a default StepResult.
    StepResult execTool(int index, const ToolCommand& cmd, bool wait) override
    {
        log << QStringLiteral("run %1 %2 [%3]%4").arg(index).arg(cmd.program, cmd.argList.join(','), wait ? " wait" : "");
        return results.value(index);
    }
    // The check receives no index, so it takes the step from the latest "run" line. It marks a
    // file that is not fresh as " stale" and asks to stop for indices listed in failAfter.
    bool checkForErrors(const QString&, const StepResult& step) override
    {
        log << QStringLiteral("check %1%2").arg(lastIndex()).arg(step.errorFileFresh ? "" : " stale");
        return failAfter.contains(lastIndex());
    }
    void message(const QString& text) override { log << "msg " + text; }
    // Returns the N of the most recent "run N ..." line, or -1 before any step has run.
    int lastIndex() const
    {
        for (qsizetype i = log.size() - 1; i >= 0; --i)
            if (log[i].startsWith("run "))
                return log[i].section(' ', 1, 1).toInt();
        return -1;
    }
};

// The post-processor entry has no program of its own, only steps. From the expected log, digit d
// runs table index d-1: "2" runs 1 (the compiler), "8 -fast" runs 7 with "-fast" appended, and "7"
// runs 6 (the assembler).
ToolTable table()
{
    ToolTable t;
    t[ToolMake].Command = "/t/make %Mb";
    t[ToolCompiler].Command = "/t/comp %Mb";
    t[ToolPostProc].Command = "|2|8 -fast|7";
    t[ToolAssembler].Command = "/t/asm";
    t[ToolOptimiserF].Command = "/t/optf %Proj";
    // This step's own Wait is false, yet its log line says " wait" in the chain: chain steps take
    // the flag of the entry that holds the chain.
    t[ToolOptimiserF].Wait = false;
    t[ToolSimulator].Command = "/t/make %Mb|2";
    return t;
}

PlaceholderValues values()
{
    PlaceholderValues v;
    v.projectFile = "/p/D.ppro";
    v.projectDir = "/p/";
    v.mainFile = "/p/D.ppas";
    return v;
}

} // namespace

TEST(SetupTool, ChainRunsEachStepWithTheHoldersWaitFlag)
{
    FakeRunner r;
    r.existing = {"/t/comp", "/t/optf", "/t/asm"};
    // The steps run as 1, 7, 6, each followed by its check. "[D]" is %Mb of /p/D.ppas.
    const SetupOutcome out = SetupTool(table(), ToolPostProc, "MakeOpt", true, values(), r);
    EXPECT_EQ(r.log, (QStringList{"run 1 /t/comp [D] wait", "check 1", "run 7 /t/optf [/p/D.ppro,-fast] wait",
                                  "check 7", "run 6 /t/asm [] wait", "check 6"}));
    EXPECT_FALSE(out.aborted || out.stoppedByErrors);
    EXPECT_EQ(out.stepsRun, 3);
}

TEST(SetupTool, ChainStopsAtFirstFailingStep)
{
    FakeRunner r;
    r.existing = {"/t/comp", "/t/optf", "/t/asm"};
    // The check after step 7 asks to stop, so the assembler never runs. The log ends after "check
    // 7" with four lines, and step 7 is reported as the failing tool.
    r.failAfter = {7};
    const SetupOutcome out = SetupTool(table(), ToolPostProc, "MakeOpt", true, values(), r);
    EXPECT_EQ(r.log.size(), 4);
    EXPECT_TRUE(out.stoppedByErrors);
    EXPECT_EQ(out.failingTool, 7);

    // without the error check the same chain runs to its end
    FakeRunner r2;
    r2.existing = r.existing;
    r2.failAfter = {7};
    // With the error check off, checkForErrors is never called, so failAfter has no effect and all
    // three steps run.
    EXPECT_EQ(SetupTool(table(), ToolPostProc, "PostProcessor", false, values(), r2).stepsRun, 3);
}

// A step that did not run to its end ends the chain: no error check reads a file it did not
// write, no later step runs, and the run does not count as completed.
TEST(SetupTool, FailedStepEndsTheChainWithoutAnErrorCheck)
{
    using End = StepResult::End;
    // A failed start, a crash, a cancel or not running at all ends the chain. So does a nonzero
    // exit with no fresh error file. A nonzero exit that leaves a fresh error file, or a clean
    // exit, lets the chain go on to the error check.
    struct Case {
        const char* name;
        StepResult compiler;
        bool failed;
    } const cases[] = {
        {"could not start", {End::FailedToStart, 0, false}, true},
        {"crashed", {End::Crashed, 0, true}, true},
        {"cancelled", {End::Cancelled, 0, false}, true},
        {"not run (files not saved)", {End::NotRun, 0, false}, true},
        {"exit code without an error file", {End::Exited, 3, false}, true},
        {"exit code with an error file", {End::Exited, 1, true}, false},
        {"clean exit, error file left from before", {End::Exited, 0, false}, false},
    };
    // Only the compiler's result is changed. The other steps exit with the default result, so a
    // step that does not fail lets the whole three-step chain run.
    for (const Case& c : cases) {
        FakeRunner r;
        r.existing = {"/t/comp", "/t/optf", "/t/asm"};
        r.results[ToolCompiler] = c.compiler;
        const SetupOutcome out = SetupTool(table(), ToolPostProc, "MakeOpt", true, values(), r);
        EXPECT_EQ(out.stepFailed, c.failed) << c.name;
        EXPECT_EQ(out.completed(), !c.failed) << c.name;
        if (c.failed) {
            // A failed step leaves only its run line: no check reads an error file the step may
            // not have written.
            EXPECT_EQ(r.log, QStringList{"run 1 /t/comp [D] wait"}) << c.name;
            EXPECT_EQ(out.failingTool, ToolCompiler) << c.name;
            EXPECT_EQ(out.lastStep.end, c.compiler.end) << c.name;
        } else {
            EXPECT_EQ(r.log.size(), 6) << c.name;
            // A clean exit with a file left from before still gets its check, but that check is
            // marked "stale".
            EXPECT_EQ(r.log.value(1), c.compiler.errorFileFresh ? "check 1" : "check 1 stale") << c.name;
        }
    }
}

// Whether the error file a step leaves is its own: written (or replaced) after the watch began.
TEST(ErrorFileWatch, TellsAFileWrittenByTheStepFromOneLeftStanding)
{
    QTemporaryDir tmp;
    const QString err = tmp.filePath("P.err");
    // Each write truncates the file, so it always holds just the given bytes and the file's time
    // changes.
    auto write = [&](const QByteArray& bytes) {
        QFile f(err);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const struct {
        const char* name;
        bool before;                    // the file exists when the step starts
        std::function<void()> step;     // what the step does to it
        bool rewritten;
    } cases[] = {
        {"left standing", true, [] {}, false},
        {"never written", false, [] {}, false},
        {"written anew", false, [&] { write(""); }, true},
        {"rewritten longer", true, [&] { write("P.pas *3# : boom\n"); }, true},
        {"removed", true, [&] { QFile::remove(err); }, false},
    };
    // Each case first removes the file, creates it empty only when it should exist already, starts
    // the watch, and then lets the step act.
    for (const auto& c : cases) {
        QFile::remove(err);
        if (c.before)
            write("");
        const ErrorFileWatch watch(err);
        c.step();
        EXPECT_EQ(watch.rewritten(), c.rewritten) << c.name;
    }
    // A watch with no path never reports a rewrite.
    EXPECT_FALSE(ErrorFileWatch().rewritten()); // no error file configured
}

TEST(SetupTool, CommandFollowedByStepsAndMissingPrograms)
{
    FakeRunner r;
    r.existing = {"/t/make"};
    // The simulator's own command runs as index 4. Its chain "2" then needs the compiler, which is
    // missing, so the run aborts with failingTool 1. No check is logged because the error check is
    // off.
    const SetupOutcome out = SetupTool(table(), ToolSimulator, "Simulator", false, values(), r);
    EXPECT_EQ(r.log, (QStringList{"run 4 /t/make [D] wait", "missing Simulator /t/comp"}));
    EXPECT_TRUE(out.aborted);
    EXPECT_EQ(out.failingTool, 1);
}

TEST(SetupTool, BadStepDigitReportsErrorInAndRunsNothingMore)
{
    // A non-digit, a zero or an empty step after "|" all give only "Error in " plus the entry: not
    // even the program lookup is done.
    for (const char* entry : {"|x|2", "|0", "|"}) {
        ToolTable t = table();
        t[ToolRomSim].Command = entry;
        FakeRunner r;
        r.existing = {"/t/comp"};
        const SetupOutcome out = SetupTool(t, ToolRomSim, "Rom Simulator", false, values(), r);
        EXPECT_EQ(r.log, QStringList{QString("msg Error in ") + entry}) << entry;
        EXPECT_TRUE(out.aborted);
    }
}

TEST(SetupTool, EmptyOrBlankEntryIsNotSpecified)
{
    // An entry that is empty or all blanks reaches checkForTools with an empty program and aborts
    // without running a step.
    for (const char* entry : {"", "   "}) {
        ToolTable t = table();
        t[ToolDebugger].Command = entry;
        FakeRunner r;
        const SetupOutcome out = SetupTool(t, ToolDebugger, "Debugger", false, values(), r);
        EXPECT_EQ(out.stepsRun, 0);
        EXPECT_TRUE(out.aborted);
        EXPECT_EQ(r.log, QStringList{"missing Debugger "});
    }
}

TEST(CheckForTools, MissingProgramMessages)
{
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/Comp";
    QFile(exe).open(QIODevice::WriteOnly);
    // An empty program reports the tool name and "not specified". A missing program reports its
    // file name and "not found".
    EXPECT_EQ(MissingToolMessage("Make", ""), "Error\nMake\nnot specified");
    EXPECT_EQ(MissingToolMessage("Make", tmp.path() + "/nothere/quarnc"), "Error\nquarnc\nnot found");
    EXPECT_EQ(MissingToolMessage("Make", exe), "");
    // An existing file is found by name in any case: "COMP" finds "Comp".
    EXPECT_EQ(MissingToolMessage("Make", tmp.path() + "/COMP"), ""); // names match without regard to case
    // A folder is not a program, so the path of an existing folder still gives "not found".
    EXPECT_EQ(MissingToolMessage("Make", tmp.path()), "Error\n" + QFileInfo(tmp.path()).fileName() + "\nnot found");
}

TEST(BuildCommands, OptimiseDirectiveAndBuildCounter)
{
    EXPECT_TRUE(WantsOptimise("program x; {$optimise}"));
    EXPECT_TRUE(WantsOptimise("{$OpTiMiSe}"));
    // Only the spelling "optimise" is matched, in any case.
    EXPECT_FALSE(WantsOptimise("program x; {$optimize}"));

    QTemporaryDir tmp;
    TIniEditor ini(tmp.path() + "/D.ppro", TFileLocation::PathInFileName);
    // A fresh project file has no counter, so counting starts at 1. Each call also stores the new
    // value.
    EXPECT_EQ(RaiseProjectBuild(ini), 1);
    EXPECT_EQ(RaiseProjectBuild(ini), 2);
    EXPECT_EQ(RaiseProjectBuild(ini), 3);
    EXPECT_EQ(ini.ReadInt("MainParams", "PROJECTBUILD", 0), 3);
}
