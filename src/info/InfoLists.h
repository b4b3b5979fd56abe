#pragma once
// The two lists of the project information window: the project's procedures and functions with
// their sizes (from the optimiser report ".opt", else from the symbol file ".u") and its variables
// and constants by memory and address (from the symbol table ".sym").
#include "kit/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace info {

inline const QString kFunctionsCaption = QStringLiteral("Project Procedures and Functions sizes [bytes]");
inline const QString kMemoryCaption = QStringLiteral("Project memory");

// Lines "name,before,after" (after may be "REMOVED") reformatted in columns, with the total.
QStringList functionsFromOptimiser(const QStringList& optLines);
// "FUNC" lines after ".CODESTART" with address and size up to the next "ENDFUNC", sorted.
QStringList functionsFromSymbolFile(const QList<QByteArray>& symbolFileLines);
// EEPROM lines, then RAM lines, each ordered by address; lines as they stand in the file.
QStringList memoryFromSymbolTable(const QStringList& symLines);

// The files beside the project: the optimiser report when it exists, else the symbol file.
// A missing or unreadable file gives a message naming it.
ValueResult<QStringList> projectFunctions(const QString& mainFile);
ValueResult<QStringList> projectMemory(const QString& projectFile);

} // namespace info
