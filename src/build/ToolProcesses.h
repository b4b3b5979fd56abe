#pragma once
// The process table: the last process started for each tool index, so that a second start of the
// same tool can be refused, handed to the running one, or allowed after a question.
#include "build/ControlFile.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace build {

struct tProcesses {
    QProcess* process = nullptr; // owned by the table
    qint64 ProcessId = 0;
    QString Args;                // argument string it was started with, lower case, for comparing
};

class TToolProcesses : public QObject {
    Q_OBJECT
public:
    explicit TToolProcesses(QObject* parent = nullptr);
    // Tools still running at exit keep running: their handles are let go, not killed.
    ~TToolProcesses() override;

    // True while the entry's process runs; an ended process frees the entry.
    bool isRunning(int index);
    const tProcesses& entry(int index) const { return m_table.at(index); }
    void setArgs(int index, const QString& args) { m_table.at(index).Args = args.toLower(); }
    bool sameArgs(int index, const QString& args) const { return m_table.at(index).Args == args.toLower(); }
    void free(int index);
    // Ends the entry's process (the close command of a tool we cannot ask) and frees it.
    void close(int index);

    // Starts the tool in `workDir`; on failure `error` says why. The entry is overwritten. With
    // `capture` its stdout and stderr come through `output`; otherwise they go where ours go.
    bool start(int index, const QString& program, const QStringList& args, const QString& argString,
               const QString& workDir, QString* error = nullptr, bool capture = false);
    // Waits for the entry's process; false when `cancel` ended the wait (the process is ended).
    bool wait(int index, const std::function<bool()>& cancel);

signals:
    void processEnded(int index, int exitCode);
    // A chunk of what a captured tool printed; everything it printed has come before processEnded.
    void output(int index, const QByteArray& bytes, bool isStdErr);

private:
    std::array<tProcesses, ToolCount> m_table;
};

} // namespace build
