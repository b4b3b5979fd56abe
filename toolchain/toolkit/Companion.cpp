/*
 * Entry and exit steps shared by the console tools. startCompanion loads the project from the
 * parsed arguments, or prints the failure as "tool: message" on stderr. finishCompanion writes the
 * error file, which is left empty when there are no errors.
 */
#include "Companion.h"

#include <QTextStream>

namespace tools {

std::optional<CompanionRun> startCompanion(const char* tool, const QStringList& arguments)
{
    CompanionRun run;
    run.args = parseArguments(arguments);
    ValueResult<ProjectInfo> project = loadProject(run.args.project);
    if (!project) {
        QTextStream(stderr) << tool << ": " << project.message << '\n';
        return std::nullopt;
    }
    run.project = *project;
    return run;
}

int finishCompanion(const char* tool, const CompanionRun& run, const DiagnosticList& diags)
{
    if (Result r = diags.writeErrorsOnly(errorFilePath(run.project, QString()), run.project.delimiters); !r) {
        QTextStream(stderr) << tool << ": " << r.message << '\n';
        return 2;
    }
    return diags.hasErrors() ? 1 : 0;
}

} // namespace tools
