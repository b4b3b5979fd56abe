#pragma once
// The processors the compiler knows: memory sizes, vector table, interrupts and I/O registers.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pc {

struct Target {
    QString name;            // as given in the project
    bool xmega = false;
    quint32 flashSize = 0;   // bytes of application flash
    quint32 bootSize = 0;    // bytes of boot flash after the application flash (XMega)
    quint32 ramStart = 0;
    quint32 ramEnd = 0;
    quint32 eepromSize = 0;
    int vectorBytes = 4;     // per vector
    QStringList interrupts;  // vector 1.. (vector 0 is the reset)
    QList<QPair<QString, quint32>> ioRegisters;
    int uarts = 1;

    quint32 vectorTableSize() const { return quint32((interrupts.size() + 1) * vectorBytes); }
};

// Known names ("mega128", "ATmega328P", "XMega128A1", ...) match by their core; anything else
// gets the generic processor of its family.
Target targetFor(const QString& cpuName);

} // namespace pc
