/*
 * Validates an assembler listing in two passes over its lines. check first binds each label to the
 * address of the next line that has one, so forward references resolve. It then walks the
 * instruction and data lines with a running program counter advanced by the sizes in the form
 * table, reporting any line whose address breaks that sequence. checkInstruction matches each
 * mnemonic against its form for operand count and operand kind. Operand expressions go through a
 * small recursive-descent evaluator (sum, product, factor) that resolves numbers, LOW/HIGH,
 * equates, labels and externs. Problems keep a pointer to their listing line, so the listing must
 * outlive the returned list.
 */
#include "AsmChecker.h"

namespace tools {
namespace {

// One row per mnemonic. The kind chooses the branch in checkInstruction, and size is the byte
// count that advances the program counter.
struct Form {
    const char* mnemonic;
    int operands;   // -1: zero or two (LPM)
    char kind;      // 'r' registers, 'i' register + immediate, 'b' branch, 'j' jump/call, 'm' memory, 'o' other
    int size;
};

// formOf compares case-sensitively, so only these upper-case spellings are found. JMP, CALL, LDS
// and STS take 4 bytes; all others take 2.
const Form kForms[] = {
    {"NOP", 0, 'o', 2}, {"RET", 0, 'o', 2}, {"RETI", 0, 'o', 2}, {"SEI", 0, 'o', 2}, {"CLI", 0, 'o', 2},
    {"SLEEP", 0, 'o', 2}, {"WDR", 0, 'o', 2}, {"PUSH", 1, 'r', 2}, {"POP", 1, 'r', 2}, {"COM", 1, 'r', 2},
    {"NEG", 1, 'r', 2}, {"INC", 1, 'r', 2}, {"DEC", 1, 'r', 2}, {"TST", 1, 'r', 2}, {"CLR", 1, 'r', 2},
    {"SER", 1, 'r', 2}, {"LSL", 1, 'r', 2}, {"LSR", 1, 'r', 2}, {"ROL", 1, 'r', 2}, {"ROR", 1, 'r', 2},
    {"ASR", 1, 'r', 2}, {"SWAP", 1, 'r', 2}, {"BREQ", 1, 'b', 2}, {"BRNE", 1, 'b', 2}, {"BRLO", 1, 'b', 2},
    {"BRSH", 1, 'b', 2}, {"BRLT", 1, 'b', 2}, {"BRGE", 1, 'b', 2}, {"BRCS", 1, 'b', 2}, {"BRCC", 1, 'b', 2},
    {"RJMP", 1, 'b', 2}, {"RCALL", 1, 'b', 2}, {"JMP", 1, 'j', 4}, {"CALL", 1, 'j', 4},
    {"MOV", 2, 'r', 2}, {"MOVW", 2, 'r', 2}, {"ADD", 2, 'r', 2}, {"ADC", 2, 'r', 2}, {"SUB", 2, 'r', 2},
    {"SBC", 2, 'r', 2}, {"AND", 2, 'r', 2}, {"OR", 2, 'r', 2}, {"EOR", 2, 'r', 2}, {"MUL", 2, 'r', 2},
    {"CP", 2, 'r', 2}, {"CPC", 2, 'r', 2}, {"LDI", 2, 'i', 2}, {"CPI", 2, 'i', 2}, {"SUBI", 2, 'i', 2},
    {"ANDI", 2, 'i', 2}, {"ORI", 2, 'i', 2}, {"LDS", 2, 'm', 4}, {"STS", 2, 'm', 4}, {"LD", 2, 'o', 2},
    {"ST", 2, 'o', 2}, {"LDD", 2, 'o', 2}, {"STD", 2, 'o', 2}, {"LPM", -1, 'o', 2}, {"IN", 2, 'o', 2},
    {"OUT", 2, 'o', 2}, {"ADIW", 2, 'o', 2}, {"SBIW", 2, 'o', 2}, {"SBI", 2, 'o', 2}, {"CBI", 2, 'o', 2},
};

// Linear search over the table. nullptr means an unknown mnemonic: checkInstruction reports it,
// and check still counts 2 bytes for it.
const Form* formOf(const QString& mnemonic)
{
    for (const Form& f : kForms)
        if (mnemonic == QLatin1String(f.mnemonic))
            return &f;
    return nullptr;
}

// XL..ZH map to 26..31 by their place in the list (XL 26, ZH 31), and Rn maps to n for 0..31.
// Anything else gives -1, which fails every isRegister threshold because minReg is never negative.
int registerNumber(const QString& op)
{
    const QString up = op.toUpper();
    static const QStringList pairs = {"XL", "XH", "YL", "YH", "ZL", "ZH"};
    if (pairs.contains(up))
        return 26 + int(pairs.indexOf(up));
    if (up.size() >= 2 && up[0] == 'R') {
        bool ok = false;
        const int n = up.mid(1).toInt(&ok);
        if (ok && n >= 0 && n <= 31)
            return n;
    }
    return -1;
}

} // namespace

AsmChecker::AsmChecker(const AsmListing& listing) : m_listing(listing) {}

// minReg 16 restricts immediate forms to R16..R31.
bool AsmChecker::isRegister(const QString& op, int minReg) const { return registerNumber(op) >= minReg; }

// Spaces are removed before parsing. Characters left over after a complete sum make the whole
// expression illegal; for example, "2)" stops at position 1.
AsmChecker::Value AsmChecker::eval(const QString& expr) const
{
    int pos = 0;
    const QString e = QString(expr).remove(' ');
    Value v = evalSum(e, pos);
    if (v.ok && pos != e.size())
        return {false, 0, QStringLiteral("Illegal expression: ") + expr};
    return v;
}

// Operands combine left to right, so "10-3-2" gives 5. An error in a right operand is returned as
// it is.
AsmChecker::Value AsmChecker::evalSum(const QString& e, int& pos) const
{
    Value v = evalProduct(e, pos);
    while (v.ok && pos < e.size() && (e[pos] == '+' || e[pos] == '-')) {
        const QChar op = e[pos++];
        const Value r = evalProduct(e, pos);
        if (!r.ok)
            return r;
        v.v = op == '+' ? v.v + r.v : v.v - r.v;
    }
    return v;
}

// Because evalSum builds on evalProduct, '*' binds tighter than '+' and '-'; "2+3*4" gives 14.
AsmChecker::Value AsmChecker::evalProduct(const QString& e, int& pos) const
{
    Value v = evalFactor(e, pos);
    while (v.ok && pos < e.size() && e[pos] == '*') {
        ++pos;
        const Value r = evalFactor(e, pos);
        if (!r.ok)
            return r;
        v.v *= r.v;
    }
    return v;
}

AsmChecker::Value AsmChecker::evalFactor(const QString& e, int& pos) const
{
    if (pos >= e.size())
        return {false, 0, QStringLiteral("Operand missing")};
    // Unary minus recurses, so "--3" evaluates to 3.
    if (e[pos] == '-') {
        ++pos;
        Value v = evalFactor(e, pos);
        v.v = -v.v;
        return v;
    }
    // A parenthesis restarts at the sum level, so "(1+2)*3" gives 9. A missing ')' is an error
    // even if the inner sum succeeded.
    if (e[pos] == '(') {
        ++pos;
        Value v = evalSum(e, pos);
        if (pos >= e.size() || e[pos] != ')')
            return {false, 0, QStringLiteral("\")\" missing")};
        ++pos;
        return v;
    }
    int start = pos;
    // '$' introduces hex digits, so "$1F" gives 31. A bare '$' leaves an empty string, which fails
    // conversion as an illegal number.
    if (e[pos] == '$') {
        ++pos;
        while (pos < e.size() && QStringLiteral("0123456789abcdefABCDEF").contains(e[pos]))
            ++pos;
        bool ok = false;
        const qint64 v = e.mid(start + 1, pos - start - 1).toLongLong(&ok, 16);
        return ok ? Value{true, v, {}} : Value{false, 0, QStringLiteral("Illegal number")};
    }
    while (pos < e.size() && (e[pos].isLetterOrNumber() || e[pos] == '_'))
        ++pos;
    const QString word = e.mid(start, pos - start);
    if (word.isEmpty())
        return {false, 0, QStringLiteral("Illegal expression")};
    // A word that starts with a digit must be entirely decimal, so "12AB" is an illegal number.
    if (word[0].isDigit()) {
        bool ok = false;
        const qint64 v = word.toLongLong(&ok, 10);
        return ok ? Value{true, v, {}} : Value{false, 0, QStringLiteral("Illegal number: ") + word};
    }
    // Symbols are looked up in upper case: equates first, then labels, then externs, which
    // evaluate to 0. LOW and HIGH act as operators only when '(' follows; HIGH($1234) gives $12
    // and LOW($1234) gives $34.
    const QString up = word.toUpper();
    if ((up == QLatin1String("LOW") || up == QLatin1String("HIGH")) && pos < e.size() && e[pos] == '(') {
        Value v = evalFactor(e, pos);
        v.v = up == QLatin1String("LOW") ? (v.v & 0xFF) : ((v.v >> 8) & 0xFF);
        return v;
    }
    if (m_listing.equates.contains(up))
        return {true, m_listing.equates.value(up), {}};
    if (m_labels.contains(up))
        return {true, qint64(m_labels.value(up)), {}};
    if (m_listing.externs.contains(up))
        return {true, 0, {}};
    return {false, 0, QStringLiteral("Undefined symbol: ") + word};
}

// m_labels must be filled before any expression is evaluated, so both passes run here in this
// order.
QList<AsmProblem> AsmChecker::check()
{
    // Labels first, so that forward jumps resolve.
    QString pending;
    QList<const AsmLine*> waiting;
    // Consecutive labels wait until the next line that has an address, and all of them take that
    // address.
    for (const AsmLine& l : m_listing.lines) {
        if (l.kind == AsmLine::Label) {
            if (m_labels.contains(l.label.toUpper()))
                problem(l, QStringLiteral("Label defined twice: ") + l.label);
            waiting.append(&l);
        } else if (l.hasAddress) {
            for (const AsmLine* w : waiting)
                m_labels.insert(w->label.toUpper(), l.address);
            waiting.clear();
        }
    }
    // Labels after the last addressed line are bound to m_end.
    for (const AsmLine* w : waiting)
        m_labels.insert(w->label.toUpper(), m_end);

    // The first addressed line sets pc without a comparison, and every later one must equal it.
    // After a 2-byte LDI at 0x10, a line at 0x14 reports "ADDRESS 000012 EXPECTED, 000014 FOUND",
    // because the whole message is upper-cased.
    bool first = true;
    quint32 pc = 0;
    for (const AsmLine& l : m_listing.lines) {
        if (l.kind == AsmLine::Instruction || l.kind == AsmLine::Data) {
            if (!l.hasAddress) {
                problem(l, QStringLiteral("Instruction without address: ") + l.text);
                continue;
            }
            if (!first && l.address != pc)
                problem(l, QStringLiteral("Address %1 expected, %2 found").arg(pc, 6, 16, QChar('0')).arg(l.address, 6, 16, QChar('0')).toUpper());
            first = false;
            pc = l.address;
            // Each data operand is one byte and must evaluate to -128..255; pc advances by the
            // operand count.
            if (l.kind == AsmLine::Data) {
                for (const QString& b : l.operands) {
                    const Value v = eval(b);
                    if (!v.ok || v.v < -128 || v.v > 255)
                        problem(l, QStringLiteral("Illegal byte: ") + b);
                }
                pc += quint32(l.operands.size());
            } else {
                checkInstruction(l);
                const Form* f = formOf(l.mnemonic);
                pc += quint32(f ? f->size : 2);
            }
        }
    }
    // codeBytes reports this final program counter, the address just after the last instruction or
    // data line.
    m_end = pc;
    return m_problems;
}

void AsmChecker::checkInstruction(const AsmLine& l)
{
    const Form* f = formOf(l.mnemonic);
    if (!f) {
        problem(l, QStringLiteral("Unknown instruction: ") + l.mnemonic);
        return;
    }
    const int n = int(l.operands.size());
    // LPM's -1 accepts zero or two operands. qMax makes its message say 0.
    if ((f->operands >= 0 && n != f->operands) || (f->operands < 0 && n != 0 && n != 2)) {
        problem(l, QStringLiteral("%1 takes %2 operand(s), %3 given").arg(l.mnemonic).arg(qMax(f->operands, 0)).arg(n));
        return;
    }
    switch (f->kind) {
    case 'r':
        for (const QString& op : l.operands)
            if (!isRegister(op))
                problem(l, QStringLiteral("Register expected: ") + op);
        break;
    // Immediate forms need R16..R31 first and a value in -128..255 second.
    case 'i': {
        if (!isRegister(l.operands[0], 16))
            problem(l, QStringLiteral("Register R16..R31 expected: ") + l.operands[0]);
        const Value v = eval(l.operands[1]);
        if (!v.ok)
            problem(l, v.error);
        else if (v.v < -128 || v.v > 255)
            problem(l, QStringLiteral("Value out of range: ") + l.operands[1]);
        break;
    }
    case 'b':
    case 'j': {
        const Value v = eval(l.operands[0]);
        if (!v.ok) {
            problem(l, v.error);
            break;
        }
        // The distance is in words from the address after a 2-byte instruction. At 0x100, a target
        // at 0xF0 gives (0xF0-0x100-2)/2 = -9. BRxx reaches -64..63 words and RJMP/RCALL
        // -2048..2047. JMP and CALL ('j') only need a target that evaluates.
        const qint64 distance = (v.v - qint64(l.address) - 2) / 2;
        const qint64 reach = l.mnemonic.startsWith('B') ? 64 : 2048;
        if (f->kind == 'b' && (distance < -reach || distance >= reach))
            problem(l, QStringLiteral("Target out of reach: ") + l.operands[0]);
        break;
    }
    case 'm': {
        // LDS has its register first and STS has it second; the other operand is the address
        // expression.
        const int reg = l.mnemonic == QLatin1String("LDS") ? 0 : 1;
        if (!isRegister(l.operands[reg]))
            problem(l, QStringLiteral("Register expected: ") + l.operands[reg]);
        const Value v = eval(l.operands[1 - reg]);
        if (!v.ok)
            problem(l, v.error);
        break;
    }
    // Pointer operands (X, Y, Z, Y+…/Z+… displacements, post-increment forms) are accepted without
    // evaluation; every other operand must be a register or a valid expression.
    default:
        for (const QString& op : l.operands) {
            const QString up = op.toUpper();
            if (isRegister(op) || up == QLatin1String("X") || up == QLatin1String("Y") || up == QLatin1String("Z")
                || up.startsWith(QLatin1String("Y+")) || up.startsWith(QLatin1String("Z+")) || up.endsWith('+'))
                continue;
            const Value v = eval(op);
            if (!v.ok)
                problem(l, v.error);
        }
        break;
    }
}

} // namespace tools
