/*
 * Tests the build error list. ParseErrorLine splits a compiler message line by its delimiters, and
 * IsListed filters hints and warnings by the report switches. CheckForErrors reads the error file
 * into an ErrorListState and drives an ErrorListHost, which FakeHost records. Other tests cover
 * the unused report of CheckForUnused, ErrorMarkCleared, GetNextError, and staleness by file time.
 * Each fixture test has a temp folder holding Demo.ppas and Uart.pas, a context that ties the
 * state to the host, and Demo.err as the error file.
 */
#include "build/ErrorList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace build;

namespace {

// Records what the error list asks of editors, panel and user.
struct FakeHost : ErrorListHost {
    // Empty means no editor is open; openFile makes the opened file the current editor.
    QString editorFile;
    QStringList rows, opened, infos, errors, asks, marks;
    bool panelVisible = false;
    // The answer returned by askAbort.
    bool answerAbort = false;
    int sounds = 0;
    // The last entry and file passed to goToEntry, as "n:file".
    QString gone;

    void clearMarks() override { marks.clear(); }
    void reloadChangedFiles() override {}
    void openFile(const QString& f) override { opened << f; editorFile = f; }
    bool hasEditor() const override { return !editorFile.isEmpty(); }
    QString currentEditorFile() const override { return editorFile; }
    // Marks are recorded as "entry@line,col", with "w" added for a warning mark, e.g. "1@2,1w".
    void markEntry(int n, int line, int col, bool warning, bool) override
    {
        marks << QStringLiteral("%1@%2,%3%4").arg(n).arg(line).arg(col).arg(warning ? "w" : "");
    }
    void goToEntry(int n, const QString& f) override { gone = QStringLiteral("%1:%2").arg(n).arg(f); }
    void clearRows() override { rows.clear(); }
    void addRow(const QString& t) override { rows << t; }
    void showPanel() override { panelVisible = true; }
    // Hiding also clears the rows, so a hidden panel lists nothing.
    void hidePanel() override { panelVisible = false; rows.clear(); }
    void entriesListed() override {}
    void information(const QString& t) override { infos << t; }
    void error(const QString& t) override { errors << t; }
    bool askAbort(const QString& t) override { asks << t; return answerAbort; }
    void errorSound() override { ++sounds; }
};

class ErrorListTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    FakeHost host;
    ErrorListState state;
    ErrorCheckContext ctx;

    void SetUp() override
    {
        ctx.state = &state;
        ctx.host = &host;
        ctx.baseDir = tmp.path() + "/";
        ctx.errorFileName = tmp.path() + "/Demo.err";
        ctx.errorPopup = true;
        // Entries naming these files are found in the base folder; any other name is not.
        write("Demo.ppas", "program Demo;\n");
        write("Uart.pas", "unit Uart;\n");
    }
    QString path(const QString& name) const { return tmp.path() + "/" + name; }
    void write(const QString& name, const QByteArray& text)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

// Default delimiters are "*" before the line number, "#" after it and "# :" before the text. Text
// keeps its leading blank.
TEST(ParseErrorLine, DelimiterGrammar)
{
    const ErrorDelimiters def;
    ErrorDelimiters custom;
    custom.NLeftDelim = "(";
    custom.NRightDelim = ")";
    custom.TLeftDelim = "[";
    custom.TRightDelim = "]";
    struct Case {
        const char* line;
        const ErrorDelimiters* d;
        const char* file;
        int lineNo, column;
        const char* message;
        MessageClass cls;
    };
    // In order: "12,7" gives line and column; a missing column is 1; non-numbers give 1,1.
    // "Warning:" counts only after a blank; "Information:" is a hint. The last case uses custom
    // delimiters.
    const Case cases[] = {
        {"Demo.ppas *12,7# : Unknown identifier", &def, "Demo.ppas", 12, 7, " Unknown identifier", MessageClass::Error},
        {"Demo.ppas *12# : x", &def, "Demo.ppas", 12, 1, " x", MessageClass::Error},
        {"Demo.ppas *abc,x# : y", &def, "Demo.ppas", 1, 1, " y", MessageClass::Error},
        // no "*": the first run of digits is the line number, the file name is empty
        {"Demo2 line 44# : z", &def, "", 2, 1, " z", MessageClass::Error},
        // a digit run that starts at the last character does not count
        {"abc#7", &def, "", 1, 1, "abc#7", MessageClass::Error},
        {"U.pas *3,2# : Warning: unused result", &def, "U.pas", 3, 2, " Warning: unused result", MessageClass::Warning},
        {"U.pas *3# :Warning: at start", &def, "U.pas", 3, 1, "Warning: at start", MessageClass::Error},
        {"U.pas *3# : Information: local Var x not used", &def, "U.pas", 3, 1, " Information: local Var x not used", MessageClass::Hint},
        {"Uart.pas (9,4) [bad token] trailing", &custom, "Uart.pas", 9, 4, "bad token", MessageClass::Error},
        // the right text delimiter before the left one: the whole line is the message
        {"] Uart.pas (9) [msg", &custom, "] Uart.pas", 9, 1, "] Uart.pas (9) [msg", MessageClass::Error},
    };
    for (const Case& c : cases) {
        const auto p = ParseErrorLine(c.line, *c.d);
        ASSERT_TRUE(p.has_value()) << c.line;
        EXPECT_EQ(p->fileName, QString(c.file)) << c.line;
        EXPECT_EQ(p->line, c.lineNo) << c.line;
        EXPECT_EQ(p->column, c.column) << c.line;
        EXPECT_EQ(p->message, QString(c.message)) << c.line;
        EXPECT_EQ(p->cls, c.cls) << c.line;
    }
    // A line with neither delimiter, or with none of the custom ones, gives no result.
    EXPECT_FALSE(ParseErrorLine("no delimiters at all 12", def).has_value());
    EXPECT_FALSE(ParseErrorLine("Demo *1# x", custom).has_value());
}

TEST(IsListed, SwitchesDecideHintsAndWarnings)
{
    struct Case {
        const char* message;
        ReportSwitches sw;
        bool listed;
    };
    // Braces set UnusedVars, UnusedProcs, Warnings in that order, as the later tests use them.
    const ReportSwitches none, vars{true, false, false}, procs{false, true, false}, warn{false, false, true};
    // Errors and other information are always listed, and warnings only with the warnings switch.
    // "Var" and "Declaration" hints need the vars switch and "Procedure" hints the procs switch.
    const Case cases[] = {
        {" Error: x", none, true},
        {" Warning: x", none, false},
        {" Warning: x", warn, true},
        {" Information: static Var a unused", procs, false},
        {" Information: static Var a unused", vars, true},
        {" Information: Declaration b unused", vars, true},
        {" Information: Procedure p unused", vars, false},
        {" Information: Procedure p unused", procs, true},
        {" Information: Procedure/Function f unused", procs, true},
        {" Information: something else", none, true},
    };
    for (const Case& c : cases) {
        ParsedErrorLine p;
        p.message = c.message;
        p.cls = ClassifyMessage(p.message);
        EXPECT_EQ(IsListed(p, c.sw), c.listed) << c.message;
    }
}

// The garbage line is skipped, so two entries remain. Uart.pas is opened for the first entry and
// becomes the current editor. Missing.pas does not exist, so its entry takes Uart.pas's path.
TEST_F(ErrorListTest, ErrorsAreListedMarkedAndLocated)
{
    host.editorFile = path("Demo.ppas");
    write("Demo.err", "Uart.pas *4,2# : Unknown identifier\n"
                      "Missing.pas *7# : Type mismatch\n"
                      "garbage line\n");
    EXPECT_TRUE(CheckForErrors(ctx, "Make", true));
    EXPECT_EQ(host.rows, (QStringList{" Unknown identifier", " Type mismatch"}));
    EXPECT_EQ(host.opened, QStringList{path("Uart.pas")});
    // a file that does not exist is located in the current editor
    EXPECT_EQ(state.list[1].FileName, path("Uart.pas"));
    // Entry 1 has no column and is marked at column 1.
    EXPECT_EQ(host.marks, (QStringList{"0@4,2", "1@7,1"}));
    EXPECT_TRUE(state.listFilled);
    EXPECT_EQ(state.lastEntry, 1);
    EXPECT_EQ(state.current, 0);
    EXPECT_EQ(host.gone, "0:" + path("Uart.pas"));
    EXPECT_EQ(host.errors, QStringList{"Make\n2 errors found"});
    EXPECT_TRUE(host.panelVisible);
}

// At most ten entries are read, so the eleventh is dropped and lastEntry is index 9.
TEST_F(ErrorListTest, ElevenLinesReadTen)
{
    host.editorFile = path("Demo.ppas");
    QByteArray text;
    for (int i = 1; i <= 11; ++i)
        text += "Demo.ppas *" + QByteArray::number(i) + "# : e" + QByteArray::number(i) + "\n";
    write("Demo.err", text);
    CheckForErrors(ctx, QString(), true);
    ASSERT_EQ(host.rows.size(), 10);
    EXPECT_EQ(host.rows.last(), " e10");
    EXPECT_EQ(state.lastEntry, 9);
}

// With the warnings switch off, nothing is listed, so no message appears and the call returns
// false.
TEST_F(ErrorListTest, WarningsOnlyWithSwitchOffListsNothingAndSaysNothing)
{
    host.editorFile = path("Demo.ppas");
    write("Demo.err", "Demo.ppas *1# : Warning: a\nDemo.ppas *2# : Warning: b\n");
    EXPECT_FALSE(CheckForErrors(ctx, "Make", true));
    EXPECT_TRUE(host.rows.isEmpty());
    EXPECT_FALSE(host.panelVisible);
    EXPECT_TRUE(host.infos.isEmpty() && host.errors.isEmpty() && host.asks.isEmpty());
    EXPECT_FALSE(state.listFilled);
}

TEST_F(ErrorListTest, WarningsOnlyAskAbortOrIgnore)
{
    host.editorFile = path("Demo.ppas");
    ctx.switches.Warnings = true;
    write("Demo.err", "Demo.ppas *1# : Warning: a\nDemo.ppas *2# : Warning: b\n");
    host.answerAbort = false;
    // Warnings alone ask the user, and the call returns the answer: false lets a chain go on, true
    // stops it.
    EXPECT_FALSE(CheckForErrors(ctx, "Make", true)); // Ignore lets a chain go on
    EXPECT_EQ(host.asks, QStringList{"Make\n2 warnings found\n\ncontinue or abort"});
    EXPECT_EQ(host.marks, (QStringList{"0@1,1w", "1@2,1w"}));
    host.answerAbort = true;
    EXPECT_TRUE(CheckForErrors(ctx, "Make", true));

    // a hint does not count as a warning: the "errors found" message instead
    ctx.switches = {true, true, true};
    // The hint is listed but is not a warning, so the error message is used.
    write("Demo.err", "Demo.ppas *1# : Information: local Var x\nDemo.ppas *2# : Warning: b\n");
    host.errors.clear();
    EXPECT_TRUE(CheckForErrors(ctx, "Make", true));
    EXPECT_EQ(host.errors, QStringList{"Make\n2 errors found"});
}

// PCU entries are never opened or marked. Here only the checksum error is listed, shown with the
// file name and line inside its text.
TEST_F(ErrorListTest, PcuEntriesCarryFileAndLineInTheirText)
{
    host.editorFile = path("Demo.ppas");
    ctx.switches = {true, true, true};
    write("Demo.err", "C:\\lib\\Sys.PCU *33# : Warning: ignored\n"
                      "/lib/Sys.pcu *12,3# : Checksum error\n");
    EXPECT_TRUE(CheckForErrors(ctx, QString(), true));
    EXPECT_EQ(host.rows, QStringList{"Sys.pcu Line: 12    Checksum error"});
    EXPECT_TRUE(host.marks.isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(ErrorListTest, MissingOrTinyFileAndNoEditor)
{
    ctx.switches.Warnings = true;
    // No error file gives "No errors found".
    EXPECT_FALSE(CheckForErrors(ctx, "Compiler", true));
    EXPECT_EQ(host.infos, QStringList{"Compiler\nNo errors found"});

    host.infos.clear();
    // A 4-byte error file is treated as empty but, unlike a missing one, gives no message.
    write("Demo.err", "x *1");
    EXPECT_FALSE(CheckForErrors(ctx, "Compiler", true));
    EXPECT_TRUE(host.infos.isEmpty());

    // a line naming no existing file needs an editor to be located in
    write("Demo.err", "Nowhere.pas *1# : error\n");
    EXPECT_FALSE(CheckForErrors(ctx, QString(), true));
    EXPECT_TRUE(host.rows.isEmpty());
}

TEST_F(ErrorListTest, UnusedReportSkipsRejectedLinesAndStopsAtTen)
{
    host.editorFile = path("Demo.ppas");
    ctx.switches.UnusedProcs = true;
    QByteArray text;
    for (int i = 1; i <= 3; ++i)
        text += "Demo.ppas *" + QByteArray::number(i) + "# : Information: local Var v unused\n";
    for (int i = 1; i <= 12; ++i)
        text += "Demo.ppas *" + QByteArray::number(20 + i) + "# : Information: Procedure p" + QByteArray::number(i) + " unused\n";
    write("Demo.unuv", text);
    EXPECT_TRUE(CheckForUnused(ctx, true));
    ASSERT_EQ(host.rows.size(), 10);
    EXPECT_EQ(host.rows.first(), " Information: Procedure p1 unused");
    EXPECT_EQ(host.marks.first(), "0@21,1w");
    EXPECT_EQ(host.marks.last(), "9@30,1w");
    EXPECT_FALSE(state.listFilled);

    ctx.switches = {};
    // With every switch off, nothing is listed and the panel stays hidden.
    write("Demo.unuv", "Demo.ppas *1# : Information: static Var v unused\n");
    EXPECT_FALSE(CheckForUnused(ctx, true));
    EXPECT_FALSE(host.panelVisible);
}

TEST_F(ErrorListTest, UnusedReportSizeLimit)
{
    host.editorFile = path("Demo.ppas");
    // The size limit lies between these two files: 4 bytes are ignored, while 5 bytes are read.
    write("Demo.unuv", "a *1");
    EXPECT_FALSE(CheckForUnused(ctx, true));
    write("Demo.unuv", "a *1#");
    EXPECT_TRUE(CheckForUnused(ctx, true));
    // Only the file name's last suffix is replaced, not dots in folders; a name without a suffix
    // gets ".unuv" appended.
    EXPECT_EQ(UnusedReportName("/p/a.b/Demo.x.err"), "/p/a.b/Demo.x.unuv");
    EXPECT_EQ(UnusedReportName("/p/a.b/Demo"), "/p/a.b/Demo.unuv");
}

TEST_F(ErrorListTest, ClearedMarkRemovesFirstEntryOfThatFile)
{
    host.editorFile = path("Demo.ppas");
    write("Demo.err", "Uart.pas *1# : a\nDemo.ppas *2# : b\nDemo.ppas *3# : c\n");
    CheckForErrors(ctx, QString(), true);
    // Each call removes the first open entry of the file, compared ignoring case, and returns its
    // index. -1 means the file has no open entry left.
    EXPECT_EQ(ErrorMarkCleared(state, path("DEMO.PPAS")), 1);
    EXPECT_EQ(ErrorMarkCleared(state, path("demo.ppas")), 2);
    EXPECT_EQ(ErrorMarkCleared(state, path("demo.ppas")), -1);
    host.gone.clear();
    // Entry 1 was removed above, so goToEntry is not called.
    GetNextError(ctx, 1); // a removed entry cannot be located
    EXPECT_TRUE(host.gone.isEmpty());
}

TEST_F(ErrorListTest, OneRuleForWarningsAndWhereEntriesLie)
{
    host.editorFile = path("Demo.ppas");
    ctx.switches = {true, true, true};
    // "Warning:" at the very start of the message is no warning; a hint gets a warning mark but
    // is not counted as a warning
    write("Demo.err", "Uart.pas *4,2# :Warning: at start\n"
                      "Demo.ppas *2# : Warning: b\n"
                      "Demo.ppas *3# : Information: local Var x unused\n");
    CheckForErrors(ctx, QString(), true);
    // "Warning:" at the very start marks entry 0 as an error. The hint gets a "w" mark like the
    // real warning.
    EXPECT_EQ(host.marks, (QStringList{"0@4,2", "1@2,1w", "2@3,1w"}));
    EXPECT_EQ(state.lastWarning, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(IsWarningMark(state.classes[size_t(i)]), host.marks[i].endsWith('w')) << i;
    // The location is the bare file name and line.
    EXPECT_EQ(EntryLocation(state.list[0]), "Uart.pas:4");
    EXPECT_EQ(state.openEntries(), 3);
    ErrorMarkCleared(state, path("Demo.ppas"));
    // openEntries counts only entries not yet cleared. The cleared entry 1 then has an empty
    // location.
    EXPECT_EQ(state.openEntries(), 2);
    EXPECT_TRUE(EntryLocation(state.list[1]).isEmpty());
}

// An entry is stale when its file changed after the error file was written.
TEST_F(ErrorListTest, EntriesOfFilesChangedAfterTheErrorFileAreStale)
{
    host.editorFile = path("Demo.ppas");
    write("Demo.err", "Uart.pas *1# : a\nDemo.ppas *2# : b\n");
    const QDateTime built = QDateTime::currentDateTime().addSecs(-600);
    auto touch = [&](const QString& name, const QDateTime& when) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    touch("Demo.err", built);
    touch("Uart.pas", built.addSecs(60)); // fixed after the build
    touch("Demo.ppas", built.addSecs(-60));
    CheckForErrors(ctx, QString(), true);
    EXPECT_TRUE(state.stale[0]);
    EXPECT_FALSE(state.stale[1]);

    // the unused report is compared with its own file
    ctx.switches.UnusedVars = true;
    write("Demo.unuv", "Uart.pas *1# : Information: local Var v unused\n");
    // Uart.pas (built+60) is older than the unused report (built+120), so entry 0 is no longer
    // stale.
    touch("Demo.unuv", built.addSecs(120));
    EXPECT_TRUE(CheckForUnused(ctx, true));
    EXPECT_FALSE(state.stale[0]);
}
