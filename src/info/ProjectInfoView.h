#pragma once
// What the project information window shows, as texts: flash use and the section grid from the
// slot's flash figures, registers, EEPROM and RAM, clocks, UARTs and DMA channels from the
// resource report, and the project's history. The window only puts these texts into its labels.
#include "info/ProjectReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class SymbolDatabase;

namespace info {

struct FlashSection {
    QString name;
    qint64 start = 0, end = 0, size = 0;
};

// The slot's flash figures as the symbol reader left them.
struct FlashFigures {
    qint64 available = 0;
    qint64 used = 0;
    bool bootApplication = false;
    QList<FlashSection> sections; // the used-section table in table order
    // Without figures there is nothing to show ("Error in project").
    bool usable() const { return available >= 1 && used >= 1; }
};
FlashFigures flashFiguresOf(const SymbolDatabase& db);

struct ProjectHistory {
    QString projectName;
    QString cpuName;
    int build = 0;
    double firstAccess = 0; // days, as stored in the project file
    double lastCompile = 0;
};

struct MemoryTexts {
    QString sizeHex, sizeDec, usedHex, usedDec, freeHex, freeDec;
    QString usedPercent, freePercent;
};

struct UartText {
    QString label; // "UART 0", "UART C0"
    QString rate;  // "9600Bd", "---", "MSPI"
    QString error; // "3.50%err" or empty
    bool warn = false; // error beyond 3 percent either way
};

struct ProjectInfoView {
    QString caption;
    QString created, lastCompile, build;

    QString flashTitle; // "Flash used " + "[Boot Application]"
    QString flashAvailable, flashUsed, flashFree;       // "$" + five hex digits
    QString flashAvailableKb, flashUsedKb, flashFreeKb; // "32kB"
    QString flashUsedPercent, flashFreePercent;         // "12%"
    QList<QStringList> sectionRows;                     // name, start, end, bytes

    QString registersSystem, registersAvailable, registersUsed;
    MemoryTexts eeprom, internalRam, externalRam;
    bool showExternalRam = false;

    QString clock, periphClock2, periphClock4;
    bool xmega = false; // periphery clocks, eight-port UARTs and DMA shown
    QList<UartText> uarts;
    std::array<bool, 4> dmaUsed{};
};

ProjectInfoView buildInfoView(const ProjectHistory& history, const FlashFigures& flash, const ProjectReport& report);

// Pieces of the view, each with its own rules.
QString clockText(qint64 hz);                 // 16000000 -> "16.000MHz", 32768 -> "32.768kHz"
UartText avrUartText(int port, const UartRate& rate);
UartText xmegaUartText(int port, int baudRate);
MemoryTexts memoryTexts(qint64 size, qint64 used, qint64 free);

} // namespace info
