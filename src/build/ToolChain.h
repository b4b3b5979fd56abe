#pragma once
// Running one tool table entry: a command, a chain of "|d" steps naming other entries, or a
// command followed by steps. The host checks programs, starts processes and reads the error file.
#include "build/ControlFile.h"
#include "build/Placeholders.h"
#include "editor/FileState.h"

#include <QString>

class TIniEditor;

namespace build {

// How one step of a run went, as the host saw it.
struct StepResult {
    // Exited or NotWaited: the tool ran. FailedToStart, Crashed, Cancelled: it did not run to
    // its end. NotRun: it was never started (the files could not be saved first, the user kept
    // the running instance, or the tool was handed to one).
    enum class End { Exited, NotWaited, FailedToStart, Crashed, Cancelled, NotRun };
    End end = End::Exited;
    int exitCode = 0;
    // The error file was written after the step started. One that still stands as it stood
    // before is an earlier run's and says nothing about this one.
    bool errorFileFresh = true;

    // A step that did not run to its end, or that failed (non-zero exit code) and left no error
    // file to say why: the run stops here and nothing of it counts.
    bool failed() const
    {
        if (end == End::Exited)
            return exitCode != 0 && !errorFileFresh;
        return end != End::NotWaited;
    }
};

// The error file as it stood just before a step started; afterwards it tells whether the step
// wrote it (a new time, size or file), which makes its content this step's result.
class ErrorFileWatch {
public:
    explicit ErrorFileWatch(QString errorFile = QString());
    bool rewritten() const;

private:
    QString m_path;
    editor::FileStamp m_before;
};

class ToolRunHost {
public:
    virtual ~ToolRunHost() = default;
    // True when the program exists; otherwise the host has told the user ("not found" / "not specified").
    virtual bool checkForTools(const QString& displayName, const QString& program) = 0;
    virtual StepResult execTool(int index, const ToolCommand& command, bool wait) = 0;
    // The error check after a step that ran; true when the run should stop. `step` says whether
    // the error file is this step's result.
    virtual bool checkForErrors(const QString& displayName, const StepResult& step) = 0;
    virtual void message(const QString& text) = 0;
};

struct SetupOutcome {
    bool stoppedByErrors = false; // a step's error check asked to stop
    bool aborted = false;         // a missing program, a bad step or a failed step ended the run
    bool stepFailed = false;      // a step could not start, crashed, was cancelled or not run
    int failingTool = -1;         // index of the step that stopped the run
    int stepsRun = 0;             // steps started (or tried), the failed one included
    StepResult lastStep;          // how the last step tried went

    // Every step ran to its end and every error check let the run go on: only then may a build
    // count (an empty error list is then the test of success).
    bool completed() const { return !aborted && !stoppedByErrors; }
};

// Runs entry `index` under `displayName`. Every step uses the wait flag of the entry that holds it.
// A failed step ends the run without an error check: its error file is not this run's result.
SetupOutcome SetupTool(const ToolTable& tools, int index, const QString& displayName, bool checkErrors,
                       const PlaceholderValues& values, ToolRunHost& host);

// The message of CheckForTools, empty when the program exists.
QString MissingToolMessage(const QString& displayName, const QString& program);

// Make turns into make-and-optimise when the main file's first line asks for it.
bool WantsOptimise(const QString& firstLine);

// Raises "PROJECTBUILD" of section "MainParams" by one; returns the new value (or -1 on failure).
int RaiseProjectBuild(TIniEditor& projectIni);

} // namespace build
