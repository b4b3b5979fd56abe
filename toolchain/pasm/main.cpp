// pasm: checks the compiler's assembler listing of a project before it goes to the device.
//   pasm <project.ppro> [-R]
// Problems are reported in the error file at the source line whose code they belong to.
#include "AsmChecker.h"
#include "Companion.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<tools::CompanionRun> run = tools::startCompanion("pasm", app.arguments().mid(1));
    if (!run)
        return 2;
    const tools::ProjectInfo& project = run->project;
    tools::DiagnosticList diags;
    const QString listingPath = project.mainWithExtension(QStringLiteral("asm"));
    const tools::ValueResult<tools::AsmListing> listing = tools::readAsmListing(listingPath);
    quint32 bytes = 0;
    if (!listing) {
        diags.error(project.mainFile, 1, 1, listing.message);
    } else {
        tools::AsmChecker checker(*listing);
        for (const tools::AsmProblem& p : checker.check()) {
            if (p.line->sourceLine > 0)
                diags.error(QDir(project.projectDir).absoluteFilePath(p.line->sourceFile), p.line->sourceLine, 1,
                            QStringLiteral("Assembler: ") + p.text);
            else
                diags.error(listingPath, p.line->listingLine, 1, QStringLiteral("Assembler: ") + p.text);
            if (diags.errorCount() >= 10)
                break;
        }
        bytes = checker.codeBytes();
    }
    const int code = tools::finishCompanion("pasm", *run, diags);
    if (!run->args.has(QStringLiteral("R")))
        QTextStream(stdout) << project.projectName << ": " << diags.errorCount() << " error(s), " << bytes << " bytes\n";
    return code;
}
