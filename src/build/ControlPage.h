#pragma once
// What the "Controls" page of the system administration edits: sixteen rows of values, the wait
// flags, the file masks and the delimiters, loaded from and saved to the control file.
#include "build/ControlFile.h"
#include "kit/Result.h"

#include <QString>
#include <QStringList>

namespace build {

enum ControlRow {
    RowLanguage = 10, RowErrorFile = 11, RowHelpFile = 12, RowTemplate = 13, RowAppWiz = 14,
    RowDosPaths = 15, ControlRowCount = 16
};

// Row captions in row order: tools 1 to 10, then the six other values.
QStringList ControlRowCaptions();

struct ControlPageData {
    QStringList rows;  // ControlRowCount values
    QString fileMasks;
    bool simWait = true, debugWait = true, romSimWait = true;
    ErrorDelimiters delimiters{QString(), QString(), QString(), QString()};
    CommentDelimiters comments;
};

ControlPageData LoadControl(const QString& programDir);

// A path inside the program folder becomes relative to it; anything else (a chain, "false", a
// path elsewhere) stays as it is.
QString MakeRelativeToProgramDir(const QString& programDir, const QString& value);

// Writes the page's values back into the control file; other sections stay untouched.
Result SaveControl(const QString& programDir, const ControlPageData& data);

} // namespace build
