/*
 * Turns the headless check's error entries into protocol diagnostics grouped by file URI.
 * runDiagnostics runs the check with its output captured in the run's log, then passes each entry
 * that names a file through diagnosticOf, which turns its 1-based place into a 0-based
 * one-character range and its class into a severity.
 */
#include "lsp/Diagnostics.h"

#include "lsp/DocumentStore.h"

#include <QJsonObject>
#include <QTextStream>

namespace lsp {
namespace {

// LSP DiagnosticSeverity values.
int severityOf(build::MessageClass cls)
{
    switch (cls) {
    case build::MessageClass::Error: return 1;
    case build::MessageClass::Warning: return 2;
    case build::MessageClass::Hint: return 4;
    }
    // Reached only for a class value outside the three cases, which is then reported as an error.
    return 1;
}

} // namespace

QJsonObject diagnosticOf(const build::HeadlessEntry& entry)
{
    const int line = std::max(0, entry.line - 1), column = std::max(0, entry.column - 1);
    const QJsonObject start{{QStringLiteral("line"), line}, {QStringLiteral("character"), column}};
    const QJsonObject end{{QStringLiteral("line"), line}, {QStringLiteral("character"), column + 1}};
    return {{QStringLiteral("range"), QJsonObject{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}}},
            {QStringLiteral("severity"), severityOf(entry.cls)},
            {QStringLiteral("source"), QStringLiteral("QUARN")},
            {QStringLiteral("message"), entry.message}};
}

DiagnosticsRun runDiagnostics(const build::HeadlessRequest& request)
{
    DiagnosticsRun run;
    QTextStream log(&run.log);
    const build::HeadlessOutcome outcome = build::RunHeadlessCheck(request, log);
    // The stream is flushed before run.log is read, so everything written through it is in the
    // string.
    log.flush();
    run.exitCode = outcome.exitCode;
    // Entries without a file name have no URI to attach to and are left out of byUri.
    for (const build::HeadlessEntry& e : outcome.entries)
        if (!e.fileName.isEmpty())
            run.byUri[uriFromPath(e.fileName)].append(diagnosticOf(e));
    return run;
}

} // namespace lsp
