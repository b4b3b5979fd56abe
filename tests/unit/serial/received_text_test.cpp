/*
 * Checks how raw bytes from the serial port become shown lines. ReceivedText collects chunks as
 * they arrive, cuts them at LF into stamped lines, and holds the unfinished rest as a partial
 * line. It keeps only a set number of recent lines but preserves their exact bytes for saving.
 * LineText decodes a line's bytes for display, and FormatLine adds an optional time stamp or hex
 * form.
 */
#include "serial/ReceivedText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace serial;

namespace {

// Each case feeds its chunks in order and then compares the finished lines and the partial bytes
// that remain.
struct LineCase {
    const char* name;
    std::vector<QByteArray> chunks;
    QStringList lines;   // complete lines, as shown
    QByteArray partial;  // the unfinished rest
};

// Decodes every kept line with LineText, which is how the view shows it.
QStringList shownLines(const ReceivedText& t)
{
    QStringList out;
    for (int i = 0; i < t.lineCount(); ++i)
        out << LineText(t.line(i).bytes);
    return out;
}

} // namespace

// append returns how many lines a chunk completed, and the sum over all chunks must equal the
// number of finished lines. The rows also show these rules: a CR before LF is hidden even when the
// LF arrives in the next chunk, a UTF-8 character split across chunks is joined, bytes that are
// not UTF-8 are read as Latin-1, and control bytes appear as Unicode control pictures.
TEST(ReceivedText, CutsWhatArrivesIntoLines)
{
    const LineCase cases[] = {
        {"whole lines", {"a\nbb\n"}, {"a", "bb"}, ""},
        {"line over chunks", {"te", "mp 2", "1\nnext"}, {"temp 21"}, "next"},
        {"CR LF shown without the CR", {"a\r\nb\r\n"}, {"a", "b"}, ""},
        {"CR LF split between chunks", {"a\r", "\nb"}, {"a"}, "b"},
        {"empty lines kept", {"\n\nx\n"}, {"", "", "x"}, ""},
        {"prompt without line end", {"> "}, {}, "> "},
        {"Latin-1 bytes", {QByteArray("Gr\xfc\xdf" "e\n")}, {QString::fromLatin1("Gr\xfc\xdf" "e")}, ""},
        {"UTF-8 split inside a character", {QByteArray("\xc3"), QByteArray("\xa4\n")}, {QString::fromUtf8("\xc3\xa4")}, ""},
        {"control characters shown as pictures", {QByteArray("a\0b\x1b\n", 5)}, {QString::fromUtf8("a\u2400b\u241b")}, ""},
    };
    for (const LineCase& c : cases) {
        ReceivedText t;
        int completed = 0;
        for (const QByteArray& chunk : c.chunks)
            completed += t.append(chunk, 0);
        EXPECT_EQ(shownLines(t), c.lines) << c.name;
        EXPECT_EQ(completed, c.lines.size()) << c.name;
        EXPECT_EQ(t.partial().bytes, c.partial) << c.name;
    }
}

// Only three lines are kept, but completedTotal still counts all ten. Each line carries the stamp
// passed to the append that finished it, so line "7" has stamp 7 and the partial line has 99.
TEST(ReceivedText, KeepsTheLastLinesAndTheirBytes)
{
    ReceivedText t(3);
    QByteArray all;
    for (int i = 0; i < 10; ++i) {
        // Odd numbers end in CR LF, so the kept bytes from "7" on mix both line ends. bytes() must
        // reproduce them exactly.
        const QByteArray line = QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
        all += line;
        t.append(line, i);
    }
    t.append("\xff tail", 99);
    EXPECT_EQ(t.lineCount(), 3);
    EXPECT_EQ(t.completedTotal(), 10u);
    EXPECT_EQ(shownLines(t), (QStringList{"7", "8", "9"}));
    EXPECT_EQ(t.line(0).stamp, 7);
    EXPECT_EQ(t.partial().stamp, 99);
    // The save holds the kept bytes exactly: line ends, the invalid byte and the unfinished line.
    EXPECT_EQ(t.bytes(), all.mid(all.indexOf("7\r\n")) + "\xff tail");
    // clear drops the lines, the partial line and the total together.
    t.clear();
    EXPECT_EQ(t.bytes(), QByteArray());
    EXPECT_EQ(t.completedTotal(), 0u);
}

// A line with no end is cut every MaxLineBytes bytes. Twice MaxLineBytes plus 5 therefore gives
// two full lines and a 5-byte partial, and the saved bytes still equal the input.
TEST(ReceivedText, CutsALineThatNeverEnds)
{
    ReceivedText t;
    const QByteArray endless(ReceivedText::MaxLineBytes * 2 + 5, 'x');
    EXPECT_EQ(t.append(endless, 0), 2);
    EXPECT_EQ(t.line(0).bytes.size(), ReceivedText::MaxLineBytes);
    EXPECT_EQ(t.partial().bytes.size(), 5);
    EXPECT_EQ(t.bytes(), endless);
}

// The line end is left out of plain text. The second option gives hex of every byte, CR LF
// included. The first option prefixes a time as hours, minutes, seconds and milliseconds.
TEST(ReceivedText, FormatsLinesForTheView)
{
    const ReceivedLine line{"OK\r\n", 0};
    EXPECT_EQ(FormatLine(line, {}), "OK");
    EXPECT_EQ(FormatLine(line, {false, true}), "4F 4B 0D 0A");
    const QString stamped = FormatLine(line, {true, false});
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d OK$").match(stamped).hasMatch()) << stamped.toStdString();
}
