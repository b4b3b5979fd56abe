/*
 * Estimates how much each routine of an assembly listing would shrink, without rewriting the
 * listing. optimise first maps each label to the address of the next addressed line. Then, for
 * each routine of the code part, it either marks the routine removed (full run, name never used as
 * an operand) or subtracts the bytes saved by known patterns from its size. routineLines selects a
 * routine's lines by address range, and savedBytes scans those lines for the patterns.
 */
#include "Peephole.h"

#include <QSet>

namespace tools {
namespace {

// The instructions and labels of one routine, in listing order.
QList<const AsmLine*> routineLines(const AsmListing& listing, const CodeFunc& f)
{
    QList<const AsmLine*> out;
    bool inside = false;
    for (const AsmLine& l : listing.lines) {
        // inside changes only on addressed instructions, so labels and unaddressed lines go with
        // the routine of the last addressed instruction before them.
        if (l.kind == AsmLine::Instruction && l.hasAddress)
            inside = l.address >= f.start && l.address <= f.end;
        if (inside && (l.kind == AsmLine::Instruction || l.kind == AsmLine::Label))
            out.append(&l);
    }
    return out;
}

bool is(const AsmLine* l, const char* mnemonic, const QStringList& ops = {})
{
    if (l->kind != AsmLine::Instruction || l->mnemonic != QLatin1String(mnemonic))
        return false;
    // Only the operands given are compared, ignoring case, so the call with {"R16"} matches any
    // LDI whose first operand is R16.
    for (int i = 0; i < ops.size(); ++i)
        if (i >= l->operands.size() || l->operands[i].compare(ops[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

QHash<QString, quint32> labelAddresses(const AsmListing& listing)
{
    QHash<QString, quint32> labels;
    QStringList waiting;
    for (const AsmLine& l : listing.lines) {
        if (l.kind == AsmLine::Label) {
            // Several labels in a row all get the address of the next addressed line; labels after
            // the last such line get no address.
            waiting << l.label.toUpper();
        } else if (l.hasAddress) {
            for (const QString& w : waiting)
                labels.insert(w, l.address);
            waiting.clear();
        }
    }
    return labels;
}

int savedBytes(const QList<const AsmLine*>& lines, const QHash<QString, quint32>& labels, bool fast)
{
    int saved = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const AsmLine* l = lines[i];
        // PUSH R16 / LDI R16,x / MOV R17,R16 / POP R16  ->  LDI R17,x
        if (!fast && i + 3 < lines.size() && is(l, "PUSH", {"R16"}) && is(lines[i + 1], "LDI", {"R16"})
            && is(lines[i + 2], "MOV", {"R17", "R16"}) && is(lines[i + 3], "POP", {"R16"})) {
            // Four 2-byte instructions become one, which saves 8 - 2 = 6 bytes.
            saved += 6;
            i += 3;
            continue;
        }
        // STS x,R16 / LDS R16,x: the value is still in R16.
        if (i + 1 < lines.size() && is(l, "STS") && l->operands.size() == 2 && is(lines[i + 1], "LDS")
            && lines[i + 1]->operands.size() == 2 && l->operands[0].compare(lines[i + 1]->operands[1], Qt::CaseInsensitive) == 0
            && l->operands[1].compare(lines[i + 1]->operands[0], Qt::CaseInsensitive) == 0) {
            // The 4-byte LDS is dropped.
            saved += 4;
            ++i;
            continue;
        }
        // A jump to the very next line.
        if (i + 1 < lines.size() && is(l, "RJMP") && lines[i + 1]->kind == AsmLine::Label && !l->operands.isEmpty()
            && lines[i + 1]->label.compare(l->operands[0], Qt::CaseInsensitive) == 0) {
            saved += 2;
            continue;
        }
        // A long call or jump whose target a relative one reaches.
        if ((is(l, "CALL") || is(l, "JMP")) && !l->operands.isEmpty() && labels.contains(l->operands[0].toUpper())) {
            // The distance is counted in words from the following instruction. A target at 0x1000
            // seen from 0x0F00 gives (0x1000 - 0x0F00 - 2) / 2 = 127, within the ±2048-word reach,
            // so the 4-byte form would become a 2-byte one.
            const qint64 distance = (qint64(labels.value(l->operands[0].toUpper())) - qint64(l->address) - 2) / 2;
            if (distance >= -2048 && distance < 2048)
                saved += 2;
        }
    }
    return saved;
}

bool referenced(const AsmListing& listing, const QString& name)
{
    const QString up = name.toUpper();
    for (const AsmLine& l : listing.lines) {
        if (l.kind != AsmLine::Instruction)
            continue;
        for (const QString& op : l.operands) {
            const QString o = op.toUpper();
            // A routine counts as used when its name is a whole operand or appears inside an
            // expression such as LOW(name) or (name*2).
            if (o == up || o.contains('(' + up + ')') || o.contains('(' + up + '*'))
                return true;
        }
    }
    return false;
}

} // namespace

QList<RoutineSaving> optimise(const AsmListing& listing, const CodePart& code, bool fast)
{
    const QHash<QString, quint32> labels = labelAddresses(listing);
    QList<RoutineSaving> out;
    for (const CodeFunc& f : code.funcs) {
        RoutineSaving s;
        s.name = f.name;
        // f.end is the address of the last instruction, so the 2 counts that instruction's bytes.
        s.before = int(f.end - f.start) + 2;
        if (!fast && !referenced(listing, f.name)) {
            s.removed = true;
            s.after = 0;
        } else {
            // A routine that is kept is never estimated below 2 bytes.
            s.after = qMax(2, s.before - savedBytes(routineLines(listing, f), labels, fast));
        }
        out.append(s);
    }
    return out;
}

} // namespace tools
