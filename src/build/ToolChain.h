#pragma once
// Running one tool table entry: a command, a chain of "|d" steps naming other entries, or a
// command followed by steps. The host checks programs, starts processes and reads the error file.
#include "build/ControlFile.h"
#include "build/Placeholders.h"

#include <QString>

class TIniEditor;

namespace build {

class ToolRunHost {
public:
    virtual ~ToolRunHost() = default;
    // True when the program exists; otherwise the host has told the user ("not found" / "not specified").
    virtual bool checkForTools(const QString& displayName, const QString& program) = 0;
    virtual void execTool(int index, const ToolCommand& command, bool wait) = 0;
    // The error check after a step; true when the run should stop.
    virtual bool checkForErrors(const QString& displayName) = 0;
    virtual void message(const QString& text) = 0;
};

struct SetupOutcome {
    bool stoppedByErrors = false; // a step's error check asked to stop
    bool aborted = false;         // a missing program or a bad step ended the run
    int failingTool = -1;         // index of the step that stopped the run
    int stepsRun = 0;
};

// Runs entry `index` under `displayName`. Every step uses the wait flag of the entry that holds it.
SetupOutcome SetupTool(const ToolTable& tools, int index, const QString& displayName, bool checkErrors,
                       const PlaceholderValues& values, ToolRunHost& host);

// The message of CheckForTools, empty when the program exists.
QString MissingToolMessage(const QString& displayName, const QString& program);

// Make turns into make-and-optimise when the main file's first line asks for it.
bool WantsOptimise(const QString& firstLine);

// Raises "PROJECTBUILD" of section "MainParams" by one; returns the new value (or -1 on failure).
int RaiseProjectBuild(TIniEditor& projectIni);

} // namespace build
