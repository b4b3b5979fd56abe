/*
 * Tests the cutting of a tool's output bytes into lines, the header and footer lines around a
 * build step, and the reading of error lines as links to a file position. Each splitter case feeds
 * its chunks in order, compares the completed lines, then flushes the unfinished rest.
 */
#include "build/BuildOutput.h"

#include <gtest/gtest.h>

using namespace build;

namespace {

struct SplitCase {
    const char* name;
    std::vector<QByteArray> chunks;
    QStringList lines;   // completed while feeding
    QStringList flushed; // the unfinished rest
};

} // namespace

// A CR LF pair counts as one break even across chunks, a lone CR ends a line too, bytes that are
// not UTF-8 read as Latin-1, and a UTF-8 character cut between chunks waits for its rest.
TEST(OutputLineSplitter, CutsChunksIntoLines)
{
    const SplitCase cases[] = {
        {"whole lines in one chunk", {"a\nbb\n"}, {"a", "bb"}, {}},
        {"line spread over chunks", {"Bli", "nky: 1 er", "ror\nnext"}, {"Blinky: 1 error"}, {"next"}},
        {"CR LF is one break", {"a\r\nb\r\n"}, {"a", "b"}, {}},
        {"CR LF split between chunks", {"a\r", "\nb\n"}, {"a", "b"}, {}},
        {"lone CR ends a line", {"10%\r20%\rdone\n"}, {"10%", "20%", "done"}, {}},
        {"empty lines are kept", {"a\n\n\nb\n"}, {"a", "", "", "b"}, {}},
        {"no break at the end", {"tail"}, {}, {"tail"}},
        {"Latin-1 bytes", {QByteArray("Gr\xfc\xdf" "e\n")}, {QString::fromLatin1("Gr\xfc\xdf" "e")}, {}},
        {"UTF-8 split inside a character", {QByteArray("Gr\xc3"), QByteArray("\xbc\xc3\x9f" "e\n")},
         {QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e")}, {}},
    };
    for (const SplitCase& c : cases) {
        OutputLineSplitter s;
        QStringList got;
        for (const QByteArray& chunk : c.chunks)
            got += s.feed(chunk);
        EXPECT_EQ(got, c.lines) << c.name;
        EXPECT_EQ(s.flush(), c.flushed) << c.name;
        // The flush empties the buffer, so a second flush returns nothing.
        EXPECT_TRUE(s.flush().isEmpty()) << c.name;
    }
}

TEST(OutputLineSplitter, EndlessLineIsCutAtTheLimit)
{
    OutputLineSplitter s;
    // Ten chunks of 4096 bytes give 40960 bytes with no break; two full lines of MaxLineBytes come
    // out while feeding, and the flush returns the remaining 40960 minus twice the limit.
    const QByteArray chunk(4096, 'x');
    QStringList got;
    for (int i = 0; i < 10; ++i) // 40 KiB without a break
        got += s.feed(chunk);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].size(), OutputLineSplitter::MaxLineBytes);
    EXPECT_EQ(s.flush().value(0).size(), 10 * 4096 - 2 * OutputLineSplitter::MaxLineBytes);
}

TEST(BuildOutput, HeaderAndFooterName_TheToolAndHowItEnded)
{
    EXPECT_EQ(StepHeader("Make", "/opt/pcompile", "\"/p/Blinky.ppro\" -m"), "==> Make: /opt/pcompile \"/p/Blinky.ppro\" -m");
    // Without arguments no trailing space follows the tool.
    EXPECT_EQ(StepHeader("Make", "/opt/pcompile", ""), "==> Make: /opt/pcompile");
    EXPECT_EQ(StepFooter("Make", StepEnd::Exited, 1), "<== Make ended with exit code 1");
    EXPECT_EQ(StepFooter("Make", StepEnd::Crashed, 0), "<== Make crashed");
    EXPECT_EQ(StepFooter("Make", StepEnd::Cancelled, 0), "<== Make was cancelled");
    EXPECT_EQ(StepFooter("Make", StepEnd::FailedToStart, 0), "<== Make could not be started");
    EXPECT_TRUE(StepFooter("Simulator", StepEnd::NotWaited, 0).contains("not shown"));
}

TEST(BuildOutput, LinesThatReadLikeErrorLinesAreLinks)
{
    // The defaults read a file name, a star, the line, an optional comma and column, then a hash;
    // custom puts the line and column between parentheses.
    const ErrorDelimiters defaults;
    ErrorDelimiters custom;
    custom.NLeftDelim = "(";
    custom.NRightDelim = ")";
    custom.TLeftDelim = ": ";
    // A missing column gives column 1, and a line written for other delimiters gives no link.
    struct Case {
        const char* line;
        const ErrorDelimiters* delims;
        std::optional<OutputLink> link;
    } cases[] = {
        {"Blinky.pas *27,10# : Unknown type NoSuchType", &defaults, OutputLink{"Blinky.pas", 27, 10}},
        {"Leds.pas *5# : Warning: unused", &defaults, OutputLink{"Leds.pas", 5, 1}},
        {"src/Leds.pas(12,3): Error", &custom, OutputLink{"src/Leds.pas", 12, 3}},
        {"Blinky: 1 error(s), 0 note(s)", &defaults, std::nullopt},
        {"### build 12 ###", &defaults, std::nullopt},          // "#" alone is no link in free output
        {"*3# : no file name before the star", &defaults, std::nullopt},
        {"Blinky.pas *27 no right delimiter", &defaults, std::nullopt},
        {"Blinky.pas(27): delimiters of another control file", &defaults, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<OutputLink> got = OutputLineLink(c.line, *c.delims);
        // Presence is asserted first so the fields are read only from a link that exists.
        ASSERT_EQ(got.has_value(), c.link.has_value()) << c.line;
        if (got) {
            EXPECT_EQ(got->file, c.link->file) << c.line;
            EXPECT_EQ(got->line, c.link->line) << c.line;
            EXPECT_EQ(got->column, c.link->column) << c.line;
        }
    }
}
