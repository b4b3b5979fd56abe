#pragma once
// What the monitor needs to know before it opens a port: the speed the project's program talks
// at, the speeds offered, and what to tell the user when a port cannot be used.
#include <QList>
#include <QString>

namespace serial {

constexpr int FallbackBaudRate = 9600;

// The speed the main file defines for its first serial port: "Uart0" (or "Uart"), else the first
// XMega port ("UartC0" ...); FallbackBaudRate when it defines none.
int DefaultBaudRate(const QString& mainFileText);

QList<int> StandardBaudRates();

enum class PortFault {
    NotFound,   // no such port
    Permission, // the user may not open it
    Busy,       // another program holds it
    Gone,       // it went away while open (unplugged, the other end closed)
    Other,
};

// The sentence the monitor shows; `detail` is the system's own words.
QString PortFaultText(PortFault fault, const QString& port, const QString& detail);

} // namespace serial
