#pragma once
// Diagnostics: the project's make (or a syntax check of one file) run exactly as "quarn --make"
// runs it (the same tool table and chains, no shell), its error list turned into the protocol's
// diagnostics, one list per file, errors, warnings and hints by their kind.
#include "build/HeadlessBuild.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

namespace lsp {

struct DiagnosticsRun {
    int exitCode = build::HeadlessClean;
    QString log;                     // what the tools printed and the run reported
    QHash<QString, QJsonArray> byUri; // diagnostics per file URI
};

DiagnosticsRun runDiagnostics(const build::HeadlessRequest& request);

// One Diagnostic for an entry (1-based line and column as the error file gives them).
QJsonObject diagnosticOf(const build::HeadlessEntry& entry);

} // namespace lsp
