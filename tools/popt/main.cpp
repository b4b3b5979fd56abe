// popt: the optimiser. Works out what each routine of the last build shrinks to and writes the
// sizes to the main file's ".opt" report ("name,before,after"; "REMOVED" for dead routines).
//   popt <project.ppro> [-s] [-R]      -s: the fast run (local rewrites only)
#include "AsmListing.h"
#include "CodePart.h"
#include "ErrorReport.h"
#include "Peephole.h"
#include "ToolProject.h"
#include "kit/AtomicFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const tools::ToolArguments args = tools::parseArguments(app.arguments().mid(1));
    const ValueResult<tools::ProjectInfo> project = tools::loadProject(args.project);
    if (!project) {
        err << "popt: " << project.message << '\n';
        return 2;
    }
    // -s selects the fast run, which optimise receives as its third argument.
    const bool fast = args.has(QStringLiteral("S"));
    tools::DiagnosticList diags;
    const ValueResult<tools::AsmListing> listing = tools::readAsmListing(project->mainWithExtension(QStringLiteral("asm")));
    const ValueResult<tools::CodePart> code = tools::readCodePart(project->mainWithExtension(QStringLiteral("u")));
    int before = 0, after = 0;
    // Either failure gives one diagnostic; when both files fail, only the listing's message is
    // shown.
    if (!listing || !code) {
        diags.error(project->mainFile, 1, 1, QStringLiteral("Optimiser: ") + (!listing ? listing.message : code.message));
    } else {
        QByteArray report;
        for (const tools::RoutineSaving& s : tools::optimise(*listing, *code, fast)) {
            // Each line ends in CR LF and is converted to Latin-1; for example a routine shrinking
            // from 40 to 32 bytes gives name,40,32.
            report += QStringLiteral("%1,%2,%3\r\n").arg(s.name).arg(s.before).arg(s.removed ? QStringLiteral("REMOVED") : QString::number(s.after)).toLatin1();
            before += s.before;
            // The totals add s.after for every routine, removed ones included.
            after += s.after;
        }
        // The report is written atomically; a failure to write it becomes an error in the error
        // file rather than exit code 2.
        if (Result r = kit::writeFileAtomically(project->mainWithExtension(QStringLiteral("opt")), report); !r)
            diags.error(project->mainFile, 1, 1, QStringLiteral("Optimiser: ") + r.message);
    }
    if (Result r = diags.writeErrorsOnly(tools::errorFilePath(*project, QString()), project->delimiters); !r) {
        err << "popt: " << r.message << '\n';
        return 2;
    }
    // The summary names the run and the byte totals unless -R is given.
    if (!args.has(QStringLiteral("R")))
        QTextStream(stdout) << project->projectName << (fast ? ": fast" : ": full") << " optimisation, " << before
                            << " -> " << after << " bytes\n";
    // Exit 1 when any error was recorded, else 0.
    return diags.hasErrors() ? 1 : 0;
}
