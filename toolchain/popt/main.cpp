// popt: the optimiser. Works out what each routine of the last build shrinks to and writes the
// sizes to the main file's ".opt" report ("name,before,after"; "REMOVED" for dead routines).
//   popt <project.ppro> [-s] [-R]      -s: the fast run (local rewrites only)
#include "AsmListing.h"
#include "AtomicWrite.h"
#include "CodePart.h"
#include "Companion.h"
#include "Peephole.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<tools::CompanionRun> run = tools::startCompanion("popt", app.arguments().mid(1));
    if (!run)
        return 2;
    const tools::ProjectInfo& project = run->project;
    const bool fast = run->args.has(QStringLiteral("S"));
    tools::DiagnosticList diags;
    const tools::ValueResult<tools::AsmListing> listing = tools::readAsmListing(project.mainWithExtension(QStringLiteral("asm")));
    const tools::ValueResult<tools::CodePart> code = tools::readCodePart(project.mainWithExtension(QStringLiteral("u")));
    int before = 0, after = 0;
    if (!listing || !code) {
        diags.error(project.mainFile, 1, 1, QStringLiteral("Optimiser: ") + (!listing ? listing.message : code.message));
    } else {
        QByteArray report;
        for (const tools::RoutineSaving& s : tools::optimise(*listing, *code, fast)) {
            report += QStringLiteral("%1,%2,%3\r\n").arg(s.name).arg(s.before).arg(s.removed ? QStringLiteral("REMOVED") : QString::number(s.after)).toLatin1();
            before += s.before;
            after += s.after;
        }
        if (tools::Result r = tools::writeFileAtomically(project.mainWithExtension(QStringLiteral("opt")), report); !r)
            diags.error(project.mainFile, 1, 1, QStringLiteral("Optimiser: ") + r.message);
    }
    const int exitCode = tools::finishCompanion("popt", *run, diags);
    if (!run->args.has(QStringLiteral("R")))
        QTextStream(stdout) << project.projectName << (fast ? ": fast" : ": full") << " optimisation, " << before
                            << " -> " << after << " bytes\n";
    return exitCode;
}
