#pragma once
// The source formatter behind the beautifier command: lines in, lines out, a success flag.
// It runs the Pascal formatter "ptop" on a temporary file, with the settings file that the
// set-up entry edits (ptop.cfg in the program folder).
#include "kit/Result.h"
#include <QString>
#include <QStringList>

namespace shell {

// The formatter program found on PATH (empty when none).
QString beautifierProgram();
// The settings file of the formatter.
QString beautifierSettingsFile();
// Creates the settings file with the formatter's defaults when it is missing.
Result ensureBeautifierSettings();

// Formats `lines` in place. `success` is true when the formatter ran and produced text;
// `message` (optional) says why not.
void BeautiExecute(QStringList& lines, bool& success, QString* message = nullptr);

// Test seam: run another program instead of the one found on PATH ("" restores the search).
void setBeautifierProgramForTesting(const QString& program);

} // namespace shell
