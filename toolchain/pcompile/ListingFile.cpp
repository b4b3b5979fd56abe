// The assembler listing: equates for every memory symbol, the vector table, then the code the
// parser produced and the ROM data.
#include "Outputs.h"

namespace pc {
namespace {

// Six upper-case hex digits without "$", the address column of the vector lines.
QString address(quint32 a) { return QString::number(a, 16).toUpper().rightJustified(6, '0'); }

// Writes the memory symbols of one scope in declaration order: an .EQU per variable, .EQU lines
// for the RAM locals of processes, and .EXTERN for routines declared in precompiled units.
void equates(const Scope& scope, QStringList& out)
{
    for (const SymbolRef& s : scope.symbols()) {
        // A variable gets the "; EEPROM" tag only when it is stored in EEPROM and is not a system
        // symbol.
        if ((s->kind == SymKind::Var && s->storage != Storage::Eeprom) || (s->kind == SymKind::Var && s->system))
            out << QStringLiteral(".EQU   %1 = %2").arg(s->name, hex(quint64(s->value), 4));
        else if (s->kind == SymKind::Var)
            out << QStringLiteral(".EQU   %1 = %2 ; EEPROM").arg(s->name, hex(quint64(s->value), 4));
        // Only process locals get equates here, and only those stored in RAM.
        if (s->routine && s->kind == SymKind::Process)
            for (const SymbolRef& l : s->routine->locals)
                if (l->kind == SymKind::Local && l->storage == Storage::Ram)
                    out << QStringLiteral(".EQU   %1 = %2").arg(l->name, hex(quint64(l->value), 4));
        if (s->routine && s->routine->isExternal)
            out << QStringLiteral(".EXTERN %1").arg(s->name);
    }
}

} // namespace

QStringList listingHeader(Compilation& c)
{
    const Target& t = c.target();
    QStringList out;
    out << QStringLiteral("; listing of %1 for %2").arg(c.program()->name, t.name);
    out << QStringLiteral(".DEVICE %1").arg(t.name);
    out << QStringLiteral(".EQU   RAMEND = %1").arg(hex(t.ramEnd, 4));
    // The system scope comes first, so its equates precede those of every unit.
    equates(c.systemScope(), out);
    // Library routines the program calls are linked from the system library.
    for (const char* helper : {"SYS_DIV", "SYS_MOD", "SYS_SHL", "SYS_SHR"})
        out << QStringLiteral(".EXTERN %1").arg(QLatin1String(helper));
    // Other system routines are declared only when marked used.
    for (const SymbolRef& s : c.systemScope().symbols())
        if (s->routine && s->used)
            out << QStringLiteral(".EXTERN %1").arg(s->name);
    for (const auto& unit : c.units()) {
        equates(unit->interface, out);
        // The program's implementation scope is skipped; the program keeps all its declarations in
        // its interface scope.
        if (!unit->isProgram)
            equates(unit->implementation, out);
    }
    out << QString();
    out << QStringLiteral(".ORG   %1").arg(hex(0, 6));
    // One vector per interrupt: a handler of the program or a return.
    QHash<QString, QString> handlers;
    for (const auto& unit : c.units())
        for (const Scope* scope : {&unit->interface, &unit->implementation})
            for (const SymbolRef& s : scope->symbols())
                if (s->routine && s->routine->isInterrupt)
                    handlers.insert(s->name.toUpper(), s->name);
    // With 4-byte vectors a slot holds JMP, or RETI padded with NOP, so every slot keeps the same
    // size and slot n sits at 4*n.
    const bool longJumps = t.vectorBytes == 4;
    quint32 pc = 0;
    auto vector = [&](const QString& target) {
        if (target.isEmpty()) {
            out << address(pc) + QStringLiteral("  RETI");
            pc += 2;
            if (longJumps) {
                out << address(pc) + QStringLiteral("  NOP");
                pc += 2;
            }
        } else {
            out << address(pc) + (longJumps ? QStringLiteral("  JMP    ") : QStringLiteral("  RJMP   ")) + target;
            pc += longJumps ? 4 : 2;
        }
    };
    // The reset slot jumps to MAIN, the label parseProgram emits; then one slot follows per target
    // interrupt, in the target's order.
    vector(QStringLiteral("MAIN"));
    for (const QString& irq : t.interrupts)
        vector(handlers.value(irq.toUpper()));
    return out;
}

QByteArray listingText(Compilation& c)
{
    QStringList out = listingHeader(c);
    // The body follows the header directly, which is why listingHeaderLines can count the header
    // to find where the body lines start.
    out += c.listing().body();
    out << QString() << QStringLiteral(".EXIT");
    // CRLF line ends, including one after the last line, encoded as Latin-1.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace pc
