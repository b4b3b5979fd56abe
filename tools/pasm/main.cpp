// pasm: checks the compiler's assembler listing of a project before it goes to the device.
//   pasm <project.ppro> [-R]
// Problems are reported in the error file at the source line whose code they belong to.
#include "AsmChecker.h"
#include "ErrorReport.h"
#include "ToolProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // mid(1) drops the program name before the arguments are split.
    const tools::ToolArguments args = tools::parseArguments(app.arguments().mid(1));
    const ValueResult<tools::ProjectInfo> project = tools::loadProject(args.project);
    if (!project) {
        err << "pasm: " << project.message << '\n';
        // Exit 2 means the tool could not run or write its report; 1 means errors were reported.
        return 2;
    }
    tools::DiagnosticList diags;
    const QString listingPath = project->mainWithExtension(QStringLiteral("asm"));
    const ValueResult<tools::AsmListing> listing = tools::readAsmListing(listingPath);
    quint32 bytes = 0;
    if (!listing) {
        // An unreadable listing is reported at the top of the main file.
        diags.error(project->mainFile, 1, 1, listing.message);
    } else {
        tools::AsmChecker checker(*listing);
        for (const tools::AsmProblem& p : checker.check()) {
            // Problems traced to a source line go to that file, taken relative to the project
            // folder; the rest point into the listing.
            if (p.line->sourceLine > 0)
                diags.error(QDir(project->projectDir).absoluteFilePath(p.line->sourceFile), p.line->sourceLine, 1,
                            QStringLiteral("Assembler: ") + p.text);
            else
                diags.error(listingPath, p.line->listingLine, 1, QStringLiteral("Assembler: ") + p.text);
            // Reporting stops once ten errors are in the list.
            if (diags.errorCount() >= 10)
                break;
        }
        bytes = checker.codeBytes();
    }
    // An empty work file makes the %W placeholders use the main file.
    if (Result r = diags.writeErrorsOnly(tools::errorFilePath(*project, QString()), project->delimiters); !r) {
        err << "pasm: " << r.message << '\n';
        return 2;
    }
    // -R leaves out the summary line.
    if (!args.has(QStringLiteral("R")))
        QTextStream(stdout) << project->projectName << ": " << diags.errorCount() << " error(s), " << bytes << " bytes\n";
    return diags.hasErrors() ? 1 : 0;
}
