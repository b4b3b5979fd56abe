// The smaller companion files of a build: enumerations, the resource report, the symbol table,
// the project description and the text of compiled units.
#include "Outputs.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>

namespace pc {
namespace {

// Lines joined with CRLF, with one after the last line, encoded as Latin-1.
QByteArray crlf(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

qint64 defineOr(const Compilation& c, const char* name, qint64 def)
{
    // Numeric defines of the compilation, with the default when the name is absent.
    return c.defines.value(QString::fromLatin1(name), def);
}

qint64 clockOf(const Compilation& c)
{
    // PROCCLOCK when defined, otherwise a default that depends on the family.
    return defineOr(c, "PROCCLOCK", c.target().xmega ? 32000000 : 8000000);
}

QString typeText(const TypeRef& t)
{
    if (!t)
        return QStringLiteral("?");
    if (!t->name.isEmpty())
        return t->name;
    // The size counts one byte more than the length, so a size of 11 shows as String[10].
    if (t->code == tString)
        return QStringLiteral("String[%1]").arg(t->size - 1);
    // Otherwise the type keyword is capitalised, so BYTE shows as "Byte"; codes without a keyword
    // give an empty text.
    QString k = QString::fromLatin1(typeKeyword(t->code)).toLower();
    if (!k.isEmpty())
        k[0] = k[0].toUpper();
    return k;
}

} // namespace

QByteArray enumerationText(Compilation& c)
{
    QStringList sections;
    QHash<QString, QStringList> keys;
    // Sections are named after the base name of the file declaring each enumeration, in the order
    // first seen; the enumerations of one file share a section.
    for (const auto& [file, sym] : c.enumTypes) {
        const QString section = QFileInfo(c.sources().at(file).path).completeBaseName();
        if (!keys.contains(section))
            sections << section;
        for (const EnumValue& v : sym->type->values)
            keys[section] << v.name + '=' + QString::number(v.value);
    }
    QStringList out;
    for (const QString& s : sections) {
        out << '[' + s + ']';
        out += keys.value(s);
        out << QString();
    }
    return crlf(out);
}

QByteArray reportText(Compilation& c)
{
    const Target& t = c.target();
    const qint64 clock = clockOf(c);
    QStringList out;
    // Only the iData entries and iUsrEnd come from the target and the compilation; the other RAM
    // entries are fixed.
    out << QStringLiteral("[RAM]") << QStringLiteral("SysEnd=1") << QStringLiteral("DataEnd=15")
        << QStringLiteral("UsrStart=2") << QStringLiteral("UsrEnd=1")
        << QStringLiteral("iDataStart=%1").arg(t.ramStart) << QStringLiteral("iDataEnd=%1").arg(t.ramEnd)
        << QStringLiteral("iUsrEnd=%1").arg(c.ramUsedEnd()) << QString();
    // End entries are last indices, size minus one, so UsrEEpromEnd is -1 when no EEPROM is used.
    out << QStringLiteral("[EEprom]") << QStringLiteral("EEpromEnd=%1").arg(t.eepromSize - 1)
        << QStringLiteral("UsrEEpromEnd=%1").arg(c.eepromUsed() - 1) << QString();
    out << QStringLiteral("[CPU]") << QStringLiteral("XMega=%1").arg(t.xmega ? "True" : "False")
        << QStringLiteral("Clock=%1").arg(clock);
    if (t.xmega)
        out << QStringLiteral("PeriphClock2=%1").arg(clock) << QStringLiteral("PeriphClock4=%1").arg(clock);
    out << QString();
    if (t.xmega) {
        // On XMEGA each of the eight UART sections takes its baud rate from a define such as
        // UARTC0, or -1 when undefined.
        for (const char* port : {"C0", "C1", "D0", "D1", "E0", "E1", "F0", "F1"}) {
            const QString name = QStringLiteral("UART") + QLatin1String(port);
            out << '[' + name + ']' << QStringLiteral("BaudRate=%1").arg(c.defines.value(name.toUpper(), -1)) << QString();
        }
        for (int i = 0; i < 4; ++i)
            out << QStringLiteral("[DMAchan%1]").arg(i)
                << QStringLiteral("used=%1").arg(c.defines.value(QStringLiteral("DMACHAN%1").arg(i), 0) ? "True" : "False")
                << QString();
    } else {
        for (int i = 0; i < 4; ++i) {
            qint64 baud = c.defines.value(QStringLiteral("UART%1").arg(i), 0);
            // UART0 falls back to the plain UART define.
            if (i == 0 && baud == 0)
                baud = c.defines.value(QStringLiteral("UART"), 0);
            out << QStringLiteral("[UART%1]").arg(i) << QStringLiteral("BaudRate=%1").arg(baud);
            if (baud > 0) {
                // The divider the hardware gets, and how far its rate is off.
                const double divider = std::max(1.0, std::round(double(clock) / (16.0 * double(baud))));
                const double actual = double(clock) / (16.0 * divider);
                out << QStringLiteral("BaudErr=%1").arg((actual - double(baud)) * 100.0 / double(baud), 0, 'f', 2);
            }
            out << QString();
        }
    }
    return crlf(out);
}

QByteArray symbolTableText(Compilation& c)
{
    QStringList out;
    // Columns: the name padded to 31, the kind to 16, the value as six hex digits, then the type
    // text and its size in brackets; padding never cuts longer names.
    auto add = [&](const Symbol& s, const QString& kind) {
        out << s.name.leftJustified(31, ' ') + kind.leftJustified(16, ' ')
                + QString::number(s.value, 16).toUpper().rightJustified(6, '0') + QStringLiteral("  ")
                + typeText(s.type) + QStringLiteral(" [%1]").arg(s.type ? s.type->size : 0);
    };
    for (const auto& unit : c.units()) {
        for (const Scope* scope : {&unit->interface, &unit->implementation}) {
            for (const SymbolRef& s : scope->symbols()) {
                // Only variables and ROM constants are listed; other kinds are skipped.
                if (s->kind == SymKind::Var)
                    add(*s, s->storage == Storage::Eeprom ? QStringLiteral("EEPROM") : QStringLiteral("RAM"));
                else if (s->kind == SymKind::Const && s->storage == Storage::Rom)
                    add(*s, QStringLiteral("ROM"));
            }
        }
    }
    return crlf(out);
}

QByteArray descriptionText(Compilation& c)
{
    const tools::ProjectInfo& p = c.project();
    QStringList out;
    out << QStringLiteral("[Files]") << QStringLiteral("Main=") + p.mainFile << QString();
    out << QStringLiteral("[SPECS]") << QStringLiteral("Clock=%1").arg(clockOf(c))
        << QStringLiteral("VCC=%1").arg(defineOr(c, "VCC", 50)) << QStringLiteral("CPUname=") + c.target().name << QString();
    out << QStringLiteral("[Units]");
    for (const auto& u : c.units())
        if (!u->isProgram)
            out << u->name + '=' + p.displayName(u->sourcePath);
    out << QString();
    return crlf(out);
}

QByteArray unitText(Compilation& c, const Unit& unit)
{
    int consts = 0, types = 0, vars = 0, routines = 0;
    // Only the interface is counted; any symbol that has a routine record counts as a routine,
    // whatever its kind.
    for (const SymbolRef& s : unit.interface.symbols()) {
        consts += s->kind == SymKind::Const;
        types += s->kind == SymKind::Type;
        vars += s->kind == SymKind::Var;
        routines += bool(s->routine);
    }
    QStringList out;
    out << QStringLiteral("|||Unit %1").arg(unit.name);
    out << QStringLiteral("|||Source %1").arg(QFileInfo(unit.sourcePath).fileName());
    // The time stamp is the current local time.
    out << QStringLiteral("|||Compiled %1 for %2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), c.target().name);
    out << QStringLiteral("|||Exports %1 constants, %2 types, %3 variables, %4 routines").arg(consts).arg(types).arg(vars).arg(routines);
    if (!unit.uses.isEmpty())
        out << QStringLiteral("|||Uses %1").arg(unit.uses.join(QStringLiteral(", ")));
    // The information lines end with '\n' rather than CRLF, and the interface text follows them
    // unchanged.
    return (out.join('\n') + '\n' + unit.interfaceText).toLatin1();
}

} // namespace pc
