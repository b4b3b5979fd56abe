/*
 * Tests the device settings of a program: clock and baud text entries are parsed and formatted,
 * each device family gets its serial define name and default clock, and the values are written
 * into the first define part of the main program text and into the project file. withDefines works
 * on the text alone, and writeDefinesToFile applies it to a file on disk.
 */
#include "kit/TIniEditor.h"
#include "projects/DeviceSetup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace projects;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The define values shared by the text and file tests: a 16 MHz clock and 19200 baud.
const QList<Define> kDefines = {{"ProcClock", 16000000}, {"Uart0", 19200}};

} // namespace

TEST(DeviceSetup, ClockAndBaudEntries)
{
    // Clocks are read as plain hertz or with an Hz, kHz or MHz suffix in any case, with
    // surrounding blanks trimmed and "," accepted as the decimal mark. For example, 11,0592 MHz is
    // 11059200 Hz. The result must be a whole number of hertz from 1000 to 100000000; anything
    // else gives no value.
    struct Case { const char* text; qint64 hz; } clocks[] = {
        {"16000000", 16000000}, {"16 MHz", 16000000}, {"16mhz", 16000000}, {" 7.3728 MHz ", 7372800},
        {"11,0592 MHz", 11059200}, {"32.768 kHz", 32768}, {"7372800 Hz", 7372800}, {"1 kHz", 1000},
        {"100 MHz", 100000000},
        // Not a clock: nothing, zero, too slow or fast, a fraction of a hertz, other words.
        {"", -1}, {"0", -1}, {"999", -1}, {"101 MHz", -1}, {"1.5 kHz.", -1}, {"1000.5", -1}, {"fast", -1}, {"16 GHz", -1},
    };
    for (const Case& c : clocks)
        EXPECT_EQ(parseClock(c.text).value_or(-1), c.hz) << c.text;
    // A baud rate must be a plain whole number from 50 to 10000000 after trimming; signs,
    // fractions and suffixes are refused.
    struct Baud { const char* text; qint64 baud; } bauds[] = {
        {"9600", 9600}, {" 115200 ", 115200}, {"50", 50}, {"10000000", 10000000},
        {"49", -1}, {"10000001", -1}, {"9600.5", -1}, {"-9600", -1}, {"", -1}, {"9k6", -1},
    };
    for (const Baud& b : bauds)
        EXPECT_EQ(parseBaud(b.text).value_or(-1), b.baud) << b.text;
    // clockText uses the largest unit that still shows the value exactly, for example 7372800 as
    // 7.3728 MHz and 500 as 500 Hz.
    struct Shown { qint64 hz; const char* text; } shown[] = {
        {16000000, "16 MHz"}, {7372800, "7.3728 MHz"}, {32768, "32.768 kHz"}, {1000, "1 kHz"}, {500, "500 Hz"},
    };
    for (const Shown& s : shown) {
        EXPECT_EQ(clockText(s.hz).toStdString(), s.text);
        // Each shown text parses back to the same rate, except 500 Hz, which is below the 1000 Hz
        // minimum and reads back as no value.
        EXPECT_EQ(parseClock(clockText(s.hz)).value_or(-1), s.hz >= 1000 ? s.hz : -1) << s.text; // shown = read back
    }
}

TEST(DeviceSetup, FamilyDecidesSerialDefineAndDefaultClock)
{
    // The family decides the serial define: a mega uses Uart0 and an XMega uses UartC0, whatever
    // the case of the name.
    EXPECT_EQ(programDefines({"mega328", 16000000, 9600}),
              (QList<Define>{{"ProcClock", 16000000}, {"Uart0", 9600}}));
    EXPECT_EQ(programDefines({"XMega128A1", 32000000, 115200}),
              (QList<Define>{{"ProcClock", 32000000}, {"UartC0", 115200}}));
    EXPECT_EQ(defaultClockFor("xmega32A4"), 32000000);
    EXPECT_EQ(defaultClockFor("mega8"), 8000000);
}

TEST(DeviceSetup, DefinesAreSetInTheProgramText)
{
    // An existing define is changed in place, keeping its case, spacing and trailing comment, and
    // a missing one is added after the last define line. In the first case the added Uart0 is
    // padded to line up with "ProcClock = ", while without an existing entry plain " = " is used.
    // Only the first define part is edited, and when there is none, a new one goes after the
    // program line or at the top.
    struct Case { const char* name; const char* before; const char* after; } cases[] = {
        {"the wizard's program: one changed, one added in line",
         "program P;\n\ndefine\n  ProcClock = 8000000;\n\nvar\n  X : Word;\n",
         "program P;\n\ndefine\n  ProcClock = 16000000;\n  Uart0     = 19200;\n\nvar\n  X : Word;\n"},
        {"both there, case and comments kept, CR LF kept",
         "program P;\r\ndefine\r\n  PROCCLOCK = 1; { crystal }\r\n  { serial }\r\n  uart0=2400;\r\nbegin\r\nend.\r\n",
         "program P;\r\ndefine\r\n  PROCCLOCK = 16000000; { crystal }\r\n  { serial }\r\n  uart0=19200;\r\nbegin\r\nend.\r\n"},
        {"only the first define part, other defines untouched",
         "program P;\ndefine\n  Vcc = 50;\nconst\n  Uart0x = 1;\ndefine\n  ProcClock = 3;\n",
         "program P;\ndefine\n  Vcc = 50;\n  ProcClock = 16000000;\n  Uart0 = 19200;\nconst\n  Uart0x = 1;\ndefine\n  ProcClock = 3;\n"},
        {"no define part: one after the program line",
         "program P;\n{ about P }\nbegin\nend.\n",
         "program P;\n\ndefine\n  ProcClock = 16000000;\n  Uart0 = 19200;\n{ about P }\nbegin\nend.\n"},
        {"no program line: at the top",
         "begin\nend.\n",
         "define\n  ProcClock = 16000000;\n  Uart0 = 19200;\n\nbegin\nend.\n"},
    };
    // Running withDefines on its own output must give the same text.
    for (const Case& c : cases) {
        EXPECT_EQ(withDefines(c.before, kDefines).toStdString(), c.after) << c.name;
        // Setting the same values again changes nothing.
        EXPECT_EQ(withDefines(c.after, kDefines).toStdString(), c.after) << c.name;
    }
}

TEST(DeviceSetup, FileAndProjectAreWrittenAndAnUnreadableFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString main = dir.filePath("P.pas");
    // Latin-1 text stays Latin-1.
    ASSERT_TRUE(writeAll(main, "program P; { Z\xE4hler }\ndefine\n  ProcClock = 8000000;\n"));
    ASSERT_TRUE(writeDefinesToFile(main, kDefines).ok);
    EXPECT_EQ(readAll(main), QByteArray("program P; { Z\xE4hler }\ndefine\n  ProcClock = 16000000;\n  Uart0     = 19200;\n"));

    // A missing file fails with its name in the message, and no file is created.
    const Result missing = writeDefinesToFile(dir.filePath("none.pas"), kDefines);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains("none.pas"));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pas")));

    const QString project = dir.filePath("P.ppro");
    ASSERT_TRUE(writeAll(project, "[MainParams]\r\nMainFile=P.pas\r\nPROJECTBUILD=0\r\n"));
    TIniEditor ini(project, TFileLocation::PathInFileName);
    ASSERT_TRUE(writeProjectDevice(ini, "XMega32A4").ok);
    EXPECT_EQ(TIniEditor(project, TFileLocation::PathInFileName).ReadStr("MainParams", "CPUname", "").toStdString(),
              "XMega32A4");
    // Writing the device keeps the project file's earlier lines and their CR LF endings.
    EXPECT_TRUE(readAll(project).startsWith("[MainParams]\r\nMainFile=P.pas\r\n"));
}
