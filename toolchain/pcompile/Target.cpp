/*
 * Builds the Target description for a processor name: memory layout, vector size, interrupt names,
 * I/O register map and UART count. targetFor picks the family by whether the upper-cased name
 * starts with XMEGA, then picks sizes by matching substrings of the name. Two helpers return each
 * family's register table, and two constant lists give the interrupt names in vector order. Fields
 * this code leaves alone keep the struct's defaults, so a classic target keeps bootSize 0 and,
 * unless its branch changes them, 4-byte vectors and one UART.
 */
#include "Target.h"

namespace pc {
namespace {

// Classic interrupt names for vectors 1 onward, 21 in all; with the default 4-byte vectors
// vectorTableSize gives (21+1)*4 = 88 bytes, while the mega8 case keeps only the first 18 with
// 2-byte vectors, (18+1)*2 = 38.
const QStringList kAvrInterrupts = {
    "INT0", "INT1", "INT2", "INT3", "TIMER2COMP", "TIMER2OVF", "TIMER1CAPT", "TIMER1COMPA",
    "TIMER1COMPB", "TIMER1OVF", "TIMER0COMP", "TIMER0OVF", "SPISTC", "USART0RX", "USART0UDRE",
    "USART0TX", "ADC", "EEREADY", "ANACOMP", "TWI", "SPMREADY"};

// XMega interrupt names, 28 in all, so with 4-byte vectors the table takes (28+1)*4 = 116 bytes.
const QStringList kXMegaInterrupts = {
    "OSC_XOSCF", "PORTC_INT0", "PORTC_INT1", "PORTR_INT0", "PORTR_INT1", "DMA_CH0", "DMA_CH1",
    "RTC_OVF", "RTC_COMP", "TWIC_TWIS", "TWIC_TWIM", "TCC0_OVF", "TCC0_ERR", "TCC0_CCA", "TCC0_CCB",
    "SPIC_INT", "USARTC0_RXC", "USARTC0_DRE", "USARTC0_TXC", "NVM_EE", "NVM_SPM", "PORTA_INT0",
    "PORTA_INT1", "ADCA_CH0", "ADCA_CH1", "USARTD0_RXC", "USARTD0_DRE", "USARTD0_TXC"};

QList<QPair<QString, quint32>> avrRegisters()
{
    // The pairs are not in address order, so anything searching this list cannot assume sorted
    // addresses.
    return {{"PINF", 0x20},  {"PINE", 0x21},  {"DDRE", 0x22},  {"PORTE", 0x23}, {"ADCL", 0x24},
            {"ADCH", 0x25},  {"UDR0", 0x2C},  {"UCSR0A", 0x2B}, {"UCSR0B", 0x2A}, {"UBRR0L", 0x29},
            {"PIND", 0x30},  {"DDRD", 0x31},  {"PORTD", 0x32}, {"PINC", 0x33},  {"DDRC", 0x34},
            {"PORTC", 0x35}, {"PINB", 0x36},  {"DDRB", 0x37},  {"PORTB", 0x38}, {"PINA", 0x39},
            {"DDRA", 0x3A},  {"PORTA", 0x3B}, {"TCNT0", 0x52}, {"TCCR0", 0x53}, {"MCUCR", 0x55},
            {"TIMSK", 0x57}, {"SPL", 0x5D},   {"SPH", 0x5E},   {"SREG", 0x5F}};
}

QList<QPair<QString, quint32>> xmegaRegisters()
{
    QList<QPair<QString, quint32>> regs = {{"CLK_CTRL", 0x40}, {"CLK_PSCTRL", 0x41}, {"OSC_CTRL", 0x50},
                                           {"OSC_STATUS", 0x51}, {"PMIC_CTRL", 0xA2},
                                           {"SPL", 0x3D}, {"SPH", 0x3E}, {"SREG", 0x3F}};
    // The loop bound of six must match the length of this letter string.
    const char* ports = "ABCDEF";
    for (int i = 0; i < 6; ++i) {
        const QString p = QStringLiteral("PORT") + QLatin1Char(ports[i]);
        // Each port gets a 0x20-byte block from 0x600, with DIR, OUT and IN at offsets 0, 4 and 8:
        // PORTC (i = 2) gives DIR 0x640, OUT 0x644 and IN 0x648.
        const quint32 base = 0x600 + quint32(i) * 0x20;
        regs.append({p + "_DIR", base});
        regs.append({p + "_OUT", base + 4});
        regs.append({p + "_IN", base + 8});
    }
    regs.append({"USARTC0_DATA", 0x8A0});
    regs.append({"USARTC0_STATUS", 0x8A1});
    return regs;
}

} // namespace

Target targetFor(const QString& cpuName)
{
    Target t;
    // A blank or whitespace-only name becomes "AVR", which falls through to the generic classic
    // branch below; any other name keeps its original case.
    t.name = cpuName.trimmed().isEmpty() ? QStringLiteral("AVR") : cpuName.trimmed();
    const QString up = t.name.toUpper();
    t.xmega = up.startsWith(QLatin1String("XMEGA"));
    if (t.xmega) {
        // These are plain substring tests, so "XMega32A4" counts as small (32 KiB flash, RAM
        // 0x2000..0x2FFF), while "XMega128A1" gets 128 KiB flash, 8 KiB boot and RAM
        // 0x2000..0x3FFF.
        const bool small = up.contains(QLatin1String("XMEGA32")) || up.contains(QLatin1String("XMEGA16"));
        t.flashSize = small ? 0x8000 : 0x20000;
        t.bootSize = small ? 0x1000 : 0x2000;
        t.ramStart = 0x2000;
        t.ramEnd = small ? 0x2FFF : 0x3FFF;
        t.eepromSize = small ? 1024 : 2048;
        t.vectorBytes = 4;
        t.interrupts = kXMegaInterrupts;
        t.ioRegisters = xmegaRegisters();
        t.uarts = 8;
        return t;
    }
    // These are set before the model checks so that every classic branch has them; only the mega8
    // branch then trims the interrupt list.
    t.interrupts = kAvrInterrupts;
    t.ioRegisters = avrRegisters();
    // "MEGA88" is excluded because it also contains "MEGA8". RAM 0x60..0x45F below is 1 KiB.
    if (up.contains(QLatin1String("MEGA8")) && !up.contains(QLatin1String("MEGA88"))) {
        t.flashSize = 0x2000;
        t.ramStart = 0x60;
        t.ramEnd = 0x45F;
        t.eepromSize = 512;
        t.vectorBytes = 2;
        t.interrupts = kAvrInterrupts.mid(0, 18);
    } else if (up.contains(QLatin1String("MEGA32")) || up.contains(QLatin1String("MEGA328"))) {
        t.flashSize = 0x8000;
        // The RAM start moves to 0x100 when the name contains 328. With ramEnd at start + 0x7FF,
        // this gives 2 KiB: 0x100..0x8FF for a 328 and 0x60..0x85F for a 32.
        t.ramStart = up.contains(QLatin1String("328")) ? 0x100 : 0x60;
        t.ramEnd = t.ramStart + 0x7FF;
        t.eepromSize = 1024;
    } else {
        // Every other name, including "mega128" and the default "AVR", gets 128 KiB flash, RAM
        // 0x100..0x10FF, 4096 bytes of EEPROM and two UARTs.
        t.flashSize = 0x20000;
        t.ramStart = 0x100;
        t.ramEnd = 0x10FF;
        t.eepromSize = 4096;
        t.uarts = 2;
    }
    return t;
}

} // namespace pc
