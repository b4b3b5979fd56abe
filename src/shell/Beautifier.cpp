/*
 * Runs an external source formatter, found on PATH or set by the test override, through temporary
 * files. ensureBeautifierSettings creates the settings file in the program folder once, by having
 * the formatter generate its defaults. BeautiExecute writes the lines to a temporary input, runs
 * the formatter with the settings when they exist, and reads the output back into the lines. Both
 * go through runFormatter, which turns a failed start, a timeout or a non-zero exit into a failure
 * Result.
 */
#include "shell/Beautifier.h"

#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TextCodec.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace shell {
namespace {

// Empty means the formatter is searched on PATH.
QString g_programOverride;
// The limit applies separately to starting and to finishing, so a run can take up to twice this
// long.
constexpr int kTimeoutMs = 30000;

const char* kMissing = "No source formatter found.\r"
                       "The beautifier needs the program \"ptop\" (Debian package fp-utils).";

// Runs the formatter with `args` in `workDir`; the message says what went wrong.
Result runFormatter(const QString& program, const QStringList& args, const QString& workDir)
{
    QProcess proc;
    proc.setWorkingDirectory(workDir);
    // Merging the channels lets a failure message include what the formatter wrote to standard
    // error.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(program, args);
    if (!proc.waitForStarted(kTimeoutMs))
        return Result::failure(QString("The formatter \"%1\" could not be started.").arg(program));
    if (!proc.waitForFinished(kTimeoutMs)) {
        // After the kill, the wait lets the process end before QProcess goes out of scope.
        proc.kill();
        proc.waitForFinished();
        return Result::failure(QStringLiteral("The formatter did not finish in time."));
    }
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        return Result::failure(QString("The formatter failed:\r%1")
                                   .arg(QString::fromLocal8Bit(proc.readAll()).trimmed()));
    return Result::success();
}

} // namespace

void setBeautifierProgramForTesting(const QString& program) { g_programOverride = program; }

QString beautifierProgram()
{
    if (!g_programOverride.isEmpty())
        return g_programOverride;
    return QStandardPaths::findExecutable(QStringLiteral("ptop"));
}

QString beautifierSettingsFile() { return kit::programDir() + QStringLiteral("ptop.cfg"); }

Result ensureBeautifierSettings()
{
    const QString cfg = beautifierSettingsFile();
    // An existing settings file is never regenerated, so changes made to it are kept.
    if (QFileInfo::exists(cfg))
        return Result::success();
    const QString program = beautifierProgram();
    if (program.isEmpty())
        return Result::failure(QString::fromLatin1(kMissing));
    // The temporary folder and everything in it are removed when tmp goes out of scope, so the
    // generated file is read before returning.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return Result::failure(QStringLiteral("No temporary folder for the formatter."));
    const QString generated = tmp.filePath(QStringLiteral("ptop.cfg"));
    if (Result r = runFormatter(program, {QStringLiteral("-g"), generated}, tmp.path()); !r)
        return r;
    QFile f(generated);
    if (!f.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("The formatter wrote no settings file."));
    return kit::writeFileAtomically(cfg, f.readAll());
}

void BeautiExecute(QStringList& lines, bool& success, QString* message)
{
    success = false;
    // fail returns void, so `return fail(...)` both sets the message and leaves success false.
    auto fail = [&](const QString& why) {
        if (message)
            *message = why;
    };
    const QString program = beautifierProgram();
    if (program.isEmpty())
        return fail(QString::fromLatin1(kMissing));
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return fail(QStringLiteral("No temporary folder for the formatter."));
    const QString in = tmp.filePath(QStringLiteral("in.pas"));
    const QString out = tmp.filePath(QStringLiteral("out.pas"));
    // The lines {"a","b"} become "a\nb\n", with a final newline added.
    QByteArray text = lines.join(QStringLiteral("\n")).toUtf8();
    text.append('\n');
    if (Result r = kit::writeFileAtomically(in, text); !r)
        return fail(r.message);
    QStringList args;
    const QString cfg = beautifierSettingsFile();
    if (QFileInfo::exists(cfg))
        args << QStringLiteral("-c") << cfg;
    args << in << out;
    if (Result r = runFormatter(program, args, tmp.path()); !r)
        return fail(r.message);
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The formatter wrote no result."));
    const QByteArray formatted = f.readAll();
    // Empty output for non-empty input counts as failure, so the lines are not wiped. Blank input
    // may legitimately give blank output.
    if (formatted.trimmed().isEmpty() && !text.trimmed().isEmpty())
        return fail(QStringLiteral("The formatter gave an empty result."));
    QString result = kit::decodeText(formatted).text;
    // CRLF is normalised and one trailing newline is dropped, so "a\nb\n" splits back into
    // {"a","b"} without an empty last line. The lines are changed only on this success path.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (result.endsWith('\n'))
        result.chop(1);
    lines = result.split('\n');
    success = true;
}

} // namespace shell
