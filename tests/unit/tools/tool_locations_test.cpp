// Locations of the maker's utilities in section "Tools": what a launch uses, what the locations
// dialogs show and write back, and the arguments each kind of utility gets.
#include "kit/TIniEditor.h"
#include "tools/ToolLocations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace utilities;

namespace {

void touchFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

struct Folder {
    QTemporaryDir tmp;
    QString prog = tmp.path() + "/";
    TIniEditor ini{tmp.path() + "/QUARN.ini", TFileLocation::PathInFileName};
    QString stored(const char* key) const { return ini.ReadStr("Tools", key, "<none>"); }
};

} // namespace

TEST(ToolLocations, LaunchUsesStoredFileElseExistingDefaultWrittenBack)
{
    Folder f;
    touchFile(f.prog + "HexEdit");
    touchFile(f.prog + "elsewhere/MyHex");

    // Nothing stored: the default exists, is used and written back.
    EXPECT_EQ(resolveForLaunch(f.ini, f.prog, "HexEdit", "HexEdit"), f.prog + "HexEdit");
    EXPECT_EQ(f.stored("HexEdit"), f.prog + "HexEdit");
    // A stored file that exists wins.
    f.ini.WriteStr("Tools", "HexEdit", f.prog + "elsewhere/MyHex");
    EXPECT_EQ(resolveForLaunch(f.ini, f.prog, "HexEdit", "HexEdit"), f.prog + "elsewhere/MyHex");
    // A stored file that was deleted falls back to the default.
    QFile::remove(f.prog + "elsewhere/MyHex");
    EXPECT_EQ(resolveForLaunch(f.ini, f.prog, "HexEdit", "HexEdit"), f.prog + "HexEdit");
    // Neither exists: nothing, and the key is left alone.
    f.ini.WriteStr("Tools", "Qalink", "/gone/Qalink");
    EXPECT_EQ(resolveForLaunch(f.ini, f.prog, "Qalink", "Qalink"), QString());
    EXPECT_EQ(f.stored("Qalink"), "/gone/Qalink");
}

TEST(ToolLocations, DialogReplacesMissingOrDeletedFilesByTheDefault)
{
    Folder f;
    touchFile(f.prog + "mine/Curve");
    f.ini.WriteStr("Tools", "CurveGen", f.prog + "mine/Curve");
    f.ini.WriteStr("Tools", "FlashLoader", f.prog + "deleted/Loader");
    EXPECT_EQ(resolveForDialog(f.ini, f.prog, "CurveGen", "CurveGen"), f.prog + "mine/Curve");
    EXPECT_EQ(resolveForDialog(f.ini, f.prog, "FlashLoader", "FlashLoader"), f.prog + "FlashLoader");
    EXPECT_EQ(f.stored("FlashLoader"), f.prog + "FlashLoader");
    EXPECT_EQ(resolveForDialog(f.ini, f.prog, "TcpTelnet", "NetTools/TCPIP/Telnet"), f.prog + "NetTools/TCPIP/Telnet");
    EXPECT_EQ(f.stored("TcpTelnet"), f.prog + "NetTools/TCPIP/Telnet");
}

TEST(ToolLocations, ArgumentsByKindOfUtility)
{
    host::ProjectContext p;
    p.projectDir = "/p/Demo/";
    p.projectFile = "/p/Demo/Demo.ppro";
    p.name = "Demo";
    p.mainFile = "/p/Demo/Main.pas";
    struct Case {
        const char* command;
        QStringList args;
    } cases[] = {
        {"PixChrEditorItem", {"/p/Demo/"}},
        {"CurveGenItem", {"/p/Demo/Demo.ppro"}},
        {"HexEditBtn", {"/p/Demo/Main.hex"}},
        {"QalinkBtn", {"Demo"}},
        {"DiskFormatItem", {"-R"}},
    };
    for (const Case& c : cases) {
        const UtilityDef* d = utilityByCommand(c.command);
        ASSERT_NE(d, nullptr) << c.command;
        EXPECT_EQ(utilityArguments(d->arg, p), c.args) << c.command;
    }
    EXPECT_EQ(utilityByCommand("MakeBtn"), nullptr);
}
