/*
 * Unit tests for the function-list helpers. They cover turning a header into completion text and
 * back into match text, filtering headers by family marker, and finding the list file beside the
 * compiler program. They also cover loading the list with interrupt lines added and building the
 * system, reserved-word and project listings. Tests that need files write them into a temporary
 * directory owned by the FunctionListFiles fixture. The load test chains the steps in their
 * required order: InterruptNames reads the project, its result feeds LoadFunctionList, and the
 * loaded list feeds SystemCompletionEntries.
 */
#include "symbols/FunctionList.h"

#include "kit/TIniEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Style code that every expected completion text below carries after the name column; it is kept
// as a literal and compared only as-is.
const QString kBold = QStringLiteral("\x03" "b");

// Each case traces two insertions: a tab after the first word and the blanks that follow it, and
// the style code before "(" or, when there is none, before ";". For "function  Random: Word;" both
// blanks stay before the tab, and with no "(" the code lands before the final ";".
TEST(MakeCompletionText, ColumnsAndStyleCode)
{
    const struct {
        const char* header;
        QString expected;
    } cases[] = {
        {"procedure LedsOn(mask: Byte);", QStringLiteral("procedure \tLedsOn") + kBold + "(mask: Byte);"},
        {"function  Random: Word;", QStringLiteral("function  \tRandom: Word") + kBold + ";"},
        {"procedure ClrWDT;", QStringLiteral("procedure \tClrWDT") + kBold + ";"},
        {"Interrupt Interrupt TIMER1COMPA;", QStringLiteral("Interrupt \tInterrupt TIMER1COMPA") + kBold + ";"},
        // Neither "(" nor ";": the style code goes before the last character.
        {"procedure Halt", QStringLiteral("procedure \tHal") + kBold + "t"},
        // No blank: neither a tab nor a style code.
        {"Halt;", QStringLiteral("Halt;")},
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCompletionText(QString::fromLatin1(c.header)), c.expected) << c.header;
}

// The match text is the part after the tab with the style code removed, so the LedsOn header
// matches as "LedsOn(mask: Byte);". A text without a tab passes through unchanged.
TEST(MakeCompletionText, MatchTextIsTheNameColumnWithoutStyleCodes)
{
    EXPECT_EQ(CompletionMatchText(MakeCompletionText(QStringLiteral("procedure LedsOn(mask: Byte);"))),
              QStringLiteral("LedsOn(mask: Byte);"));
    EXPECT_EQ(CompletionMatchText(QStringLiteral("Halt;")), QStringLiteral("Halt;"));
}

// A header marked "// XMega" is kept only when xmega is true, and one marked "// AVR" only when it
// is false. A kept header has its marker cut off but keeps the blank before it. An unmarked header
// passes unchanged for both families.
TEST(FunctionList, FamilyFilter)
{
    const struct {
        const char* header;
        bool xmega;
        std::optional<QString> expected;
    } cases[] = {
        {"procedure DMA_Start(channel: Byte); // XMega", true, QStringLiteral("procedure DMA_Start(channel: Byte); ")},
        {"procedure DMA_Start(channel: Byte); // XMega", false, std::nullopt},
        {"procedure OscCalibrate; // AVR", false, QStringLiteral("procedure OscCalibrate; ")},
        {"procedure OscCalibrate; // AVR", true, std::nullopt},
        {"procedure ClrWDT;", true, QStringLiteral("procedure ClrWDT;")},
        {"procedure ClrWDT;", false, QStringLiteral("procedure ClrWDT;")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FamilyHeader(QString::fromLatin1(c.header), c.xmega), c.expected) << c.header << " " << c.xmega;
}

// The program at the start of the command keeps its directory and loses its arguments and
// extension, then gets ".funcs". The dotted directory "q.1" shows that only the last path
// element's extension is replaced. An empty command gives an empty path.
TEST(FunctionList, FileBesideTheCompilerProgram)
{
    EXPECT_EQ(FunctionListFile(QStringLiteral("/opt/q/tools/pcompile %Proj")), QStringLiteral("/opt/q/tools/pcompile.funcs"));
    EXPECT_EQ(FunctionListFile(QStringLiteral("/opt/q.1/PCOMP.EXE %Proj -M")), QStringLiteral("/opt/q.1/PCOMP.funcs"));
    EXPECT_EQ(FunctionListFile(QString()), QString());
}

// Fixture for tests that read real files; QTemporaryDir removes the directory and everything
// written into it when the fixture is destroyed.
class FunctionListFiles : public ::testing::Test {
protected:
    // A failed open is recorded as a test failure, but the path is still returned. The file closes
    // when f goes out of scope, so the bytes are on disk before the caller reads the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

// The list has CRLF line ends and unsorted lines. Loading drops the line ends and sorts the lines,
// moving Abs first. It then appends one "Interrupt NAME=Interrupt Interrupt NAME;" line per
// interrupt, in the project's key order rather than sorted: TIMER1COMPA stays before INT0.
TEST_F(FunctionListFiles, SortedLinesThenInterruptsInKeyOrder)
{
    const QString funcs = write(QStringLiteral("c.funcs"), "mDelay=procedure mDelay(ms: Word);\r\n"
                                                           "Abs=function Abs(x: Integer): Integer;\r\n"
                                                           "BitSet=procedure BitSet(var x: Byte; bit: Byte);\r\n");
    TIniEditor project(write(QStringLiteral("p.ppro"), "[Interrupts]\ncount=2\n1=TIMER1COMPA\n2=INT0\n"),
                       TFileLocation::PathInFileName);
    const QStringList interrupts = InterruptNames(project);
    EXPECT_EQ(interrupts, QStringList({"TIMER1COMPA", "INT0"}));

    const std::optional<QStringList> list = LoadFunctionList(funcs, interrupts);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, QStringList({"Abs=function Abs(x: Integer): Integer;",
                                  "BitSet=procedure BitSet(var x: Byte; bit: Byte);",
                                  "mDelay=procedure mDelay(ms: Word);",
                                  "Interrupt TIMER1COMPA=Interrupt Interrupt TIMER1COMPA;",
                                  "Interrupt INT0=Interrupt Interrupt INT0;"}));

    // Each of the five lines becomes an entry, and an entry's insert text is the part before "=".
    const std::vector<CompletionEntry> entries = SystemCompletionEntries(*list, false);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3].insert, QStringLiteral("Interrupt TIMER1COMPA"));

    // A missing file gives nothing, so the caller keeps what it had.
    EXPECT_FALSE(LoadFunctionList(m_dir.filePath(QStringLiteral("gone.funcs")), interrupts));
}

// With count far beyond the keys present, only the value that exists under key 1 is returned, not
// one entry per counted key.
TEST_F(FunctionListFiles, DamagedInterruptCountReadsOnlyTheKeysThere)
{
    TIniEditor project(write(QStringLiteral("p.ppro"), "[Interrupts]\ncount=2000000000\n1=INT0\n"),
                       TFileLocation::PathInFileName);
    EXPECT_EQ(InterruptNames(project), QStringList({"INT0"}));
}

// The listing keeps the lines of the chosen family, shows each after "=" indented by two blanks,
// and keeps both overloads of Random. Interrupts follow in a second titled block after an empty
// line. The dash underlines have the lengths fixed here: 55 and 57 for the function titles, 37 and
// 38 for the interrupt titles.
TEST(FunctionList, SystemListingPerFamily)
{
    const QStringList list = {"DMA_Start=procedure DMA_Start(channel: Byte); // XMega",
                              "OscCalibrate=procedure OscCalibrate; // AVR",
                              "Random=function Random: Word;",
                              "Random=function Random(limit: Word): Word;",
                              InterruptLine(QStringLiteral("INT0"))};
    const FunctionListing avr = SystemFunctionListing(list, false);
    EXPECT_EQ(avr.caption, QStringLiteral("Torvex System/Library/Driver Functions [AVR]"));
    EXPECT_EQ(avr.lines, QStringList({"  List of all Torvex System/Library/Driver Functions [AVR]",
                                      "  " + QString(55, '-'),
                                      "  procedure OscCalibrate; ",
                                      "  function Random: Word;",
                                      "  function Random(limit: Word): Word;",
                                      "",
                                      "  List of all possible Interrupts [AVR]",
                                      "  " + QString(37, '-'),
                                      "  Interrupt INT0;"}));
    const FunctionListing xmega = SystemFunctionListing(list, true);
    EXPECT_EQ(xmega.lines.value(1), "  " + QString(57, '-'));
    EXPECT_EQ(xmega.lines.value(2), QStringLiteral("  procedure DMA_Start(channel: Byte); "));
    EXPECT_EQ(xmega.lines.value(6), QStringLiteral("  List of all possible Interrupts [XMega]"));
    EXPECT_EQ(xmega.lines.value(7), "  " + QString(38, '-'));

    // For XMega the AVR-marked OscCalibrate is dropped, leaving four of the five lines. An insert
    // text is the name before "=", not the header.
    const std::vector<CompletionEntry> offered = SystemCompletionEntries(list, true);
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0].insert, QStringLiteral("DMA_Start"));
}

// A reserved-word line keeps the text before "|", including any blank before it, and is indented
// by two blanks; a line without "|" is kept whole. The project listing only adds two blanks in
// front of each line's own indentation.
TEST(FunctionList, ReservedWordsAndProjectListing)
{
    EXPECT_EQ(ReservedWordLines({"BEGIN | 33554432", "END|0", "plain"}),
              QStringList({"  BEGIN ", "  END", "  plain"}));
    const FunctionListing words = ReservedWordListing({"  BEGIN "});
    EXPECT_EQ(words.lines, QStringList({"  List of all Torvex reserved words", "  " + QString(32, '-'), "  BEGIN "}));
    EXPECT_EQ(ProjectFunctionListing({"PROJECT Blinky", "    procedure Show(s: Byte);"}).lines,
              QStringList({"  PROJECT Blinky", "      procedure Show(s: Byte);"}));
}

} // namespace
