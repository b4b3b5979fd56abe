#pragma once
// How fresh the symbols of a slot are: "as of build N, hh:mm" from the time of the symbol file
// that was read and the project's build number, and which sources changed since (files newer
// than that symbol file, pages with unsaved changes).
#include <QDateTime>
#include <QString>
#include <QStringList>

class TIniEditor;

struct FreshnessInput {
    QDateTime symbolTime;     // of the symbol file that was read; invalid when there was none
    int build = 0;            // "PROJECTBUILD"
    QDateTime now;
    QStringList sourceFiles;  // the project's sources, absolute
    QStringList unsavedFiles; // pages with changes not yet saved
};

struct SymbolFreshness {
    QString asOf;          // "as of build 12, 14:32"; "no symbol file" when none was read
    QStringList changed;   // file names of sources newer than the symbol file
    QStringList unsaved;   // file names of pages not yet saved
    bool stale() const { return !changed.isEmpty() || !unsaved.isEmpty(); }
    // "Sources changed since: Leds.pas; unsaved: Blinky.pas", empty when fresh.
    QString note() const;
};

SymbolFreshness symbolFreshness(const FreshnessInput& input);

// The main file and the files of "Units" and "Includes", as absolute paths.
QStringList projectSourceFiles(TIniEditor& projectIni);
