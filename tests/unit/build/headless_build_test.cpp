// Building from the command line: the arguments, and whole runs of the stand-in compiler on a
// copy of a bundled sample, in-process and through the program itself beside a running IDE.
#include "build/HeadlessBuild.h"
#include "info/BuildLedger.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using build::HeadlessRequest;

namespace {

// One row of the argument table. kind is only compared when a request without an error is
// expected, so the other rows leave it value-initialised.
struct ArgumentCase {
    const char* name;
    QStringList arguments;
    bool request;        // a headless run was asked for
    bool error;          // ... wrongly
    HeadlessRequest::Kind kind;
};

class HeadlessArguments : public testing::TestWithParam<ArgumentCase> {};

// The request check is fatal, so later checks never dereference an absent request. A valid request
// must carry the project file made absolute with its name kept: "P.ppro" becomes an absolute path
// ending in "P.ppro".
TEST_P(HeadlessArguments, AreRecognised)
{
    const ArgumentCase& c = GetParam();
    const build::HeadlessParse parsed = build::ParseHeadlessArguments(c.arguments);
    ASSERT_EQ(parsed.request.has_value(), c.request);
    EXPECT_EQ(!parsed.error.isEmpty(), c.error) << parsed.error.toStdString();
    if (c.request && !c.error) {
        EXPECT_EQ(parsed.request->kind, c.kind);
        EXPECT_TRUE(QFileInfo(parsed.request->projectFile).isAbsolute());
        EXPECT_EQ(parsed.request->projectFile.endsWith("P.ppro"), true);
    }
}

// A lone file without a flag means no headless run. "--project" may come before or after the
// command. A command without its file, two commands, or "--project" alone each count as requests
// with an error. The lambda names each instance after its name field, so those names must be
// unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessArguments,
    testing::Values(
        ArgumentCase{"ide", {"Main.pas"}, false, false, {}},
        ArgumentCase{"make", {"--make", "P.ppro"}, true, false, HeadlessRequest::Kind::Make},
        ArgumentCase{"compile", {"--compile", "U.pas", "--project", "P.ppro"}, true, false,
                     HeadlessRequest::Kind::Compile},
        ArgumentCase{"syntaxProjectFirst", {"--project", "P.ppro", "--syntax", "U.pas"}, true, false,
                     HeadlessRequest::Kind::Syntax},
        ArgumentCase{"compileWithoutProject", {"--compile", "U.pas"}, true, true, {}},
        ArgumentCase{"makeWithoutFile", {"--make"}, true, true, {}},
        ArgumentCase{"twoCommands", {"--make", "P.ppro", "--syntax", "U.pas"}, true, true, {}},
        ArgumentCase{"projectAlone", {"--project", "P.ppro"}, true, true, {}}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

class HeadlessRun : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so these tests only run where the tools are
        // built.
        if (!QFileInfo(QStringLiteral(QUARN_TOOLS_DIR "/pcompile")).isExecutable())
            GTEST_SKIP() << "the stand-in compiler is not built";
        ASSERT_TRUE(m_dir.isValid());
        // Repointing the program folder makes the runs find the built tools and control files.
        // TearDown resets it with an empty string, which tests that repoint it again rely on.
        kit::setProgramDirForTesting(QStringLiteral(QUARN_DIST_DIR));
        const QString sample = QStringLiteral(QUARN_DATA_DIR "/Samples/Pelmor/Blinky");
        // Only the sample's plain files are copied, into a fresh temporary folder, so each test
        // may edit and rebuild them.
        QDirIterator it(sample, QDir::Files);
        while (it.hasNext()) {
            it.next();
            ASSERT_TRUE(QFile::copy(it.filePath(), m_dir.filePath(it.fileName())));
        }
    }
    void TearDown() override { kit::setProgramDirForTesting(QString()); }

    QString project() const { return m_dir.filePath("Blinky.ppro"); }
    // Reads the build counter from the copied project, or -1 when the key is absent.
    int build() const { return TIniEditor(project(), TFileLocation::PathInFileName).ReadInt("MainParams", "PROJECTBUILD", -1); }

    // Adds a declaration of an unknown type; returns its line number.
    int breakMainFile()
    {
        QFile f(m_dir.filePath("Blinky.pas"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        // The anchor line must exist with exactly this spacing. The bad declaration goes right
        // before it, in the same declaration block.
        const qsizetype at = text.indexOf("  Ticks   : Word;");
        EXPECT_GE(at, 0);
        text.insert(at, "  Bad : NoSuchType;\n");
        // Truncate so the edited text replaces the whole file. The file is closed when f leaves
        // scope, before the next build reads it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return int(text.left(at).count('\n')) + 1;
    }

    int run(const HeadlessRequest& request)
    {
        // Both buffers are cleared so each result holds only this run: error lines go to out,
        // progress and warnings to log.
        m_out.clear();
        m_log.clear();
        QTextStream out(&m_out), log(&m_log);
        return build::RunHeadlessBuild(request, out, log);
    }

    QTemporaryDir m_dir;
    QString m_out, m_log;
};

TEST_F(HeadlessRun, CleanMakeRaisesTheBuildAndAnErrorIsPrintedInTheCommonForm)
{
    const int before = build();
    // A clean make prints nothing to out and raises the build counter by exactly one.
    EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessClean) << m_log.toStdString();
    EXPECT_EQ(m_out, QString());
    EXPECT_EQ(build(), before + 1);

    const int badLine = breakMainFile();
    EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessErrors);
    // Errors start with "file:line:", here the copied Blinky.pas and the line breakMainFile
    // inserted.
    const QString expected = QStringLiteral("%1:%2:").arg(m_dir.filePath("Blinky.pas")).arg(badLine);
    EXPECT_TRUE(m_out.startsWith(expected)) << m_out.toStdString() << " / " << expected.toStdString();
    EXPECT_TRUE(m_out.contains("NoSuchType"));
    EXPECT_EQ(build(), before + 1) << "a failed make must not count as a build";

    // A syntax check of another unit still reports the error of the broken main file at the same
    // place.
    EXPECT_EQ(run({HeadlessRequest::Kind::Syntax, project(), m_dir.filePath("Leds.pas")}), build::HeadlessErrors);
    EXPECT_TRUE(m_out.startsWith(expected));
}

TEST_F(HeadlessRun, CleanMakesAddLedgerRowsAndTheBudgetWarnsInTheLog)
{
    TIniEditor ini(project(), TFileLocation::PathInFileName);
    // A flash budget of 1 byte is exceeded by any real image, so the warning must appear while the
    // make still ends clean.
    ASSERT_TRUE(ini.WriteStr("MainParams", "CPUname", "mega8"));
    ASSERT_TRUE(ini.WriteStr("Ledger", "FlashBudget", "1"));
    const QString ledger = m_dir.filePath("Blinky.ledger.csv");

    EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessClean) << m_log.toStdString();
    EXPECT_TRUE(m_log.contains("Warning: Flash use ")) << m_log.toStdString();
    auto rows = info::readLedger(ledger);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->rows.size(), 1);
    // The ledger row carries the build number the make just raised.
    EXPECT_EQ(rows->rows[0].build, build());
    // The sizes expected here for "mega8" are 8192 bytes of flash and 512 of EEPROM.
    EXPECT_EQ(rows->rows[0].flashSize, 8192);
    EXPECT_GT(rows->rows[0].flashUsed, 0);
    EXPECT_EQ(rows->rows[0].eepromSize, 512);

    breakMainFile(); // a failed make adds nothing
    EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessErrors);
    EXPECT_EQ(info::readLedger(ledger)->rows.size(), 1);
}

TEST_F(HeadlessRun, MissingProjectFileOrToolEndsWithTwo)
{
    // A project file that does not exist gives HeadlessNotFound, and the log names the file.
    EXPECT_EQ(run({HeadlessRequest::Kind::Make, m_dir.filePath("None.ppro"), {}}), build::HeadlessNotFound);
    EXPECT_TRUE(m_log.contains("None.ppro")) << m_log.toStdString();

    QTemporaryDir program;
    QFile ctrl(program.filePath("Pelmor.Ctrl"));
    ASSERT_TRUE(ctrl.open(QIODevice::WriteOnly));
    // The control file's Make entry points at a compiler that does not exist, so the same exit
    // code must come from the missing tool.
    ctrl.write("[Controls]\nMake=" + program.filePath("nowhere/pcompile").toUtf8() + " %Proj -M\nErrorFile=%Mp/%Mb.err\n");
    ctrl.close();
    kit::setProgramDirForTesting(program.path());
    EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessNotFound);
    EXPECT_TRUE(m_log.contains("not found")) << m_log.toStdString();
}

// Scripts standing in for a compiler that fails; each leaves the error file of the last build alone.
struct FailingCompiler {
    const char* name;
    const char* script;
};

QString writeScript(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return {};
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST_F(HeadlessRun, AFailedCompilerStepCountsNothingAndEndsWithTwo)
{
    // The three scripts fail in different ways: an interpreter that does not exist makes the start
    // fail, the second shell kills itself with SIGSEGV, and the third exits 3 with text on stderr
    // and writes no error file.
    const FailingCompiler cases[] = {
        {"cannot start", "#!/nonexistent/interpreter\n"},
        {"crashes", "#!/bin/sh\nkill -SEGV $$\n"},
        {"fails without an error file", "#!/bin/sh\necho cannot read the project >&2\nexit 3\n"},
    };
    // A clean make first: its empty error file, build number and ledger row are what a failed
    // make must not take as its own.
    ASSERT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessClean) << m_log.toStdString();
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString marker = program.filePath("assembler-ran");
    // The assembler script only creates the marker file, so the marker shows whether any step
    // after the failed compiler ran.
    const QString assembler = writeScript(program.filePath("asm"), "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    ASSERT_FALSE(assembler.isEmpty());
    kit::setProgramDirForTesting(program.path());
    for (const FailingCompiler& c : cases) {
        const QString compiler = writeScript(program.filePath("comp"), c.script);
        ASSERT_FALSE(compiler.isEmpty());
        QFile ctrl(program.filePath("Pelmor.Ctrl"));
        ASSERT_TRUE(ctrl.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The "|7" suffix gives the Make entry a follow-on step that must not run once the
        // compiler has failed.
        ctrl.write("[Controls]\nMake=" + compiler.toUtf8() + " %Proj -M|7\nAssembler=" + assembler.toUtf8()
                   + "\nErrorFile=%Mp/%Mb.err\n");
        ctrl.close();
        // The control file's copies are written into the project file when it is read; take the
        // bytes after that.
        EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessToolFailed) << c.name;
        const QByteArray projectBytes = readAll(project());
        const QByteArray ledgerBytes = readAll(m_dir.filePath("Blinky.ledger.csv"));

        EXPECT_EQ(run({HeadlessRequest::Kind::Make, project(), {}}), build::HeadlessToolFailed)
            << c.name << ": " << m_log.toStdString();
        // The second failed run must leave the project file, and with it the build counter, byte
        // for byte unchanged. It must also add no ledger row and print no "build" line to the log.
        EXPECT_EQ(readAll(project()), projectBytes) << c.name;
        EXPECT_EQ(readAll(m_dir.filePath("Blinky.ledger.csv")), ledgerBytes) << c.name;
        EXPECT_FALSE(QFileInfo::exists(marker)) << c.name << ": the chain went on";
        EXPECT_TRUE(m_out.isEmpty()) << c.name;
        EXPECT_FALSE(m_log.contains(": build ")) << c.name << ": " << m_log.toStdString();
    }
}

TEST_F(HeadlessRun, TheProgramBuildsBesideARunningIde)
{
    const QString quarn = QStringLiteral(QUARN_DIST_DIR "/quarn");
    if (!QFileInfo(quarn).isExecutable())
        GTEST_SKIP() << "the program is not built";
    // Holding the single-instance lock as a running IDE would; the command-line make must still
    // run its own build.
    TSingleInstance ide; // as a running IDE holds it
    ide.TryAcquire();
    const int badLine = breakMainFile();
    QProcess p;
    p.start(quarn, {"--make", project()});
    // Allows the whole build up to 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), build::HeadlessErrors) << p.readAllStandardError().toStdString();
    // The program's standard output must begin with the same "file:line:" form as the in-process
    // run.
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardOutput())
                    .startsWith(QStringLiteral("%1:%2:").arg(m_dir.filePath("Blinky.pas")).arg(badLine)));
}

} // namespace
