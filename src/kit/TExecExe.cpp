/*
 * Runs an outside program, either detached or waited for. The program and arguments come from
 * Program and Arguments, or, when Program is empty, from splitting ExeName. A waited run goes
 * through WaitForProcess, which turns a local event loop until the process ends or fails, or until
 * CancelRequested answers true; EndProcess then stops the process.
 */
#include "kit/TExecExe.h"

#include <QEventLoop>
#include <QTimer>

TExecExe::TExecExe(QObject* parent) : QObject(parent) {}

QString TExecExe::ProgramOfEntry(const QString& entry)
{
    const qsizetype percent = entry.indexOf(u'%');
    // For "\"/opt/x y/pc\" %Proj" this gives "/opt/x y/pc": the text before the "%", trimmed, with
    // its quotes removed.
    return percent < 0 ? entry : entry.left(percent).trimmed().remove(u'"');
}

QStringList TExecExe::SplitCommandLine(const QString& text)
{
    QStringList out;
    QString current;
    bool inToken = false;
    bool quoted = false;
    for (const QChar c : text) {
        // A quote toggles quoting and also starts a token, so "" yields an empty argument. a "b c"
        // d splits into a, b c, d.
        if (c == u'"') {
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inToken)
                out << current;
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (inToken)
        out << current;
    return out;
}

bool TExecExe::Execute()
{
    QString program;
    QStringList args;
    if (Program.isEmpty()) {
        args = SplitCommandLine(ExeName);
        if (args.isEmpty())
            return false;
        // The first token is the program, and the remaining tokens are its arguments.
        program = args.takeFirst();
    } else {
        program = Program;
        args = Arguments;
    }
    if (program.isEmpty())
        return false;

    if (!WaitExe)
        return QProcess::startDetached(program, args, WorkDir);

    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    if (!WorkDir.isEmpty())
        process.setWorkingDirectory(WorkDir);
    // The child's output goes straight to this process's stdout and stderr.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    // The answer says only that the process started, so it is true whether the wait ended normally
    // or was cancelled.
    WaitForProcess(process, CancelRequested);
    return true;
}

bool TExecExe::WaitForProcess(QProcess& process, const std::function<bool()>& cancel, int pollMs)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancel && cancel()) {
            cancelled = true;
            loop.quit();
        } else if (process.state() == QProcess::NotRunning) {
            loop.quit();
        }
    });
    const QMetaObject::Connection done = QObject::connect(
        &process, &QProcess::finished, &loop, [&] { loop.quit(); });
    // Only Crashed and FailedToStart end the loop; other errors, such as a timeout, leave the
    // ending to the poll.
    const QMetaObject::Connection failed = QObject::connect(
        &process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
            if (e == QProcess::Crashed || e == QProcess::FailedToStart)
                loop.quit();
        });
    poll.start();
    loop.exec();
    // The signals are disconnected before EndProcess, so the finished signal it causes no longer
    // reaches this loop.
    QObject::disconnect(done);
    QObject::disconnect(failed);
    if (cancelled) {
        EndProcess(process);
        return false;
    }
    return true;
}

void TExecExe::EndProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // Up to 1.5 s for the process to end after terminate, then up to 1.5 s more after kill.
    if (!process.waitForFinished(1500)) {
        process.kill();
        process.waitForFinished(1500);
    }
}
