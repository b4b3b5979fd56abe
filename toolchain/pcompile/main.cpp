// pcompile: the compiler for the Pascal dialect of the AVR and XMega targets.
//   pcompile <project.ppro> [work file] [-R] [-S] [-M]
// -S checks the syntax only, -M rebuilds the compiled form of every unit, -R runs without
// any console output. The error file and the unused-declaration report are always written.
#include "AtomicWrite.h"
#include "Compilation.h"
#include "Outputs.h"
#include "PcuCodec.h"
#include "ToolProject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Counts days since 30 Dec 1899 as a fraction, so noon on 31 Dec 1899 gives 1.5. The epoch uses
// t's own time spec, so msecsTo adds no offset shift.
double pascalDateTime(const QDateTime& t)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), t.timeSpec());
    return double(epoch.msecsTo(t)) / 86400000.0;
}

// Returns an empty string on success, otherwise the first failure message. Writing stops at that
// first failure, so files later in the order keep their old contents.
QString writeOutputs(pc::Compilation& c, bool rebuildUnits)
{
    const tools::ProjectInfo& p = c.project();
    const struct { QString path; QByteArray data; } files[] = {
        {p.mainWithExtension(QStringLiteral("u")), pc::symbolFileText(c)},
        {p.mainWithExtension(QStringLiteral("asm")), pc::listingText(c)},
        {p.mainWithExtension(QStringLiteral("enu")), pc::enumerationText(c)},
        {p.mainWithExtension(QStringLiteral("rept")), pc::reportText(c)},
        {p.projectWithExtension(QStringLiteral("sym")), pc::symbolTableText(c)},
        {p.projectWithExtension(QStringLiteral("pdpro")), pc::descriptionText(c)},
    };
    for (const auto& f : files)
        if (tools::Result r = tools::writeFileAtomically(f.path, f.data); !r)
            return r.message;

    const tools::UnitPassword pw = tools::unitPassword();
    for (const auto& unit : c.units()) {
        // Program units and units that were themselves loaded from PCU files are not packed again.
        if (unit->isProgram || unit->fromPcu)
            continue;
        const QFileInfo src(unit->sourcePath);
        const QString pcu = src.absolutePath() + '/' + src.completeBaseName() + QStringLiteral(".PCU");
        const QFileInfo existing(pcu);
        // A unit is skipped when its PCU is at least as new as its source, unless -M forces the
        // rebuild.
        if (!rebuildUnits && existing.exists() && existing.lastModified() >= src.lastModified())
            continue;
        const QByteArray packed = tools::packUnit(pc::unitText(c, *unit), pw.value, pw.enabled);
        if (tools::Result r = tools::writeFileAtomically(pcu, packed); !r)
            return r.message;
        // The copy is made only when the configured directory exists; otherwise it is skipped
        // without any message.
        if (!p.pcuCopyDir.isEmpty() && QFileInfo(p.pcuCopyDir).isDir()) {
            if (tools::Result r = tools::writeFileAtomically(QDir(p.pcuCopyDir).absoluteFilePath(QFileInfo(pcu).fileName()), packed); !r)
                return r.message;
        }
    }

    // recordCompile's message is empty on success, so it also serves as this function's success
    // result.
    return tools::recordCompile(p.projectFile, pascalDateTime(QDateTime::currentDateTime()), c.target().interrupts).message;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const tools::ToolArguments args = tools::parseArguments(app.arguments().mid(1));
    const bool quiet = args.has(QStringLiteral("R"));
    if (args.project.isEmpty()) {
        err << "usage: pcompile <project.ppro> [work file] [-R] [-S] [-M]\n";
        return 2;
    }
    const tools::ValueResult<tools::ProjectInfo> project = tools::loadProject(args.project);
    if (!project) {
        err << "pcompile: " << project.message << '\n';
        return 2;
    }
    // The error file path is worked out before compiling, because diagnostics are written there
    // whether or not the compile succeeds.
    const QString errorFile = tools::errorFilePath(*project, args.workFile);

    tools::DiagnosticList diags;
    pc::Compilation c(*project, pc::targetFor(project->cpuName), diags);
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    c.loadSystemFunctions(exe.absolutePath() + '/' + exe.completeBaseName() + QStringLiteral(".funcs"));
    const bool ok = c.run();
    // The unused-declaration report runs only after a successful compile.
    if (ok)
        c.reportUnused();
    // A failure to write the error file ends the run with code 2, before any other output is
    // written.
    if (tools::Result r = diags.write(errorFile, project->delimiters); !r) {
        err << "pcompile: " << r.message << '\n';
        return 2;
    }
    if (ok && !args.has(QStringLiteral("S"))) {
        const QString failure = writeOutputs(c, args.has(QStringLiteral("M")));
        if (!failure.isEmpty()) {
            err << "pcompile: " << failure << '\n';
            return 2;
        }
    }
    if (!quiet) {
        QTextStream out(stdout);
        out << project->projectName << ": " << diags.errorCount() << " error(s), "
            << (diags.items().size() - diags.errorCount()) << " note(s)\n";
        for (const tools::Diagnostic& d : diags.items())
            out << tools::formatLine(d, tools::Delimiters{}) << '\n';
    }
    // Exit codes are 0 on success, 1 for compile errors and 2 for usage or file failures.
    return ok ? 0 : 1;
}
