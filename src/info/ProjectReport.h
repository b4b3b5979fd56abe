#pragma once
// The compiler's resource report of the last build (main file + ".rept", INI-style): register,
// EEPROM and RAM bounds, clocks, UART rates and DMA channels. Missing keys read as their defaults.
#include <QString>
#include <array>

namespace info {

struct UartRate {
    int baudRate = 0;
    double baudErr = 0; // percent
};

struct ProjectReport {
    // "RAM"
    int sysEnd = 0, dataEnd = 0, usrStart = 0, usrEnd = -1;
    int iDataStart = 0, iDataEnd = 0, iUsrEnd = 0;
    int xDataStart = 0, xDataEnd = 0, xUsrEnd = 0;
    // "EEprom"
    int usrEEpromEnd = -1, eepromEnd = 0;
    // "CPU"
    bool xmega = false;
    int clock = 0, periphClock2 = 0, periphClock4 = 0;
    // "UART0".."UART3"
    std::array<UartRate, 4> uarts{};
    // "UARTC0", "UARTC1", "UARTD0", "UARTD1", "UARTE0", "UARTE1", "UARTF0", "UARTF1": "BaudRate"
    std::array<int, 8> xmegaUarts{-1, -1, -1, -1, -1, -1, -1, -1};
    // "DMAchan0".."DMAchan3": "used"
    std::array<bool, 4> dmaUsed{};

    static ProjectReport read(const QString& reptPath);
};

// Port names of the XMega UARTs in report order ("C0", "C1", ... "F1").
extern const std::array<const char*, 8> kXMegaUartPorts;

} // namespace info
