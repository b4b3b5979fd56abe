#pragma once
// Starts outside programs. A program and its arguments go straight to the operating system as a
// list, never through a shell. Waiting keeps the event loop turning (the window repaints) and can
// be cancelled; blocking the user's input meanwhile is the caller's part.
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

enum TPriority { prNormal, prLow, prHigh };

class TExecExe : public QObject {
    Q_OBJECT
public:
    explicit TExecExe(QObject* parent = nullptr);

    // The whole command line: the program, then its arguments; double quotes group.
    QString ExeName;
    // The program and its arguments given one by one; when Program is set, ExeName is not used.
    QString Program;
    QStringList Arguments;
    QString WorkDir;  // empty: the caller's current folder
    bool WaitExe = false;
    TPriority Priority = prNormal;

    // True if the process was created. With WaitExe it returns once the process ended or the
    // wait was cancelled (the process is then ended).
    bool Execute();

    // Asked about every 100 ms while waiting; true ends the wait and the process.
    std::function<bool()> CancelRequested;

    // Blanks and tabs separate arguments outside double quotes; quotes group and are removed.
    static QStringList SplitCommandLine(const QString& text);
    // The program of a command entry: what stands before its first placeholder ("%"), trimmed
    // and without quotes; an entry without placeholders is the program as it stands.
    static QString ProgramOfEntry(const QString& entry);

    // Waits for `process`, turning the event loop; polls `cancel` every `pollMs`. Returns false
    // when cancelled (the process is then terminated, and killed if it will not end).
    static bool WaitForProcess(QProcess& process, const std::function<bool()>& cancel, int pollMs = 100);
    // Ends a process: a polite request first, then kill.
    static void EndProcess(QProcess& process);
};
