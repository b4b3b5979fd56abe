#pragma once
// The installation's list of system unit folders: control file section "System Paths", keys
// "Path0".."Path9", copied into each project file.
#include <QString>
#include <QStringList>

class TIniEditor;

namespace SystemPaths {
constexpr int MaxPaths = 10;

// Non-empty values in key order; "{$i}" at the start stands for the program folder.
QStringList Read(const TIniEditor& ini, const QString& programDir);
// Erases the section, then writes the entries as "Path0", "Path1", ... (at most ten).
void Write(TIniEditor& ini, const QStringList& paths);
// "{$i}\sub" -> programDir + "sub", made absolute; other values unchanged.
QString ExpandProgramDir(const QString& value, const QString& programDir);
// List edits of the system options dialog; names compare without regard to case.
bool Add(QStringList& list, const QString& path);
bool Remove(QStringList& list, const QString& path);
} // namespace SystemPaths

// Index (0..5) of the popup delay choice "0.5 sec".."3.0 sec"; a delay that is none of them shows 2.0 sec.
int PopupDelayChoice(int milliseconds);
inline int PopupDelayOfChoice(int index) { return (index + 1) * 500; }
