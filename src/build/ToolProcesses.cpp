/*
 * Keeps one QProcess per tool index and starts, waits for, ends and releases them. start frees the
 * slot first, so a process still running is let go rather than killed, and fills the slot only
 * after the new process has started. isRunning and wait free slots whose process has ended or
 * whose wait was cancelled. Freeing drops the table's connections to the process.
 */
#include "build/ToolProcesses.h"

#include "kit/TExecExe.h"

namespace build {

TToolProcesses::TToolProcesses(QObject* parent) : QObject(parent) {}

// Table-owned processes are children of this object. Without unparenting they would be deleted,
// and so killed, along with it.
TToolProcesses::~TToolProcesses()
{
    for (tProcesses& e : m_table) {
        if (e.process && e.process->state() != QProcess::NotRunning) {
            // Deleting a QProcess kills it; a simulator or programmer outlives the IDE instead.
            e.process->disconnect();
            e.process->setParent(nullptr);
            e.process = nullptr;
        } else {
            delete e.process;
            e.process = nullptr;
        }
    }
}

bool TToolProcesses::isRunning(int index)
{
    tProcesses& e = m_table.at(index);
    if (!e.process)
        return false;
    if (e.process->state() != QProcess::NotRunning)
        return true;
    free(index);
    return false;
}

void TToolProcesses::free(int index)
{
    tProcesses& e = m_table.at(index);
    if (e.process) {
        // Disconnecting first keeps a released process from emitting output or processEnded for an
        // index that may already hold a newer process.
        e.process->disconnect(this);
        if (e.process->state() != QProcess::NotRunning) {
            // Overwritten while running (the user chose to start a new one): let it run on.
            e.process->setParent(nullptr);
            QObject::connect(e.process, &QProcess::finished, e.process, &QObject::deleteLater);
        } else {
            e.process->deleteLater();
        }
    }
    e = tProcesses{};
}

void TToolProcesses::close(int index)
{
    tProcesses& e = m_table.at(index);
    if (e.process)
        TExecExe::EndProcess(*e.process);
    free(index);
}

bool TToolProcesses::start(int index, const QString& program, const QStringList& args, const QString& argString,
                           const QString& workDir, QString* error, bool capture)
{
    free(index);
    auto* p = new QProcess(this);
    p->setProgram(program);
    p->setArguments(args);
    if (!workDir.isEmpty())
        p->setWorkingDirectory(workDir);
    if (capture) {
        p->setProcessChannelMode(QProcess::SeparateChannels);
        auto drain = [this, p, index] {
            if (const QByteArray out = p->readAllStandardOutput(); !out.isEmpty())
                emit output(index, out, false);
            if (const QByteArray err = p->readAllStandardError(); !err.isEmpty())
                emit output(index, err, true);
        };
        connect(p, &QProcess::readyReadStandardOutput, this, drain);
        connect(p, &QProcess::readyReadStandardError, this, drain);
        // drain is connected to finished before the processEnded lambda, so the last output is
        // emitted before the end is reported.
        connect(p, &QProcess::finished, this, drain);
    } else {
        p->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    connect(p, &QProcess::finished, this, [this, index](int code) { emit processEnded(index, code); });
    p->start();
    // Waits up to ten seconds. A process that does not start is deleted, and the slot, already
    // freed, stays empty.
    if (!p->waitForStarted(10000)) {
        if (error)
            *error = p->errorString();
        delete p;
        return false;
    }
    tProcesses& e = m_table.at(index);
    e.process = p;
    e.ProcessId = p->processId();
    e.Args = argString.toLower();
    return true;
}

bool TToolProcesses::wait(int index, const std::function<bool()>& cancel)
{
    tProcesses& e = m_table.at(index);
    // An empty slot counts as finished.
    if (!e.process)
        return true;
    const bool finished = TExecExe::WaitForProcess(*e.process, cancel);
    if (!finished)
        free(index);
    return finished;
}

} // namespace build
