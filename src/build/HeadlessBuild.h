#pragma once
// Building a project from the command line, without a window: the same tool table, placeholders,
// chains, error file and unused report as the Make, Compile and Syntax check buttons, with the
// error list printed as "file:line:column: message" lines for other editors and CI systems.
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

namespace build {

struct HeadlessRequest {
    enum class Kind { Make, Compile, Syntax };
    Kind kind = Kind::Make;
    QString projectFile; // the project to build (".ppro")
    QString workFile;    // the file to compile or check; empty for Make
};

// Exit codes of a headless run; HeadlessNotFound also stands for a project or control file that is
// there but cannot be read, and for a project file whose build number could not be written. A tool
// that could not start, crashed, or failed without leaving an error file also ends with 2.
enum HeadlessExit { HeadlessClean = 0, HeadlessErrors = 1, HeadlessNotFound = 2, HeadlessToolFailed = 2 };

// Reads "--make PROJECT", "--compile FILE --project PROJECT" or "--syntax FILE --project PROJECT"
// from the program's arguments (without the program name). Nothing when none of the three is
// given (the IDE starts); a request with `error` set when they are given wrongly.
struct HeadlessParse {
    std::optional<HeadlessRequest> request;
    QString error; // the usage problem, for the user
};
HeadlessParse ParseHeadlessArguments(const QStringList& arguments);

// Runs the request with the control file of the program folder. Tool output goes to `log`,
// the error list to `out`, problems to `log` as well. Returns a HeadlessExit code.
int RunHeadlessBuild(const HeadlessRequest& request, QTextStream& out, QTextStream& log);

} // namespace build
