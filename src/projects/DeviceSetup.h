#pragma once
// What a new project is told about its board: the device (the project file's "CPUname"), the
// processor clock and the serial speed, which go into the main program as its "ProcClock" define
// and the define of its first serial port ("Uart0", "UartC0" on an XMega), where the compiler
// and the samples have them.
#include "kit/Result.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class TIniEditor;

namespace projects {

struct DeviceSetup {
    QString device;  // as the device file names it ("mega128", "XMega128A1")
    qint64 clockHz = 0;
    qint64 baud = 0;
};

using Define = std::pair<QString, qint64>;

bool isXMegaDevice(const QString& device);
// The define that sets the speed of the device's first serial port.
QString serialDefineName(const QString& device);
// What the compiler assumes when a program sets no clock.
qint64 defaultClockFor(const QString& device);
// "ProcClock" and the serial define with the chosen values.
QList<Define> programDefines(const DeviceSetup& setup);

// "16000000", "16 MHz", "16MHz", "32.768 kHz", "7372800 Hz": a clock from 1 kHz to 100 MHz.
std::optional<qint64> parseClock(const QString& text);
// A whole number of baud from 50 to 10,000,000.
std::optional<qint64> parseBaud(const QString& text);
// 16000000 -> "16 MHz", 7372800 -> "7.3728 MHz", 32768 -> "32.768 kHz".
QString clockText(qint64 hz);

// `source` with each define set: a line of that name (without regard to case) in the program's
// first "define" part gets the new value; a missing one is added at the end of that part; a
// program without a "define" part gets one after its "program" line. The text's own line ends
// are used for added lines.
QString withDefines(const QString& source, const QList<Define>& defines);

// Sets the defines in the main file on disk, keeping its encoding; a file that cannot be read is
// left as it is.
Result writeDefinesToFile(const QString& mainFile, const QList<Define>& defines);

// Names the device in the project file.
Result writeProjectDevice(TIniEditor& projectIni, const QString& device);

} // namespace projects
