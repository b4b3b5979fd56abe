#pragma once
// The project of the current slot as subsystems see it: names and paths from the slot record,
// the control file's unit template and compiler, and the protect option. Empty when the slot
// holds no project.
#include <QString>

struct tProjRec;
namespace build {
struct ControlData;
}

namespace host {

struct ProjectContext {
    QString name;
    QString key;          // registry key ("A|name", "Pelmor|name")
    QString projectFile;  // absolute; empty when no project is open
    QString projectDir;   // with trailing "/"
    QString mainFile;     // absolute
    QString unitTemplate; // the control file's "Template", expanded
    QString compilerPath; // the compiler executable of the control file
    bool readOnly = false;      // the project is write protected
    bool alwaysProtect = false; // option "AlwaysProtect"
    bool isOpen() const { return !projectFile.isEmpty(); }
};

// The one rule that turns a slot into its context.
ProjectContext projectContextOf(const tProjRec& slot, const build::ControlData& control, bool alwaysProtect);

} // namespace host
