#pragma once
// Start and end of the console companions: find the project named on the command line, and
// write the error file (errors only) when done. Problems without a project go to stderr.
#include "ErrorReport.h"
#include "ToolProject.h"

#include <optional>

namespace tools {

struct CompanionRun {
    ToolArguments args;
    ProjectInfo project;
};

std::optional<CompanionRun> startCompanion(const char* tool, const QStringList& arguments);
// Exit code: 0 no errors, 1 errors reported, 2 the error file could not be written.
int finishCompanion(const char* tool, const CompanionRun& run, const DiagnosticList& diags);

} // namespace tools
