// The program's command line: what --help lists and what each form of arguments starts.
#include "shell/CommandLine.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using cli::Action;

// Plain arguments are files to open in the IDE. -h anywhere wins and drops the files. --make needs
// a project, and --compile needs --project. An unknown option, or an option after a file, is an
// error.
TEST(CommandLine, EachFormOfArgumentsStartsItsAction)
{
    struct Case {
        QStringList arguments;
        Action action;
        QStringList files;
    };
    const Case cases[] = {
        {{}, Action::StartIde, {}},
        {{"a.pas", "/p/Blinky.ppro"}, Action::StartIde, {"a.pas", "/p/Blinky.ppro"}},
        {{"--help"}, Action::Help, {}},
        {{"a.pas", "-h"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"--make", "x.ppro"}, Action::Headless, {}},
        {{"--compile", "a.pas", "--project", "x.ppro"}, Action::Headless, {}},
        {{"--make"}, Action::Error, {}},                 // the project is missing
        {{"--compile", "a.pas"}, Action::Error, {}},     // --project is missing
        {{"--frobnicate"}, Action::Error, {}},
        {{"a.pas", "--verbose"}, Action::Error, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const cli::Parsed p = cli::Parse(c.arguments);
        EXPECT_EQ(p.action, c.action);
        EXPECT_EQ(p.files, c.files);
        // The error text is non-empty exactly when the action is Error.
        EXPECT_EQ(p.action == Action::Error, !p.error.isEmpty()) << p.error.toStdString();
    }
    // The error message names the option it did not recognise.
    EXPECT_TRUE(cli::Parse({"--frobnicate"}).error.contains("--frobnicate"));
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheCommit)
{
    const QString help = cli::HelpText();
    // The help text must name each option, and also contain the help line of every entry in
    // Options().
    for (const char* option : {"--make", "--compile", "--syntax", "--project", "--version", "--help"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    for (const cli::Option& o : cli::Options())
        EXPECT_TRUE(help.contains(QLatin1String(o.help))) << o.name;
    // The version text is the program name, a two-part version number, and a commit hash of at
    // least seven hex digits that may be followed by a plus.
    EXPECT_TRUE(cli::VersionText().contains(QRegularExpression("^QUARN \\d+\\.\\d+ \\(commit [0-9a-f]{7,}\\+?\\)$")))
        << cli::VersionText().toStdString();
}
