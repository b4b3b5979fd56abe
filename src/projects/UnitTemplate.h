#pragma once
// Creating a new unit file from the control file's template.
#include "kit/Result.h"
#include <QString>
#include <QStringList>

namespace projects::unit {

// The unit name typed in the dialog: the text without its extension.
QString nameFromField(const QString& text);
// A name that can become "<name>.pas": "No spaces allowed!" for blanks; no folders, no "..".
Result checkName(const QString& name);
// Folder + name + ".pas".
QString pathFor(const QString& folder, const QString& name);
// Reads the template; "No Unit template file defined" or "Unit Template file \r<path>\rnot found".
Result loadTemplate(const QString& templatePath, QStringList* lines);
// "Unit <name>;" in front of the template lines, "end <name>." and an empty line behind.
QStringList instantiate(const QStringList& templateLines, const QString& name);
// Writes the new unit; an existing file is never overwritten ("File already exists!").
Result writeUnit(const QString& path, const QStringList& lines);

} // namespace projects::unit
