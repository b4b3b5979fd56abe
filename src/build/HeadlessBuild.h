#pragma once
// Building a project from the command line, without a window: the same tool table, placeholders,
// chains, error file and unused report as the Make, Compile and Syntax check buttons, with the
// error list printed as "file:line:column: message" lines for other editors and CI systems.
#include "build/ErrorList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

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

// One entry of the error list a run left: where (the file's full path), what, and its kind.
using HeadlessEntry = ParsedErrorLine;

struct HeadlessOutcome {
    int exitCode = HeadlessClean; // a HeadlessExit code
    std::vector<HeadlessEntry> entries;
};

// Runs the request with the control file of the program folder. Tool output and problems go to
// `log`; the entries of the error list (or of the unused report after a clean run) are handed back.
HeadlessOutcome RunHeadlessCheck(const HeadlessRequest& request, QTextStream& log);

// The same, with the entries printed to `out` as "file:line:column: message" lines. Returns a
// HeadlessExit code.
int RunHeadlessBuild(const HeadlessRequest& request, QTextStream& out, QTextStream& log);

} // namespace build
