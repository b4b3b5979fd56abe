/*
 * Runs a make, compile or syntax check without a window and reports its entries.
 * ParseHeadlessArguments turns the command line into a request. RunHeadlessCheck reads the project
 * and control files, sets up an ErrorCheckContext with a CollectingErrorHost, and lets SetupTool
 * run the tool chain through HeadlessRunner. HeadlessRunner starts each tool as a process, logs
 * its output and has CheckForErrors read the error file. RunHeadlessBuild prints the collected
 * entries one per line as file:line:column: message and returns the exit code.
 */
#include "build/HeadlessBuild.h"

#include "build/ControlFile.h"
#include "build/ErrorList.h"
#include "build/ToolChain.h"
#include "info/BuildLedger.h"
#include "kit/Paths.h"
#include "kit/Result.h"
#include "kit/TIniEditor.h"
#include "projects/ProjectFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <vector>

namespace build {
namespace {

constexpr const char* kUsage =
    "usage: quarn --make PROJECT.ppro | --compile FILE --project PROJECT.ppro | --syntax FILE --project PROJECT.ppro";

// The error list of one check, kept as rows beside the entries the list records.
class CollectingErrorHost : public QuietErrorListHost {
public:
    using QuietErrorListHost::QuietErrorListHost;

    // One row per listed entry, in entry order, so row i belongs to entry i.
    QStringList rows;

    void clearRows() override { rows.clear(); }
    void addRow(const QString& text) override { rows << text; }
};

class HeadlessRunner : public ToolRunHost {
public:
    HeadlessRunner(const HeadlessRequest& request, QString mainFile, ErrorCheckContext& errors, QTextStream& log)
        : m_request(request), m_mainFile(std::move(mainFile)), m_errors(errors), m_log(log) {}

    // Set when a tool is missing; RunHeadlessCheck then ends without counting anything.
    bool notFound = false;

    bool checkForTools(const QString& displayName, const QString& program) override
    {
        // An empty message means the tool was found.
        const QString msg = MissingToolMessage(displayName, program);
        if (msg.isEmpty())
            return true;
        m_log << oneLine(msg) << Qt::endl;
        notFound = true;
        return false;
    }

    StepResult execTool(int index, const ToolCommand& command, bool wait) override
    {
        ToolCommand cmd = command;
        // Before any compile or optimise step, the main file's .opt report is removed.
        if (index == ToolCompiler || index == ToolOptimiserF || index == ToolOptimiser)
            deleteOptFile();
        // Nobody watches a window here: the compiler and assembler run without theirs.
        if (index == ToolCompiler) {
            // The flags are appended to the local copy, so the caller's command keeps its own
            // arguments.
            cmd.appendArgs(QStringLiteral(" -R"));
            if (m_request.kind == HeadlessRequest::Kind::Syntax)
                cmd.appendArgs(QStringLiteral(" -S"));
        } else if (index == ToolAssembler) {
            cmd.appendArgs(QStringLiteral(" -R"));
        }
        // The program path gets normalised separators and is resolved to an existing path before
        // it starts.
        const QString program = kit::findExistingPath(kit::normalizeSeparators(cmd.program));
        QProcess process;
        process.setProgram(program);
        process.setArguments(cmd.argList);
        // Tools run in the project folder, the same folder that relative entry files are resolved
        // against.
        process.setWorkingDirectory(m_errors.baseDir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        m_log << "> " << QFileInfo(program).fileName() << ' ' << cmd.args << Qt::endl;
        if (!wait) {
            // A step that is not waited for runs detached with the same arguments and folder; the
            // prepared process object is not used for it.
            if (!QProcess::startDetached(program, cmd.argList, m_errors.baseDir))
                return startFailed(program);
            return {StepResult::End::NotWaited};
        }
        // The watch is taken before the start, so a rewrite by this run can be told apart from an
        // older file.
        const ErrorFileWatch errorFile(m_errors.errorFileName);
        process.start();
        if (!process.waitForStarted())
            return startFailed(program);
        // Waits without a timeout; merged channels put stdout and stderr into one log.
        process.waitForFinished(-1);
        m_log << QString::fromLocal8Bit(process.readAll());
        StepResult step;
        step.errorFileFresh = errorFile.rewritten();
        if (process.exitStatus() == QProcess::CrashExit) {
            step.end = StepResult::End::Crashed;
            m_log << QFileInfo(program).fileName() << " crashed" << Qt::endl;
        } else {
            step.exitCode = process.exitCode();
            // This line is logged only when StepResult counts the step as failed.
            if (step.failed())
                m_log << QFileInfo(program).fileName() << " ended with exit code " << step.exitCode
                      << " and left no error file" << Qt::endl;
        }
        m_log.flush();
        return step;
    }

    bool checkForErrors(const QString& displayName, const StepResult& step) override
    {
        // If the step did not rewrite the error file, CheckForErrors treats the run as having no
        // errors. The flag is reset afterwards so it does not carry over to a later check.
        m_errors.fileIsStale = !step.errorFileFresh;
        // locate is false: with no editor, nothing needs to be scrolled into view.
        const bool stop = CheckForErrors(m_errors, displayName, false);
        m_errors.fileIsStale = false;
        return stop;
    }

    void message(const QString& text) override { m_log << oneLine(text) << Qt::endl; }

private:
    static QString oneLine(QString text)
    {
        // Carriage returns and newlines become spaces and runs of whitespace collapse, so a dialog
        // text fits on one log line.
        return text.replace(u'\r', u' ').replace(u'\n', u' ').simplified();
    }

    StepResult startFailed(const QString& program)
    {
        m_log << "Execution of " << QFileInfo(program).fileName() << " failed" << Qt::endl;
        return {StepResult::End::FailedToStart};
    }

    // A compile makes the optimiser's report of the last one stale.
    void deleteOptFile()
    {
        const QFileInfo main(m_mainFile);
        QString found;
        // The .opt file lies beside the main file under the main file's complete base name and is
        // found under any letter case.
        if (!m_mainFile.isEmpty()
            && kit::existsIgnoringCase(main.path() + u'/' + main.completeBaseName() + QLatin1String(".opt"), &found))
            QFile::remove(found);
    }

    const HeadlessRequest& m_request;
    QString m_mainFile;
    ErrorCheckContext& m_errors;
    QTextStream& m_log;
};

QString firstLineOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first line is read; WantsOptimise decides from it whether the make uses the
    // optimiser.
    return QString::fromLocal8Bit(f.readLine()).trimmed();
}

void collectEntries(const ErrorListState& state, const QStringList& rows, std::vector<HeadlessEntry>& entries)
{
    // Rows and entries share indexes; the bound on rows.size() stops the loop before an entry
    // without a row.
    for (int i = 0; i <= state.lastEntry && i < int(rows.size()); ++i) {
        const TErrRec& e = state.list[size_t(i)];
        entries.push_back({e.FileName, e.Line, e.Column, rows[i].trimmed(), state.classes[size_t(i)]});
    }
}

// The memory ledger's row and a crossed flash budget, for the build log.
void reportLedger(const info::LedgerUpdate& update, QTextStream& log)
{
    // Carriage returns in the ledger's message become spaces.
    if (!update.written)
        log << "Ledger: " << QString(update.written.message).replace(u'\r', u' ') << Qt::endl;
    if (update.crossedBudget)
        log << "Warning: " << info::budgetWarning(*update.row.percent(info::Memory::Flash), update.budget) << Qt::endl;
}

} // namespace

HeadlessParse ParseHeadlessArguments(const QStringList& arguments)
{
    HeadlessParse result;
    std::optional<HeadlessRequest::Kind> kind;
    QString target, project;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        std::optional<HeadlessRequest::Kind> k;
        // Only the three kind options and --project are recognised; every other argument is
        // skipped.
        if (a == QLatin1String("--make"))
            k = HeadlessRequest::Kind::Make;
        else if (a == QLatin1String("--compile"))
            k = HeadlessRequest::Kind::Compile;
        else if (a == QLatin1String("--syntax"))
            k = HeadlessRequest::Kind::Syntax;
        else if (a != QLatin1String("--project"))
            continue;
        // Each recognised option needs a following value; a trailing option gives an error with
        // the usage text.
        if (i + 1 >= arguments.size()) {
            result.error = a + QLatin1String(" needs a file name\n") + QLatin1String(kUsage);
            result.request = HeadlessRequest{};
            return result;
        }
        // The next argument is taken as the value whatever it looks like, and the loop skips past
        // it.
        const QString value = arguments[++i];
        if (!k) {
            project = value;
        } else if (kind) {
            result.error = QStringLiteral("only one of --make, --compile and --syntax may be given\n") + QLatin1String(kUsage);
            result.request = HeadlessRequest{};
            return result;
        } else {
            kind = k;
            target = value;
        }
    }
    // With no kind and no project given, the result comes back empty and without an error.
    if (!kind) {
        if (!project.isEmpty()) {
            result.error = QStringLiteral("--project needs --compile or --syntax\n") + QLatin1String(kUsage);
            result.request = HeadlessRequest{};
        }
        return result;
    }
    HeadlessRequest request;
    request.kind = *kind;
    // A make takes its project from its own value, and --project is then ignored.
    if (*kind == HeadlessRequest::Kind::Make) {
        request.projectFile = target;
    } else {
        // The work file is made absolute against the current folder; a missing --project still
        // returns the request, with the error set.
        request.workFile = QFileInfo(target).absoluteFilePath();
        request.projectFile = project;
        if (project.isEmpty())
            result.error = QStringLiteral("--compile and --syntax need --project\n") + QLatin1String(kUsage);
    }
    if (!request.projectFile.isEmpty())
        request.projectFile = QFileInfo(request.projectFile).absoluteFilePath();
    result.request = request;
    return result;
}

int RunHeadlessBuild(const HeadlessRequest& request, QTextStream& out, QTextStream& log)
{
    const HeadlessOutcome outcome = RunHeadlessCheck(request, log);
    for (const HeadlessEntry& e : outcome.entries)
        out << e.fileName << ':' << e.line << ':' << e.column << ": " << e.message << Qt::endl;
    return outcome.exitCode;
}

HeadlessOutcome RunHeadlessCheck(const HeadlessRequest& request, QTextStream& log)
{
    HeadlessOutcome result;
    const auto finish = [&result](int code) {
        result.exitCode = code;
        return result;
    };
    // Missing files end the run with HeadlessNotFound before anything is read.
    if (!QFileInfo(request.projectFile).isFile()) {
        log << "Project file " << request.projectFile << " not found" << Qt::endl;
        return finish(HeadlessNotFound);
    }
    if (!request.workFile.isEmpty() && !QFileInfo(request.workFile).isFile()) {
        log << "File " << request.workFile << " not found" << Qt::endl;
        return finish(HeadlessNotFound);
    }
    TIniEditor projectIni(request.projectFile, TFileLocation::PathInFileName);
    // A file that is there but cannot be read would build with defaults and be written back so.
    for (const TIniEditor& ini : {projectIni, TIniEditor(ControlFileName(kit::programDir()), TFileLocation::PathInFileName)}) {
        if (const Result readable = ini.CheckReadable(); !readable) {
            log << readable.message << Qt::endl;
            return finish(HeadlessNotFound);
        }
    }
    const projects::ProjectFile project(projectIni);
    const ControlData control = ReadControlFile(kit::programDir(), &projectIni);

    PlaceholderValues values;
    values.projectFile = request.projectFile;
    values.projectDir = project.folder();
    values.mainFile = project.mainFile();
    // Without a work file, as in a make, the main file serves as the work file.
    values.workFile = request.workFile.isEmpty() ? values.mainFile : request.workFile;

    const projects::ReportSwitches stored = project.readSwitches();
    ErrorListState state;
    // The work file becomes the host's current file, so entries whose file cannot be resolved are
    // given that file.
    CollectingErrorHost errorHost(values.workFile);
    ErrorCheckContext errors;
    errors.state = &state;
    errors.host = &errorHost;
    errors.delimiters = control.delimiters;
    errors.errorFileName = ErrorFileName(control.errorFilePattern, values);
    errors.baseDir = values.projectDir;
    // The project's stored switches are copied into the error list's own switch type.
    errors.switches = ReportSwitches{stored.unusedVars, stored.unusedProcs, stored.warnings};

    int tool = ToolCompiler;
    QString displayName = QStringLiteral("Compiler");
    if (request.kind == HeadlessRequest::Kind::Make) {
        // A make uses MakeOpt instead of Make when the main file's first line asks for optimising.
        const bool optimise = WantsOptimise(firstLineOf(values.mainFile));
        tool = optimise ? ToolMakeOpt : ToolMake;
        displayName = optimise ? QStringLiteral("MakeOpt") : QStringLiteral("Make");
    }
    // An empty command for the chosen tool ends the run before any step starts.
    if (control.tools[size_t(tool)].Command.isEmpty()) {
        log << displayName << ": no tool is configured in " << kit::programDir() << "Pelmor.Ctrl" << Qt::endl;
        return finish(HeadlessNotFound);
    }

    HeadlessRunner runner(request, values.mainFile, errors, log);
    const SetupOutcome outcome = SetupTool(control.tools, tool, displayName, true, values, runner);
    // A missing tool, a bad chain, or a step that could not start or crashed: its error file is
    // not this run's result and nothing counts.
    if (runner.notFound || outcome.aborted) {
        if (outcome.stepFailed)
            log << displayName << ": stopped, nothing was counted" << Qt::endl;
        // A step that failed gives HeadlessToolFailed; a missing tool or any other abort gives
        // HeadlessNotFound.
        return finish(outcome.stepFailed ? HeadlessToolFailed : HeadlessNotFound);
    }

    collectEntries(state, errorHost.rows, result.entries);
    // A run is clean only when no entry was listed (current is still -1), so listed warnings also
    // make it unclean.
    const bool clean = state.current < 0;
    if (clean && request.kind == HeadlessRequest::Kind::Make) {
        // Only a clean make raises the build number and records it in the memory ledger; a
        // negative number means the project file could not be written.
        const int build = RaiseProjectBuild(projectIni);
        if (build < 0) {
            log << displayName << ": the build number could not be written: " << projectIni.LastError() << Qt::endl;
            return finish(HeadlessNotFound);
        }
        log << displayName << ": build " << build << Qt::endl;
        reportLedger(info::recordBuild(projectIni, values.mainFile, project.cpuName(), build,
                                       QDateTime::currentDateTime()),
                     log);
    }
    // The unused report is read only after a clean run with a switch on. Its entries are collected
    // after the first collection, which added none, and the run still ends as clean.
    if (clean && errors.switches.any() && CheckForUnused(errors, false))
        collectEntries(state, errorHost.rows, result.entries);
    return finish(clean ? HeadlessClean : HeadlessErrors);
}

} // namespace build
