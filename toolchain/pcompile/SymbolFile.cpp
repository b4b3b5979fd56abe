// The symbol file: the definition part (every declaration, unit by unit) and the code part
// (ROM addresses, memory sections, line table and routine addresses).
#include "Outputs.h"

#include <QTextStream>

namespace pc {
namespace {

// Picks the word for an immediate constant from its type size and the sign of its value. An
// untyped constant counts as size 1, so -5 of size 2 gives INTEGER, and sizes other than 1, 2 and
// 4 give WORD64.
QString immediateWord(const Symbol& s)
{
    const bool negative = s.value < 0;
    switch (qMax(s.type ? s.type->size : 1, 1)) {
    case 1:
        return negative ? QStringLiteral("INT8") : QStringLiteral("BYTE");
    case 2:
        return negative ? QStringLiteral("INTEGER") : QStringLiteral("WORD");
    case 4:
        return negative ? QStringLiteral("LONGINT") : QStringLiteral("LONGWORD");
    default:
        return QStringLiteral("WORD64");
    }
}

// Appends definition lines to the caller's list and remembers the file of the last written symbol,
// so a FILE line appears only when the file changes.
class DefinitionWriter {
public:
    DefinitionWriter(Compilation& c, QStringList& out) : m_c(c), m_out(out) {}

    void file(int f, bool unitHeader)
    {
        if (f == m_currentFile)
            return;
        const FileKind kind = m_c.sources().at(f).kind;
        // Entering an include file writes INCLUDE before its FILE line. Going from an include back
        // to a non-include file writes END_INCLUDE, but going from one include straight to another
        // does not.
        if (kind == FileKind::Include)
            m_out << QStringLiteral("INCLUDE");
        else if (m_currentFile >= 0 && m_c.sources().at(m_currentFile).kind == FileKind::Include)
            m_out << QStringLiteral("END_INCLUDE");
        m_out << QStringLiteral("FILE ") + m_c.fileName(f) + (unitHeader ? QStringLiteral(" UNIT") : QString());
        m_currentFile = f;
    }

    void scope(const Scope& scope, bool exportedOnly = false)
    {
        for (const SymbolRef& s : scope.symbols()) {
            // Enum values are left out here because enumLine writes them with their type.
            if (s->system || s->kind == SymKind::EnumValue)
                continue;
            if (exportedOnly && !s->exported)
                continue;
            file(s->file, false);
            if (s->routine)
                routine(*s);
            else
                declaration(s->kind == SymKind::Type ? "TYPE" : s->kind == SymKind::Const ? "CONST" : "VAR", *s, true);
        }
    }

    void systemPart()
    {
        for (const SymbolRef& s : m_c.systemScope().symbols())
            if (s->kind == SymKind::Var)
                m_out << QStringLiteral("VAR %1, BYTE, RAM, %2;1").arg(s->name, hex(quint64(s->value), 6));
    }

    // The line reads "keyword name, type[storage];line", followed by any extra lines of the type.
    // With own set, a type declaration spells out its own structure instead of naming itself.
    void declaration(const char* keyword, const Symbol& s, bool own)
    {
        const TypeRef& t = s.type;
        const QString kw = QString::fromLatin1(keyword);
        QString line = kw + ' ' + s.name + QStringLiteral(", ");
        QStringList more;
        const bool isTypeDecl = kw == QLatin1String("TYPE") || kw == QLatin1String("LOCALT");
        // A declaration of a named type refers to it by name; the type's own record spells it out.
        if (!t->name.isEmpty() && !(isTypeDecl && own && t->name == s.name)) {
            line += t->name + storage(kw, s);
        } else {
            line += QString::fromLatin1(typeKeyword(t->code));
            switch (t->code) {
            case tString:
                line += ' ' + QString::number(t->size) + storage(kw, s);
                break;
            case tBitSet8:
            case tBitSet16:
                line += QStringLiteral(", ") + (t->element ? t->element->name : QStringLiteral("?")) + storage(kw, s);
                break;
            case tPointer:
                line += QStringLiteral(", ") + target(t->element) + storage(kw, s);
                break;
            case tEnum:
                line += storage(kw, s);
                more << enumLine(*t);
                break;
            case tArray:
                line += storage(kw, s);
                more << arrayLine(*t);
                break;
            case tPipe:
                line += storage(kw, s);
                more << elementWord(t->element) + ' ' + QString::number(t->pipeDepth);
                break;
            // A record writes its line number at once, then one FIELD line per field (recursively
            // for nested records) and END, and returns without the shared ending.
            case tRecord:
                line += storage(kw, s);
                line += ';' + QString::number(s.line);
                m_out << line;
                for (const SymbolRef& f : t->fields)
                    declaration("FIELD", *f, false);
                m_out << QStringLiteral("END");
                return;
            default:
                line += storage(kw, s);
                break;
            }
        }
        m_out << line + ';' + QString::number(s.line);
        m_out << more;
    }

    // An external routine gives only its header and comment lines. Other routines list their
    // parameters as LOCALV/LOCALP, or PLOCALV/PLOCALP in a process, followed by their locals with
    // T, C or V, and a closing END_ line.
    void routine(const Symbol& s)
    {
        const Routine& r = *s.routine;
        const bool process = s.kind == SymKind::Process;
        QString kw = process ? QStringLiteral("PROCESS") : s.kind == SymKind::Func ? QStringLiteral("FUNC") : QStringLiteral("PROC");
        if (r.isExternal)
            kw = s.kind == SymKind::Func ? QStringLiteral("X_FUNC") : QStringLiteral("X_PROC");
        m_out << kw + ' ' + s.name + ';' + QString::number(s.line);
        m_out << QStringLiteral("COMMENT = ") + r.header + ';' + QString::number(s.line) + ';';
        if (r.isExternal)
            return;
        const QString prefix = process ? QStringLiteral("PLOCAL") : QStringLiteral("LOCAL");
        for (const SymbolRef& p : r.params)
            declaration(qPrintable(prefix + (p->kind == SymKind::VarParam ? 'P' : 'V')), *p, false);
        for (const SymbolRef& l : r.locals) {
            const QChar k = l->kind == SymKind::LocalType ? 'T' : l->kind == SymKind::LocalConst ? 'C' : 'V';
            declaration(qPrintable(prefix + k), *l, true);
        }
        m_out << QStringLiteral("END_") + kw + ' ' + s.name;
    }

private:
    // Global variables and process locals get an absolute address: four hex digits in EEPROM, six
    // in RAM. Frame locals and parameters get a two-digit offset, and constants get a ROM address
    // or an immediate value. Every other keyword gets nothing.
    QString storage(const QString& kw, const Symbol& s) const
    {
        if (kw == QLatin1String("VAR") || kw == QLatin1String("PLOCALV")) {
            const bool eeprom = s.storage == Storage::Eeprom;
            return (eeprom ? QStringLiteral(", EEPROM, ") : QStringLiteral(", RAM, ")) + hex(quint64(s.value), eeprom ? 4 : 6);
        }
        if (kw == QLatin1String("LOCALV") || kw == QLatin1String("LOCALP"))
            return QStringLiteral(", ") + hex(quint64(s.value), 2);
        if (kw == QLatin1String("CONST") || kw == QLatin1String("LOCALC") || kw == QLatin1String("PLOCALC")) {
            if (s.storage == Storage::Rom)
                return QStringLiteral(", ROM, ") + hex(quint64(s.value), 6);
            return QStringLiteral(", ") + immediateWord(s) + ' ' + QString::number(s.value);
        }
        return {};
    }

    static QString target(const TypeRef& t)
    {
        // A pointer with no target type is written as pointing to BYTE.
        if (!t)
            return QStringLiteral("BYTE");
        if (!t->name.isEmpty())
            return t->name;
        if (t->code == tString)
            return QStringLiteral("STRING ") + QString::number(t->size);
        return QString::fromLatin1(typeKeyword(t->code));
    }

    // The element type must not be null, since it is dereferenced at once.
    static QString elementWord(const TypeRef& e)
    {
        switch (e->code) {
        case tEnum:
            return QStringLiteral("ENUM ") + e->name;
        case tBitSet8:
        case tBitSet16:
            return QString::fromLatin1(typeKeyword(e->code)) + ' ' + (e->element ? e->element->name : QString());
        case tRecord:
            return QStringLiteral("RECORD ") + e->name;
        case tString:
            return QStringLiteral("STRING ") + QString::number(e->size);
        case tPointer:
            // A named target is introduced by a word of its own before its name.
            return QStringLiteral("POINTER ") + (e->element && !e->element->name.isEmpty()
                                                     ? QStringLiteral("TYPE ") + e->element->name
                                                     : target(e->element));
        default:
            return QString::fromLatin1(typeKeyword(e->code));
        }
    }

    static QString arrayLine(const Type& t)
    {
        QString line = elementWord(t.element);
        // Always writes four low/count pairs: a two-dimensional array gets its two real pairs
        // followed by two default Dim pairs.
        for (int d = 0; d < 4; ++d) {
            const Dim dim = d < t.dims.size() ? t.dims[d] : Dim{};
            line += QStringLiteral(" %1 %2").arg(dim.low).arg(dim.count);
        }
        return line;
    }

    static QString enumLine(const Type& t)
    {
        QStringList items;
        for (const EnumValue& v : t.values)
            items << v.name + '=' + QString::number(v.value);
        // The leading number is the highest index, so three values give "2 A=0, B=1, C=2".
        return QString::number(t.values.size() - 1) + ' ' + items.join(QStringLiteral(", "));
    }

    Compilation& m_c;
    QStringList& m_out;
    int m_currentFile = -1;
};

} // namespace

// The definition part writes the program header and system variables, then each unit's interface
// and implementation, then the program's own scope. The code part follows with ROM constants,
// memory sections, line records and routine addresses.
QByteArray symbolFileText(Compilation& c)
{
    QStringList out;
    const Unit* program = c.program();
    DefinitionWriter w(c, out);
    out << QStringLiteral(".DEFINITIONS");
    w.file(program->file, false);
    out << QStringLiteral("PROGRAM ") + program->name;
    w.systemPart();
    for (const auto& unit : c.units()) {
        if (unit->isProgram)
            continue;
        w.file(unit->file, true);
        // The record ends in ";" and two blanks, which the function list cuts off again.
        out << QStringLiteral("UNIT ") + unit->name + QStringLiteral(";  ");
        w.scope(unit->interface);
        out << QStringLiteral("IMPLEMENT ") + unit->name;
        w.scope(unit->implementation);
        out << QStringLiteral("END_UNIT");
    }
    // Switches back to the program file before its implementation block.
    w.file(program->file, false);
    out << QStringLiteral("IMPLEMENT ") + program->name;
    w.scope(program->interface);
    out << QStringLiteral("END_PROG");

    // Code part.
    out << QStringLiteral(".CODESTART");
    for (const SymbolRef& s : c.romConstants) {
        const Unit* owner = program;
        // A ROM constant belongs to the unit whose index matches its file's unitIndex, or to the
        // program when none does.
        for (const auto& u : c.units())
            if (c.sources().at(s->file).unitIndex == u->index)
                owner = u.get();
        out << QStringLiteral("SYM %1.%2 %3").arg(owner->name, s->name, hex(quint64(s->value), 6));
    }
    const Target& t = c.target();
    out << QStringLiteral(".ROMSTART ") + hex(0, 6);
    out << QStringLiteral(".ROMEND ") + hex(t.flashSize - 1, 6);
    out << QStringLiteral(".ROMCONST ") + hex(c.romConstStart(), 6);
    out << QStringLiteral(".SECTION CODE %1 %2").arg(hex(0, 6), hex(c.codeEnd(), 6));
    out << QStringLiteral(".SECTION VECTTAB %1 %2").arg(hex(0, 6), hex(t.vectorTableSize(), 6));
    // The ROM constants are taken to span from romConstStart up to the listing's final address, so
    // no section is written when none were placed.
    const quint32 romSize = c.listing().pc() - c.romConstStart();
    if (romSize > 0)
        out << QStringLiteral(".SECTION ROMCONST %1 %2").arg(hex(c.romConstStart(), 6), hex(romSize, 6));

    // Turns the index of a listing body line into a 1-based line number in the listing file, past
    // its header lines.
    const int offset = listingHeaderLines(c);
    QString unit;
    int file = -1;
    int f = 0;
    const QList<FuncRecord>& funcs = c.listing().funcs();
    auto enterFile = [&](int fileIndex, const QString& unitName) {
        // A new unit resets the remembered file, so a FILE line always follows a UNIT line.
        if (unitName != unit) {
            unit = unitName;
            out << QStringLiteral("UNIT ") + unit;
            file = -1;
        }
        if (fileIndex != file) {
            file = fileIndex;
            out << QStringLiteral("FILE ") + c.fileName(file);
        }
    };
    auto unitOf = [&](int fileIndex) {
        const int index = c.sources().at(fileIndex).unitIndex;
        for (const auto& u : c.units())
            if (u->index == index)
                return u->name;
        return program->name;
    };
    // Walks routines and lines in step, so each routine whose start is at or before a line's
    // address is written before that line. This assumes both lists are in address order. Routines
    // without a declaration are skipped.
    for (const LineRecord& l : c.listing().lines()) {
        while (f < funcs.size() && funcs[f].start <= l.address) {
            const FuncRecord& fr = funcs[f++];
            if (!fr.declared)
                continue;
            enterFile(fr.file, fr.unit);
            // Half the byte address gives the word address in four digits: start 0x0100 gives
            // 0080, then the byte address follows in six digits.
            out << QStringLiteral("FUNC %1 %2 %3").arg(fr.name, hex(fr.start / 2, 4), hex(fr.start, 6));
            out << QStringLiteral("ENDFUNC %1 %2").arg(fr.name, hex(fr.end, 6));
        }
        enterFile(l.file, unitOf(l.file));
        out << QStringLiteral("LINE %1 %2 %3").arg(l.sourceLine).arg(hex(l.address, 6)).arg(l.bodyIndex + offset + 1);
    }
    // Routines starting after the last line record are written at the end.
    for (; f < funcs.size(); ++f) {
        const FuncRecord& fr = funcs[f];
        if (!fr.declared)
            continue;
        enterFile(fr.file, fr.unit);
        out << QStringLiteral("FUNC %1 %2 %3").arg(fr.name, hex(fr.start / 2, 4), hex(fr.start, 6));
        out << QStringLiteral("ENDFUNC %1 %2").arg(fr.name, hex(fr.end, 6));
    }
    // Lines end in CRLF, including the last, and the text is written as Latin-1.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace pc
