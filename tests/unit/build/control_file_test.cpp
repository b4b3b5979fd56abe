/*
 * Checks how ReadControlFile builds the tool table from the control file in a program folder. It
 * covers defaults when the file is missing, "{$i}" and relative path expansion, chains, quoted
 * commands, waits and the DOSpath switch. Further tests copy system paths and delimiters into a
 * project ini, find help files and manuals, and round-trip the admin page through LoadControl and
 * SaveControl, with MakeRelativeToProgramDir for paths. Each test gets a fresh temp folder whose
 * "prog/" subfolder is the program folder.
 */
#include "build/ControlFile.h"
#include "build/ControlPage.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace build;

namespace {

// The program folder sits one level below the temp root, so "../" paths and the DOCs folder
// resolve to the temp root itself.
class ControlFileTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // The trailing "/" is needed because callers append file names to this path directly.
    QString programDir() const { return tmp.path() + "/prog/"; }
    // The folder must exist before writeControl opens a file inside it.
    void SetUp() override { QDir().mkpath(programDir()); }
    void writeControl(const QByteArray& text)
    {
        // ControlFileName picks the file name; each call truncates and rewrites the file.
        QFile f(ControlFileName(programDir()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

// With no control file, only PostProc and OptimiserF get default commands; every other tool stays
// empty.
TEST_F(ControlFileTest, MissingFileGivesDefaultsOnly)
{
    const ControlData d = ReadControlFile(programDir(), nullptr);
    for (int i = 0; i < ToolCount; ++i) {
        if (i == ToolPostProc)
            EXPECT_EQ(d.tools[i].Command, "|2|8|7");
        else if (i == ToolOptimiserF)
            EXPECT_EQ(d.tools[i].Command, programDir() + "tools/popt %Proj -s");
        else
            EXPECT_TRUE(d.tools[i].Command.isEmpty()) << i;
    }
    EXPECT_EQ(d.tools[ToolOptimiserF].Name, "OptimiserF");
    EXPECT_FALSE(d.tools[ToolOptimiserF].Wait);
    EXPECT_TRUE(d.tools[ToolRomSim].Wait);
    EXPECT_EQ(d.delimiters.TLeftDelim, "# :");
    EXPECT_EQ(d.delimiters.NLeftDelim, "*");
    EXPECT_EQ(d.delimiters.NRightDelim, "#");
    EXPECT_EQ(d.delimiters.TRightDelim, "");
    // The default first comment delimiter is the single character with code 20.
    EXPECT_EQ(d.comments.Del1L, QString(QChar(20)));
    // Default manuals live in DOCs beside the program folder, so "prog/" gives tmp + "/DOCs".
    EXPECT_EQ(d.manuals[0], QDir::cleanPath(tmp.path() + "/DOCs/DocuCompiler.pdf"));
}

// The entries in this file cover the different cases one by one.
TEST_F(ControlFileTest, EntriesMarkersChainsQuotesAndWaits)
{
    writeControl("[Controls]\n"
                 "Make={$i}\\tools\\quarnc %Proj\n"
                 "Compiler=../bin/./quarnc %Proj %Wp\n"
                 "MakeOpt=\"C:\\Prog Files\\c.exe\" %Proj\n"
                 "PostProc=\n"
                 "Simulator=|2 -x|7\n"
                 "Optimiser=/abs/opt %Proj\n"
                 "ErrorFile=%Mp\\%Mb.err\n"
                 "DOSpath=tRuE\n"
                 "[Waits]\nSimulatorW=False\nDebugW=0\n");
    const ControlData d = ReadControlFile(programDir(), nullptr);
    // "{$i}\\tools\\quarnc" becomes the program folder plus "tools/quarnc": the marker is replaced
    // and backslashes turn into "/".
    EXPECT_EQ(d.tools[ToolMake].Command, programDir() + "tools/quarnc %Proj");
    // "../bin/./quarnc" resolves against the program folder and is cleaned to tmp + "/bin/quarnc".
    EXPECT_EQ(d.tools[ToolCompiler].Command, tmp.path() + "/bin/quarnc %Proj %Wp");
    // A quoted drive-letter path is kept exactly as written.
    EXPECT_EQ(d.tools[ToolMakeOpt].Command, "\"C:\\Prog Files\\c.exe\" %Proj");
    EXPECT_EQ(d.tools[ToolPostProc].Command, ""); // present but empty: no default chain
    EXPECT_EQ(d.tools[ToolSimulator].Command, "|2 -x|7");
    EXPECT_EQ(d.tools[ToolOptimiser].Command, "/abs/opt %Proj");
    // Both "False" and "0" turn a wait off. RomSimW is absent and keeps its default on.
    EXPECT_FALSE(d.tools[ToolSimulator].Wait);
    EXPECT_FALSE(d.tools[ToolDebugger].Wait);
    EXPECT_TRUE(d.tools[ToolRomSim].Wait);
    // The error file pattern is kept raw, backslash and placeholders included.
    EXPECT_EQ(d.errorFilePattern, "%Mp\\%Mb.err");
    EXPECT_TRUE(d.shortPaths);
}

// Only the word "true" in any case sets shortPaths. "1" and "yes" do not, although the checker in
// control_data_test accepts them as yes/no values.
TEST_F(ControlFileTest, DosPathOnlyTrueInAnyCase)
{
    for (const char* v : {"TRUE", "true", "TrUe"}) {
        writeControl(QByteArray("[Controls]\nDOSpath=") + v + "\n");
        EXPECT_TRUE(ReadControlFile(programDir(), nullptr).shortPaths) << v;
    }
    for (const char* v : {"1", "yes", "false", ""}) {
        writeControl(QByteArray("[Controls]\nDOSpath=") + v + "\n");
        EXPECT_FALSE(ReadControlFile(programDir(), nullptr).shortPaths) << v;
    }
}

// Only non-empty system paths overwrite the project. Empty Path1 leaves "keep1", and Path5, which
// the control file lacks, stays as it was.
TEST_F(ControlFileTest, CopiesSystemPathsAndDelimitersIntoProject)
{
    writeControl("[System Paths]\nPath0=/lib/avr\nPath1=\nPath3=/lib/x\n"
                 "[Delimiters]\nTLeftDelim=>>\nNLeftDelim=(\nNRightDelim=)\n");
    const QString proj = tmp.path() + "/Demo.ppro";
    QFile f(proj);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[System Paths]\nPath0=old0\nPath1=keep1\nPath5=keep5\n");
    f.close();

    TIniEditor pini(proj, TFileLocation::PathInFileName);
    const ControlData d = ReadControlFile(programDir(), &pini);
    EXPECT_EQ(pini.ReadStr("System Paths", "Path0", ""), "/lib/avr");
    EXPECT_EQ(pini.ReadStr("System Paths", "Path1", ""), "keep1");
    EXPECT_EQ(pini.ReadStr("System Paths", "Path3", ""), "/lib/x");
    EXPECT_EQ(pini.ReadStr("System Paths", "Path5", ""), "keep5");
    EXPECT_EQ(pini.ReadStr("Error_File", "TLeftDelim", "?"), ">>");
    EXPECT_EQ(pini.ReadStr("Error_File", "NLeftDelim", "?"), "(");
    EXPECT_EQ(pini.ReadStr("Error_File", "NRightDelim", "?"), ")");
    // TRightDelim reads "" rather than the "?" default, so the empty delimiter is also written to
    // the project's Error_File section.
    EXPECT_EQ(pini.ReadStr("Error_File", "TRightDelim", "?"), "");
    EXPECT_EQ(d.delimiters.TLeftDelim, ">>");
}

// Only "Comp.chm" exists, yet HelpFile names "Comp.hlp"; the test expects the ".chm" file to be
// found and reported as existing.
TEST_F(ControlFileTest, HelpFileAndManuals)
{
    QDir().mkpath(programDir() + "help");
    QFile(programDir() + "help/Comp.chm").open(QIODevice::WriteOnly);
    writeControl("[Controls]\nHelpFile={$i}help/Comp.hlp\n[DOCs]\nDocuRef=/m/ref.pdf\n");
    ControlData d = ReadControlFile(programDir(), nullptr);
    EXPECT_EQ(d.compilerHelpFile, programDir() + "help/Comp.chm");
    EXPECT_TRUE(d.compilerHelpExists);
    EXPECT_EQ(d.ideHelpFile, programDir() + "help/QUARN.chm");
    // DocuRef is the fifth manual slot.
    EXPECT_EQ(d.manuals[4], "/m/ref.pdf");

    // StoreManualPath writes to the control file, so a new ReadControlFile sees manual 0 changed.
    ASSERT_TRUE(StoreManualPath(programDir(), 0, "/m/comp.pdf"));
    d = ReadControlFile(programDir(), nullptr);
    EXPECT_EQ(d.manuals[0], "/m/comp.pdf");
}

// The admin page reads rows without defaults, except PostProc, which shows its default chain.
TEST_F(ControlFileTest, AdminPageShowsAndSavesRelativePaths)
{
    writeControl("; installer notes\n"
                 "[Controls]\n"
                 "Make={$i}\\tools\\quarnc %Proj\n"
                 "Compiler=tools/quarnc %Proj\n"
                 "Assembler=../asm/a %Proj\n"
                 "Simulator=|2|7\n"
                 "Optimiser=tools/opt %Proj\n"
                 "ErrorFile=%Mp\\%Mb.err\n"
                 "[System Paths]\nPath0=/lib/avr\n"
                 "[Diverse]\nLanguage=Pascal\n");
    ControlPageData page = LoadControl(programDir());
    ASSERT_EQ(page.rows.size(), ControlRowCount);
    // Captions number rows from 1, so row index 3 reads "4 MakeOptF".
    EXPECT_EQ(ControlRowCaptions().value(3), "4 MakeOptF");
    EXPECT_EQ(ControlRowCaptions().value(RowDosPaths), "DOS paths");
    EXPECT_EQ(page.rows[ToolMake], programDir() + "tools/quarnc %Proj");
    // Compiler's relative "tools/quarnc" is shown as stored, while Optimiser's "tools/opt" on the
    // next lines is shown with the program folder in front.
    EXPECT_EQ(page.rows[ToolCompiler], "tools/quarnc %Proj");          // shown as stored
    EXPECT_EQ(page.rows[ToolAssembler], tmp.path() + "/asm/a %Proj");  // ".." expanded
    EXPECT_EQ(page.rows[ToolSimulator], "|2|7");
    EXPECT_EQ(page.rows[ToolPostProc], "|2|8|7");                      // absent: the default chain
    EXPECT_EQ(page.rows[ToolOptimiser], programDir() + "tools/opt %Proj");
    // An empty row stays empty and is never turned into the program folder path.
    EXPECT_EQ(page.rows[ToolRomSim], "");                              // empty never becomes a folder
    EXPECT_EQ(page.rows[RowLanguage], programDir() + "Pascal");
    EXPECT_EQ(page.rows[RowDosPaths], "false");
    EXPECT_EQ(page.delimiters.TLeftDelim, "");                         // the admin reads no defaults

    // The edits set RomSim inside the program folder, add a delimiter and turn off the simulator
    // wait.
    page.rows[ToolRomSim] = programDir() + "tools/prog %Proj";
    page.delimiters.NLeftDelim = "*";
    page.simWait = false;
    ASSERT_TRUE(SaveControl(programDir(), page));

    const TIniEditor ini(ControlFileName(programDir()), TFileLocation::PathInFileName);
    // On save, paths inside the program folder are written relative, so Make goes back to
    // "tools/quarnc %Proj". The Assembler path outside the folder stays absolute.
    EXPECT_EQ(ini.ReadStr("Controls", "Make", "?"), "tools/quarnc %Proj");
    EXPECT_EQ(ini.ReadStr("Controls", "RomSim", "?"), "tools/prog %Proj");
    EXPECT_EQ(ini.ReadStr("Controls", "Assembler", "?"), tmp.path() + "/asm/a %Proj");
    EXPECT_EQ(ini.ReadStr("Controls", "Simulator", "?"), "|2|7");
    EXPECT_EQ(ini.ReadStr("Controls", "DOSpath", "?"), "false");
    EXPECT_EQ(ini.ReadStr("Diverse", "Language", "?"), "Pascal");
    EXPECT_EQ(ini.ReadStr("Delimiters", "NLeftDelim", "?"), "*");
    EXPECT_FALSE(ini.ReadBool("Waits", "SimulatorW", true));
    EXPECT_EQ(ini.ReadStr("System Paths", "Path0", "?"), "/lib/avr"); // untouched section

    // What the dialog wrote reads back to the same tools in the main window.
    const ControlData d = ReadControlFile(programDir(), nullptr);
    EXPECT_EQ(d.tools[ToolMake].Command, programDir() + "tools/quarnc %Proj");
    EXPECT_EQ(d.tools[ToolRomSim].Command, programDir() + "tools/prog %Proj");
    QFile f(ControlFileName(programDir()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The leading comment line survives the save.
    EXPECT_TRUE(f.readAll().startsWith("; installer notes\n"));
}

// The program folder prefix is stripped only from a value that starts with it. Chains, plain
// words, outside paths and drive paths come back unchanged.
TEST_F(ControlFileTest, RelativeOnlyInsideProgramFolder)
{
    const QString p = programDir();
    EXPECT_EQ(MakeRelativeToProgramDir(p, p + "tools/x %Proj"), "tools/x %Proj");
    EXPECT_EQ(MakeRelativeToProgramDir(p, "/elsewhere/x"), "/elsewhere/x");
    EXPECT_EQ(MakeRelativeToProgramDir(p, "|2|8|7"), "|2|8|7");
    EXPECT_EQ(MakeRelativeToProgramDir(p, "false"), "false");
    EXPECT_EQ(MakeRelativeToProgramDir(p, "C:\\x.exe"), "C:\\x.exe");
}
