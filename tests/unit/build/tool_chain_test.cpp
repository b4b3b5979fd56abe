#include "build/ToolChain.h"
#include "kit/TIniEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace build;

namespace {

struct FakeRunner : ToolRunHost {
    QStringList existing;   // programs that exist
    QList<int> failAfter;   // step indices whose error check asks to stop
    QStringList log;

    bool checkForTools(const QString& name, const QString& program) override
    {
        if (existing.contains(program))
            return true;
        log << "missing " + name + " " + program;
        return false;
    }
    void execTool(int index, const ToolCommand& cmd, bool wait) override
    {
        log << QStringLiteral("run %1 %2 [%3]%4").arg(index).arg(cmd.program, cmd.argList.join(','), wait ? " wait" : "");
    }
    bool checkForErrors(const QString&) override { return failAfter.contains(lastIndex()); }
    void message(const QString& text) override { log << "msg " + text; }
    int lastIndex() const { return log.isEmpty() ? -1 : log.last().section(' ', 1, 1).toInt(); }
};

ToolTable table()
{
    ToolTable t;
    t[ToolMake].Command = "/t/make %Mb";
    t[ToolCompiler].Command = "/t/comp %Mb";
    t[ToolPostProc].Command = "|2|8 -fast|7";
    t[ToolAssembler].Command = "/t/asm";
    t[ToolOptimiserF].Command = "/t/optf %Proj";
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
    const SetupOutcome out = SetupTool(table(), ToolPostProc, "MakeOpt", true, values(), r);
    EXPECT_EQ(r.log, (QStringList{"run 1 /t/comp [D] wait", "run 7 /t/optf [/p/D.ppro,-fast] wait",
                                  "run 6 /t/asm [] wait"}));
    EXPECT_FALSE(out.aborted || out.stoppedByErrors);
    EXPECT_EQ(out.stepsRun, 3);
}

TEST(SetupTool, ChainStopsAtFirstFailingStep)
{
    FakeRunner r;
    r.existing = {"/t/comp", "/t/optf", "/t/asm"};
    r.failAfter = {7};
    const SetupOutcome out = SetupTool(table(), ToolPostProc, "MakeOpt", true, values(), r);
    EXPECT_EQ(r.log.size(), 2);
    EXPECT_TRUE(out.stoppedByErrors);
    EXPECT_EQ(out.failingTool, 7);

    // without the error check the same chain runs to its end
    FakeRunner r2;
    r2.existing = r.existing;
    r2.failAfter = {7};
    EXPECT_EQ(SetupTool(table(), ToolPostProc, "PostProcessor", false, values(), r2).stepsRun, 3);
}

TEST(SetupTool, CommandFollowedByStepsAndMissingPrograms)
{
    FakeRunner r;
    r.existing = {"/t/make"};
    const SetupOutcome out = SetupTool(table(), ToolSimulator, "Simulator", false, values(), r);
    EXPECT_EQ(r.log, (QStringList{"run 4 /t/make [D] wait", "missing Simulator /t/comp"}));
    EXPECT_TRUE(out.aborted);
    EXPECT_EQ(out.failingTool, 1);
}

TEST(SetupTool, BadStepDigitReportsErrorInAndRunsNothingMore)
{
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
    EXPECT_EQ(MissingToolMessage("Make", ""), "Error\nMake\nnot specified");
    EXPECT_EQ(MissingToolMessage("Make", tmp.path() + "/nothere/quarnc"), "Error\nquarnc\nnot found");
    EXPECT_EQ(MissingToolMessage("Make", exe), "");
    EXPECT_EQ(MissingToolMessage("Make", tmp.path() + "/COMP"), ""); // names match without regard to case
    EXPECT_EQ(MissingToolMessage("Make", tmp.path()), "Error\n" + QFileInfo(tmp.path()).fileName() + "\nnot found");
}

TEST(BuildCommands, OptimiseDirectiveAndBuildCounter)
{
    EXPECT_TRUE(WantsOptimise("program x; {$optimise}"));
    EXPECT_TRUE(WantsOptimise("{$OpTiMiSe}"));
    EXPECT_FALSE(WantsOptimise("program x; {$optimize}"));

    QTemporaryDir tmp;
    TIniEditor ini(tmp.path() + "/D.ppro", TFileLocation::PathInFileName);
    EXPECT_EQ(RaiseProjectBuild(ini), 1);
    EXPECT_EQ(RaiseProjectBuild(ini), 2);
    EXPECT_EQ(RaiseProjectBuild(ini), 3);
    EXPECT_EQ(ini.ReadInt("MainParams", "PROJECTBUILD", 0), 3);
}
