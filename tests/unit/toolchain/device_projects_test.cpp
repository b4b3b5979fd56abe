// Every device the compiler describes starts a project that builds: the wizard's program with the
// device named in the project file and clock and serial speed set as "New Project" sets them
// compiles cleanly, and the compiler's memory sizes are those its device description states.
#include "toolchain_support.h"

#include "docs/DeviceFiles.h"
#include "info/BuildLedger.h"
#include "kit/TIniEditor.h"
#include "projects/DeviceSetup.h"
#include "symbols/ReadSymbols.h"

#include <gtest/gtest.h>

using namespace toolchain_test;

TEST(DeviceProjects, EveryDescribedDeviceBuildsWithItsSizes)
{
    // At least four descriptions must load, so a missing or nearly empty device folder fails
    // instead of passing with nothing checked.
    const std::vector<docs::DeviceInfo> devices = docs::readDeviceFolder(QStringLiteral(QUARN_DATA_DIR "/Devices"));
    ASSERT_GE(devices.size(), 4u);
    // Counts XMega devices. At least two are required at the end, so the UARTC0 report branch is
    // exercised as well as UART0.
    int xmega = 0;
    for (const docs::DeviceInfo& d : devices) {
        SCOPED_TRACE(qPrintable(d.file));
        // A description that failed to parse stops this device before any tool runs.
        ASSERT_TRUE(d.problem.isEmpty()) << qPrintable(d.problem);
        xmega += projects::isXMegaDevice(d.name) ? 1 : 0;
        // Each device gets its own folder, removed when scratch goes out of scope at the end of
        // the iteration.
        QTemporaryDir scratch;
        const QString dir = scratch.path();
        const QString projectFile = dir + QStringLiteral("/Board.ppro");
        ASSERT_TRUE(writeText(projectFile, "[MainParams]\r\nMainFile=Board.pas\r\nPROJECTBUILD=0\r\n"));
        TIniEditor project(projectFile, TFileLocation::PathInFileName);
        // The device is written into the project before pappwiz runs, so the wizard starts from a
        // project that already names it.
        ASSERT_TRUE(projects::writeProjectDevice(project, d.name).ok);
        const ToolRun wizard = runTool(QStringLiteral("pappwiz"), {projectFile}, dir);
        ASSERT_EQ(wizard.exitCode, 0) << qPrintable(wizard.output);
        const projects::DeviceSetup setup{d.name, 14745600, 57600};
        ASSERT_TRUE(projects::writeDefinesToFile(dir + QStringLiteral("/Board.pas"), projects::programDefines(setup)).ok);

        // Runs in the project folder, so Board.err and Board.rept land where they are read below.
        const ToolRun make = runTool(QStringLiteral("pcompile"), {projectFile, QStringLiteral("-M")}, dir);
        ASSERT_EQ(make.exitCode, 0) << qPrintable(make.output);
        // Trimmed, so an error file holding only blanks or line ends still counts as clean.
        EXPECT_EQ(readBytes(dir + QStringLiteral("/Board.err")).trimmed(), QByteArray());
        const QByteArray report = readBytes(dir + QStringLiteral("/Board.rept"));
        EXPECT_TRUE(report.contains("Clock=14745600\r\n")) << report.constData();
        // XMega devices report the baud rate under [UARTC0], all others under [UART0].
        EXPECT_TRUE(report.contains(projects::isXMegaDevice(d.name) ? "[UARTC0]\r\nBaudRate=57600\r\n"
                                                                     : "[UART0]\r\nBaudRate=57600\r\n"))
            << report.constData();

        SymbolDatabase db;
        SymbolReadInput in;
        in.projectName = QStringLiteral("Board");
        in.mainFile = dir + QStringLiteral("/Board.pas");
        in.cpuName = d.name;
        // The symbol reader must find the project's symbols before sizes can be measured from
        // them.
        ASSERT_TRUE(ReadSymbols(db, in).found);
        // Sizes come from the symbol database's flash figures together with the report, and must
        // equal the flash, RAM and EEPROM sizes the device description states.
        const info::LedgerRow sizes
            = info::measureBuild(1, QDateTime::currentDateTime(), info::flashFiguresOf(db), dir + QStringLiteral("/Board.rept"));
        EXPECT_EQ(sizes.flashSize, d.flash);
        EXPECT_EQ(sizes.ramSize, d.ram);
        EXPECT_EQ(sizes.eepromSize, d.eeprom);
    }
    EXPECT_GE(xmega, 2);
}
