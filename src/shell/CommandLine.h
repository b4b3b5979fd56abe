#pragma once
// The program's command line: the options `quarn --help` lists, what the program does with them
// (print and exit, build without a window, or start the IDE with files and projects to open).
// To add an option: a row in Options() and a case in Parse().
#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

struct Option {
    const char* name;     // "--make"
    const char* argument; // "PROJECT.ppro", or "" for a switch
    const char* help;
};
// Every option the program knows, in the order --help lists them.
const std::vector<Option>& Options();

enum class Action {
    StartIde, // the window, with `files` to open
    Help,     // print HelpText() and exit
    Version,  // print VersionText() and exit
    Headless, // a build without a window (build::ParseHeadlessArguments reads the arguments)
    Error     // print `error` and the usage, exit with 2
};

struct Parsed {
    Action action = Action::StartIde;
    QStringList files; // source files and project files named on the command line
    QString error;
};
// `arguments` without the program name.
Parsed Parse(const QStringList& arguments);

QString HelpText();
// "QUARN <version> (commit <hash>)".
QString VersionText();

} // namespace cli
