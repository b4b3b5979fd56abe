// Broken sources give error lines that the IDE's error-list reader cuts into the right file,
// line, column and class, in the default delimiters and in a project's own.
#include "toolchain_support.h"

#include "build/ErrorList.h"

#include <gtest/gtest.h>

using namespace toolchain_test;

namespace {

// One broken program and where its first message must point: file, line, column, message class and
// part of the text. otherFile is split at its first '=' into a file name and that file's contents.
struct BrokenSource {
    const char* name;
    const char* mainText;      // "Main.pas"
    const char* otherFile;     // optional second file: "name=text"
    const char* file;          // file of the first reported line
    int line;
    int column;
    build::MessageClass cls;
    const char* text;          // part of the message
    bool inReport;             // the line stands in the ".unuv" report, not in the error file
};

// Columns count from 1, so in "  Foo := 1;" Foo starts at column 3. Errors in an include or a unit
// must name that file rather than Main.pas.
const BrokenSource kCases[] = {
    {"unknown identifier", "program Main;\nbegin\n  Foo := 1;\nend.\n", nullptr, "Main.pas", 3, 3,
     build::MessageClass::Error, "Unknown identifier: Foo", false},
    {"missing semicolon", "program Main;\nvar a: Byte;\nbegin\n  a := 1\n  a := 2;\nend.\n", nullptr, "Main.pas", 5, 3,
     build::MessageClass::Error, "\";\" expected", false},
    {"missing end", "program Main;\nbegin\n  if True then\n  begin\n    EnableInts;\nend.\n", nullptr, "Main.pas", 6, 4,
     build::MessageClass::Error, "expected but \".\" found", false},
    {"unterminated comment", "program Main;\n{ never closed\nbegin\nend.\n", nullptr, "Main.pas", 2, 1,
     build::MessageClass::Error, "Unterminated comment", false},
    {"duplicate identifier", "program Main;\nvar a: Byte;\n    a: Word;\nbegin\n  a := 0;\nend.\n", nullptr, "Main.pas", 3, 5,
     build::MessageClass::Error, "Duplicate identifier: a", false},
    {"unknown type", "program Main;\nvar a: TThing;\nbegin\nend.\n", nullptr, "Main.pas", 2, 8,
     build::MessageClass::Error, "Unknown type: TThing", false},
    {"asm without endasm", "program Main;\nbegin\n  asm\n    NOP\nend.\n", nullptr, "Main.pas", 3, 3,
     build::MessageClass::Error, "endasm expected", false},
    {"unknown interrupt", "program Main;\ninterrupt NOSUCHVECTOR;\nbegin\nend;\nbegin\nend.\n", nullptr, "Main.pas", 2, 11,
     build::MessageClass::Error, "Unknown interrupt", false},
    {"five dimensions", "program Main;\nvar a: array[0..1, 0..1, 0..1, 0..1, 0..1] of Byte;\nbegin\nend.\n", nullptr, "Main.pas", 2, 8,
     build::MessageClass::Error, "at most 4 dimensions", false},
    {"argument count", "program Main;\nprocedure P(x: Byte);\nbegin\nend;\nbegin\n  P(1, 2);\nend.\n", nullptr, "Main.pas", 6, 4,
     build::MessageClass::Error, "Wrong number of arguments", false},
    {"endif without ifdef", "program Main;\n{$ENDIF}\nbegin\nend.\n", nullptr, "Main.pas", 2, 1,
     build::MessageClass::Error, "{$ENDIF} without {$IFDEF}", false},
    {"missing include", "program Main;\n{$I Nowhere.inc}\nbegin\nend.\n", nullptr, "Main.pas", 2, 1,
     build::MessageClass::Error, "Include file not found: Nowhere.inc", false},
    {"error inside an include", "program Main;\n{$I Defs.inc}\nbegin\nend.\n", "Defs.inc=const\n  A = 1;\n  B = Undefined;\n",
     "Defs.inc", 3, 7, build::MessageClass::Error, "Unknown identifier: Undefined", false},
    {"error inside a unit", "program Main;\nuses Util;\nbegin\n  Twice(2);\nend.\n",
     "Util.pas=unit Util;\ninterface\nprocedure Twice(x: Byte);\nimplementation\nprocedure Twice(x: Byte);\nbegin\n  y := x;\nend;\nend.\n",
     "Util.pas", 7, 3, build::MessageClass::Error, "Unknown identifier: y", false},
    {"unit closed with another name", "program Main;\nuses Util;\nbegin\nend.\n",
     "Util.pas=unit Util;\ninterface\nimplementation\nend Other.\n", "Util.pas", 4, 5, build::MessageClass::Error,
     "\".\" expected but \"Other\" found", false},
    {"missing unit", "program Main;\nuses Nothing;\nbegin\nend.\n", nullptr, "Main.pas", 2, 6,
     build::MessageClass::Error, "Unit not found: Nothing", false},
    {"defined conditional", "program Main;\nbegin\n{$IFDEF DEBUG}\n  Oops;\n{$ENDIF}\nend.\n", nullptr, "Main.pas", 4, 3,
     build::MessageClass::Error, "Unknown identifier: Oops", false},
    {"function result never set", "program Main;\nvar v: Byte;\nfunction F: Byte;\nbegin\nend;\nbegin\n  v := F;\nend.\n", nullptr,
     "Main.pas", 3, 10, build::MessageClass::Warning, "Result of function F is never set", true},
    {"unused variable", "program Main;\nvar spare: Byte;\nbegin\nend.\n", nullptr, "Main.pas", 2, 5,
     build::MessageClass::Hint, " static Var spare", true},
    {"unused procedure", "program Main;\nprocedure Idle;\nbegin\nend;\nbegin\nend.\n", nullptr, "Main.pas", 2, 11,
     build::MessageClass::Hint, " Procedure Idle", true},
};

// A named delimiter set. The name labels the test instance and also decides whether the delimiters
// are written into the project.
struct Delims {
    const char* name;
    build::ErrorDelimiters delims;
};

// Runs every case of kCases once for each delimiter set.
class BrokenSources : public ::testing::TestWithParam<Delims> {};

TEST_P(BrokenSources, ReportFileLineColumnAndClass)
{
    const build::ErrorDelimiters delims = GetParam().delims;
    // Only the set named default relies on the compiler's own delimiters. Any other set is written
    // to the project's Error_File section.
    const bool custom = QString::fromLatin1(GetParam().name) != QLatin1String("default");
    for (const BrokenSource& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Every case's project names the CPU mega128 and defines DEBUG under Conditionals, which
        // is why the {$IFDEF DEBUG} case reaches its bad call.
        QByteArray project = "[MainParams]\r\nMainFile=Main.pas\r\nCPUname=mega128\r\n[Conditionals]\r\n0=DEBUG\r\n";
        if (custom)
            project += "[Error_File]\r\nTLeftDelim=" + delims.TLeftDelim.toUtf8() + "\r\nNLeftDelim=" + delims.NLeftDelim.toUtf8()
                + "\r\nTRightDelim=" + delims.TRightDelim.toUtf8() + "\r\nNRightDelim=" + delims.NRightDelim.toUtf8() + "\r\n";
        ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.ppro")), project));
        ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.pas")), c.mainText));
        if (c.otherFile) {
            const QString other = QString::fromLatin1(c.otherFile);
            // section('=', 0, 0) is the text before the first '=', and section('=', 1) is
            // everything after it, so the contents may hold further '=' signs such as those in
            // ":=".
            ASSERT_TRUE(writeText(dir.filePath(other.section('=', 0, 0)), other.section('=', 1).toUtf8()));
        }
        const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Main.ppro")), QStringLiteral("-R")}, dir.path());
        // Cases reported only in the .unuv file still build and exit with 0, while real errors
        // make the compiler exit with 1.
        EXPECT_EQ(run.exitCode, c.inReport ? 0 : 1) << qPrintable(run.output);

        const QStringList errors = readLines(dir.filePath(QStringLiteral("Main.err")));
        const QStringList report = readLines(dir.filePath(QStringLiteral("Main.unuv")));
        // Both files are read each time so that, for report cases, the error file can be checked
        // to be empty.
        const QStringList& lines = c.inReport ? report : errors;
        if (c.inReport) {
            EXPECT_TRUE(errors.isEmpty());
        }
        ASSERT_FALSE(lines.isEmpty());
        // Only the first line is parsed, and it is cut with the same delimiters the project was
        // given.
        const std::optional<build::ParsedErrorLine> parsed = build::ParseErrorLine(lines.first(), delims);
        ASSERT_TRUE(parsed.has_value()) << qPrintable(lines.first());
        // The parsed file name must be the absolute path in the scratch folder.
        EXPECT_EQ(parsed->fileName, dir.filePath(QString::fromLatin1(c.file)));
        EXPECT_EQ(parsed->line, c.line);
        EXPECT_EQ(parsed->column, c.column);
        EXPECT_EQ(parsed->cls, c.cls) << qPrintable(parsed->message);
        EXPECT_TRUE(parsed->message.contains(QString::fromLatin1(c.text))) << qPrintable(parsed->message);
    }
}

// The parameter name becomes the suffix of each test name, giving a default and a custom instance.
// The custom set is built from "->", "<-", "[" and "]".
INSTANTIATE_TEST_SUITE_P(Delimiters, BrokenSources,
                         ::testing::Values(Delims{"default", build::ErrorDelimiters{}},
                                           Delims{"custom", build::ErrorDelimiters{QStringLiteral("->"), QStringLiteral("<-"),
                                                                                   QStringLiteral("["), QStringLiteral("]")}}),
                         [](const auto& info) { return std::string(info.param.name); });

// This project defines no conditionals, so the ELSE branch is compiled and Oops is never seen.
TEST(CompilerErrors, ConditionalSwitchesCodeOff)
{
    // The same source compiles when the project does not define the symbol.
    QTemporaryDir dir;
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.ppro")), "[MainParams]\r\nMainFile=Main.pas\r\n"));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.pas")), "program Main;\nbegin\n{$IFDEF DEBUG}\n  Oops;\n{$ELSE}\n  EnableInts;\n{$ENDIF}\nend.\n"));
    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Main.ppro"))}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    // An error file under 5 bytes is taken as holding no message.
    EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("Main.err"))).size(), 5);
}

TEST(CompilerErrors, ProjectNameReachesTheToolLowerCased)
{
    // Command lines reach the tools lower-cased; the project is still found.
    QTemporaryDir dir;
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Motor/Motor.ppro")), "[MainParams]\r\nMainFile=Motor.pas\r\n"));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Motor/Motor.pas")), "program Motor;\nbegin\nend.\n"));
    // The path and the switches are given in lower case while the folder and files on disk are
    // capitalised. The error file must still appear next to Motor.ppro.
    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("motor/motor.ppro")), QStringLiteral("-r"), QStringLiteral("-s")}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Motor/Motor.err"))));
    // A syntax check writes no build output.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Motor/Motor.u"))));
}

} // namespace

namespace {

TEST(CompilerErrors, DeepNestingIsReportedNotACrash)
{
    QTemporaryDir dir;
    // Five thousand nested parentheses around the value 1, placed on the fourth source line.
    const QByteArray deep = QByteArray(5000, '(') + '1' + QByteArray(5000, ')');
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.ppro")), "[MainParams]\r\nMainFile=Main.pas\r\n"));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("Main.pas")), "program Main;\nvar a: Byte;\nbegin\n  a := " + deep + ";\nend.\n"));
    const ToolRun run = runTool(QStringLiteral("pcompile"), {dir.filePath(QStringLiteral("Main.ppro")), QStringLiteral("-R")}, dir.path());
    // The compiler must stop with exit code 1 and one ordinary error line, not crash.
    EXPECT_EQ(run.exitCode, 1);
    const QStringList errors = readLines(dir.filePath(QStringLiteral("Main.err")));
    ASSERT_EQ(errors.size(), 1);
    const auto parsed = build::ParseErrorLine(errors.first(), build::ErrorDelimiters{});
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->line, 4);
    EXPECT_TRUE(parsed->message.contains(QStringLiteral("nested too deeply")));
}

} // namespace
