#pragma once
// Paths as projects and control files store them: "\" or "/" between folders, absolute when they
// start with "/" or a drive ("X:"), and names matched without regard to case on disk (command
// lines and old projects reach the tools with names in any case).
#include <QString>

namespace tools {

QString slashSeparated(const QString& stored);
bool isAbsoluteStored(const QString& path);

// The existing file or folder whose name matches `path` component by component without regard
// to case; false when none does.
bool findIgnoringCase(const QString& path, QString* found);
// As findIgnoringCase, giving `path` itself when nothing matches.
QString existingSpelling(const QString& path);

} // namespace tools
