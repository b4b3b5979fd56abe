/*
 * Runs one tool table entry as a sequence of steps, handing each program check, start and error
 * check to a ToolRunHost. SetupTool cuts the entry at "|" bars: plain text is expanded as a
 * command, and "|d" runs entry d-1 with any text up to the next bar appended as arguments.
 * ErrorFileWatch lets the host tell whether a step rewrote the error file. The remaining functions
 * build the missing-tool message, detect the optimise switch and raise the project build number.
 */
#include "build/ToolChain.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QFileInfo>

namespace build {
namespace {

// Cuts `rest` at the next "|": returns the text before it, leaves the "|" and what follows.
QString takeUntilBar(QString& rest)
{
    const qsizetype bar = rest.indexOf(u'|');
    const QString head = bar < 0 ? rest : rest.left(bar);
    rest = bar < 0 ? QString() : rest.mid(bar);
    return head;
}

} // namespace

ErrorFileWatch::ErrorFileWatch(QString errorFile)
    : m_path(std::move(errorFile)), m_before(editor::FileStamp::of(m_path))
{
}

// Returns false without a path. An error file that the step deleted also counts as not rewritten,
// because it no longer exists.
bool ErrorFileWatch::rewritten() const
{
    if (m_path.isEmpty())
        return false;
    const editor::FileStamp now = editor::FileStamp::of(m_path);
    return now.exists() && now != m_before;
}

SetupOutcome SetupTool(const ToolTable& tools, int index, const QString& displayName, bool checkErrors,
                       const PlaceholderValues& values, ToolRunHost& host)
{
    SetupOutcome out;
    // An index outside the table runs nothing and returns the default outcome, whose completed()
    // is true.
    if (index < 0 || index >= ToolCount)
        return out;
    QString rest = tools[index].Command;
    const bool wait = tools[index].Wait;
    // An empty entry names no program: the user hears "not specified" rather than nothing.
    if (rest.trimmed().isEmpty()) {
        host.checkForTools(displayName, QString());
        out.aborted = true;
        out.failingTool = index;
        return out;
    }

    // Example: "cc %Wb|3 -v" runs "cc" first, then entry 2 with " -v" appended. Every step uses
    // the wait flag of entry `index`.
    while (!rest.isEmpty()) {
        qsizetype blanks = 0;
        while (blanks < rest.size() && rest[blanks] == u' ')
            ++blanks;
        rest.remove(0, blanks);
        if (rest.isEmpty())
            break;

        int step = index;
        ToolCommand cmd;
        if (rest.startsWith(u'|')) {
            rest.remove(0, 1);
            const QChar digit = rest.isEmpty() ? QChar() : rest[0];
            // Only 1 to 9 name a tool; anything else would run something the user never asked for.
            if (digit < u'1' || digit > u'9') {
                host.message(QStringLiteral("Error in ") + tools[index].Command);
                out.aborted = true;
                out.failingTool = index;
                return out;
            }
            rest.remove(0, 1);
            step = digit.unicode() - u'1';
            cmd = ExtendString(tools[step].Command, values);
            cmd.appendArgs(takeUntilBar(rest));
        } else {
            cmd = ExtendString(takeUntilBar(rest).trimmed(), values);
        }

        if (!host.checkForTools(displayName, cmd.program)) {
            out.aborted = true;
            out.failingTool = step;
            return out;
        }
        out.lastStep = host.execTool(step, cmd, wait);
        ++out.stepsRun;
        if (out.lastStep.failed()) {
            out.aborted = true;
            out.stepFailed = true;
            out.failingTool = step;
            return out;
        }
        // Stopping on errors is not an abort. completed() is then false, but stepsRun is above
        // zero, so the caller still reloads changed files.
        if (checkErrors && host.checkForErrors(displayName, out.lastStep)) {
            out.stoppedByErrors = true;
            out.failingTool = step;
            break;
        }
    }
    return out;
}

QString MissingToolMessage(const QString& displayName, const QString& program)
{
    if (program.isEmpty())
        return QStringLiteral("Error\n%1\nnot specified").arg(displayName);
    // The program is resolved the same way ExecTool resolves it. The "not found" message names
    // only the file part of that path.
    const QFileInfo fi(kit::findExistingPath(kit::normalizeSeparators(program)));
    if (fi.isFile())
        return {};
    return QStringLiteral("Error\n%1\nnot found").arg(fi.fileName());
}

bool WantsOptimise(const QString& firstLine)
{
    return firstLine.toUpper().contains(QLatin1String("{$OPTIMISE}"));
}

int RaiseProjectBuild(TIniEditor& projectIni)
{
    // A missing key reads as 0, so the first build is numbered 1. A failed write gives -1.
    const int next = projectIni.ReadInt("MainParams", "PROJECTBUILD", 0) + 1;
    return projectIni.WriteInt("MainParams", "PROJECTBUILD", next) ? next : -1;
}

} // namespace build
