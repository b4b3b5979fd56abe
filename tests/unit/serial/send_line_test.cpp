/*
 * Checks the text sent to the serial port and the port setup: how a typed line is encoded with its
 * line end, how the send history is browsed like a shell, which baud rate is read from the main
 * file's define section, and the messages shown for port faults.
 */
#include "serial/PortSetup.h"
#include "serial/SendLine.h"

#include <gtest/gtest.h>

using namespace serial;

// The text is encoded as UTF-8 before the line end is added, so one umlaut becomes the two bytes
// C3 A4. There is one caption for each of the four line ends.
TEST(SendLine, AddsTheChosenLineEnd)
{
    const std::pair<LineEnd, QByteArray> cases[] = {
        {LineEnd::None, "go"}, {LineEnd::LF, "go\n"}, {LineEnd::CR, "go\r"}, {LineEnd::CRLF, "go\r\n"}};
    for (const auto& [end, bytes] : cases)
        EXPECT_EQ(EncodeSendLine("go", end), bytes);
    EXPECT_EQ(EncodeSendLine(QString::fromUtf8("\xc3\xa4"), LineEnd::None), QByteArray("\xc3\xa4"));
    EXPECT_EQ(LineEndCaptions().size(), 4);
}

// With a capacity of three, an empty line is never stored and a repeat moves to the newest place.
// older() remembers the text being typed on its first step and stops at the oldest entry. newer()
// ends at that remembered text. After new lines are added, browsing starts again at the newest
// entry.
TEST(SendHistory, BrowsesLikeAShell)
{
    SendHistory h(3);
    h.add("a");
    h.add("b");
    h.add("");  // nothing sent, nothing kept
    h.add("a"); // again: becomes the newest, once
    EXPECT_EQ(h.entries(), (QStringList{"b", "a"}));
    EXPECT_EQ(h.older("typing"), "a");
    EXPECT_EQ(h.older("ignored"), "b");
    EXPECT_EQ(h.older("ignored"), "b"); // stays at the oldest
    EXPECT_EQ(h.newer(), "a");
    EXPECT_EQ(h.newer(), "typing");     // back to what was being typed
    EXPECT_EQ(h.newer(), "typing");
    h.add("c");
    h.add("d");
    EXPECT_EQ(h.entries(), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(h.older(""), "d");
    // With a capacity of three, "1" and "2" are gone and the empty entry is not kept.
    h.setEntries({"1", "2", "3", "4", ""});
    EXPECT_EQ(h.entries(), (QStringList{"3", "4"}));
}

// The name match ignores case and must be the whole name, so MyUart0 is not taken. A plain Uart0
// beats an earlier UartD1, and UartC0 is taken over a later UartD0. Assignments inside braces or
// after // are skipped. Text without a define section gives FallbackBaudRate.
TEST(DefaultBaudRate, ComesFromTheMainFilesDefines)
{
    const std::pair<const char*, int> cases[] = {
        {"define\n  ProcClock = 16000000;\n  Uart0     = 9600;\n", 9600},
        {"define\n  UART0 = 38400;\n", 38400},
        {"define\n  Uart = 19200;\n", 19200},
        {"define\n  UartC0 = 115200;\n  UartD0 = 9600;\n", 115200},
        {"define\n  UartD1 = 57600;\n  Uart0 = 4800;\n", 4800},
        {"define\n  { Uart0 = 1200; }\n  Uart0 = 2400;\n", 2400},
        {"define\n  // Uart0 = 1200;\n", FallbackBaudRate},
        {"define\n  MyUart0 = 1200;\n", FallbackBaudRate},
        {"program x;\nbegin\nend.\n", FallbackBaudRate},
    };
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(DefaultBaudRate(QString::fromUtf8(text)), rate) << text;
}

// Permission, busy and gone faults each get their own advice. Any other fault shows the port name
// followed by the system's error text.
TEST(PortFaultText, TellsWhatToDo)
{
    EXPECT_TRUE(PortFaultText(PortFault::Permission, "/dev/ttyUSB0", {}).contains("\"dialout\" group"));
    EXPECT_TRUE(PortFaultText(PortFault::Busy, "/dev/ttyUSB0", {}).contains("busy"));
    EXPECT_TRUE(PortFaultText(PortFault::Gone, "/dev/ttyUSB0", {}).contains("lost"));
    EXPECT_EQ(PortFaultText(PortFault::Other, "/dev/ttyS0", "Input/output error"), "Port /dev/ttyS0: Input/output error");
}
