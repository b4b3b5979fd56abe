// User tools: the stored value's fields, the settings round trip with renaming, and what a start
// runs (parameters as arguments, lower case, no shell, project folder as default working folder).
#include "kit/TExecExe.h"
#include "kit/TIniEditor.h"
#include "tools/UserTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace utilities;

TEST(UserTools, SplitsStoredValues)
{
    // Splitting is at "|": blanks around each field are trimmed, blanks inside one are kept,
    // fields past the third are dropped, and missing fields come back empty.
    struct Case {
        const char* value;
        UserTool expected;
    } cases[] = {
        {"/usr/bin/ed | /tmp | -V", {"/usr/bin/ed", "/tmp", "-V"}},
        {"/usr/bin/ed", {"/usr/bin/ed", "", ""}},
        {"/usr/bin/ed||", {"/usr/bin/ed", "", ""}},
        {"prog|dir|a b|ignored", {"prog", "dir", "a b"}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitUserToolValue(c.value), c.expected) << c.value;
    }
}

TEST(UserTools, StoreRenameAndEraseKeepOnlyTheCurrentKey)
{
    QTemporaryDir dir;
    TIniEditor ini(dir.path() + "/QUARN.ini", TFileLocation::PathInFileName);
    const UserTool t{"/bin/prog dir/x", "/work dir", "-a \"b c\""};
    ASSERT_TRUE(StoreUserTool(ini, "Zeta", {}, t));
    ASSERT_TRUE(StoreUserTool(ini, "Alpha", {}, UserTool{"/bin/a", "", ""}));
    // Storing with an empty old title adds a key. Titles are listed in the section's order, not
    // sorted.
    EXPECT_EQ(ReadUserToolTitles(ini), (QStringList{"Zeta", "Alpha"})); // the section's order
    EXPECT_EQ(ReadUserTool(ini, "Zeta"), t);

    // Renaming removes the old key and adds the new one at the end, so the order becomes Alpha,
    // Omega.
    ASSERT_TRUE(StoreUserTool(ini, "Omega", "Zeta", t)); // renamed in "Edit"
    EXPECT_EQ(ReadUserToolTitles(ini), (QStringList{"Alpha", "Omega"}));
    EXPECT_EQ(ReadUserTool(ini, "Omega"), t);

    // The same old and new title edits the value in place without adding a second Alpha key.
    ASSERT_TRUE(StoreUserTool(ini, "Alpha", "Alpha", UserTool{"/bin/b", "", ""})); // edited in place
    EXPECT_EQ(ReadUserToolTitles(ini).count("Alpha"), 1);
    EXPECT_EQ(ReadUserTool(ini, "Alpha").program, "/bin/b");

    ASSERT_TRUE(EraseUserTool(ini, "Alpha"));
    EXPECT_EQ(ReadUserToolTitles(ini), QStringList{"Omega"});
}

TEST(UserTools, TitlesTheSettingsFileCannotHoldAreRefused)
{
    // Refused: empty or blank titles, titles holding "=", bracketed titles and titles starting
    // with ";". A "|" is accepted in a title even though it separates the fields of the value.
    for (const char* bad : {"", "   ", "a=b", "[Section]", ";comment"})
        EXPECT_FALSE(IsValidUserToolTitle(bad)) << bad;
    for (const char* good : {"Editor", "My tool & more", "x|y"})
        EXPECT_TRUE(IsValidUserToolTitle(good)) << good;
}

TEST(UserTools, LaunchTakesParametersAsLowerCaseArgumentsAndDefaultsTheFolder)
{
    QTemporaryDir dir;
    const QString prog = dir.path() + "/Tool";
    QFile f(prog);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    struct Case {
        UserTool tool;
        QStringList args;
        QString workDir;
        bool exists;
    } cases[] = {
        {{prog, "", "-V"}, {"-v"}, "/proj/", true},
        {{prog, "/elsewhere", "-A \"Two Words\" $(X);y"}, {"-a", "two words", "$(x);y"}, "/elsewhere", true},
        {{dir.path() + "/tool", "", ""}, {}, "/proj/", true}, // found whatever the case of its name
        {{dir.path() + "/missing", "", "-x"}, {"-x"}, "/proj/", false},
        {{"", "", ""}, {}, "/proj/", false},
    };
    for (const Case& c : cases) {
        // A missing program still gets its arguments and folder; only programExists is false.
        const UserToolLaunch l = PrepareUserToolLaunch(c.tool, "/proj/");
        EXPECT_EQ(l.args, c.args) << c.tool.params.toStdString();
        EXPECT_EQ(l.workDir, c.workDir) << c.tool.params.toStdString();
        EXPECT_EQ(l.programExists, c.exists) << c.tool.program.toStdString();
        if (c.exists) {
            // The program is the path of the file actually found, even when the stored name
            // differs in case.
            EXPECT_EQ(l.program, prog);
        }
    }
}

TEST(UserTools, ParametersReachTheProgramVerbatimWithoutAShell)
{
    const QString touch = QStandardPaths::findExecutable("touch");
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program";
    // Waiting for the program turns an event loop.
    int argc = 1;
    char name[] = "user_tools_test";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // A QCoreApplication is created only when none exists yet; the unique_ptr destroys it at the
    // end of the test.
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    QTemporaryDir dir;
    // A shell would run the substitution and split at ";"; started directly, each is one file name.
    const UserToolLaunch l = PrepareUserToolLaunch(UserTool{touch, dir.path(), "\"a b;touch pwned\" $(touch x)"}, "/proj/");
    TExecExe exec;
    exec.Program = l.program;
    exec.Arguments = l.args;
    exec.WorkDir = l.workDir;
    // Waits for touch to finish, so its files exist before the folder is listed.
    exec.WaitExe = true;
    ASSERT_TRUE(exec.Execute());
    const QStringList made = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // Exactly three files, sorted by name, show that each argument reached touch unchanged as one
    // file name.
    EXPECT_EQ(made, (QStringList{"$(touch", "a b;touch pwned", "x)"}));
}
