/*
 * Builds the listing body line by line while advancing a byte program counter, so that each
 * instruction, source-line marker, routine record and data block gets the address it will occupy.
 * instr advances the counter by the size instructionSize gives. sourceLine and beginFunc capture
 * the current address before their code follows, and endFunc closes the latest routine at the
 * address of its last instruction. data pads its block to an even address.
 */
#include "Listing.h"

namespace pc {

// Pads to at least the given number of digits; rightJustified never truncates, so wider values
// keep every digit. For example, hex(10, 4) gives "$000A".
QString hex(quint64 value, int digits)
{
    return QStringLiteral("$") + QString::number(value, 16).toUpper().rightJustified(digits, '0');
}

int Listing::instructionSize(const QString& mnemonic)
{
    // Only these four mnemonics are two words (4 bytes), compared after upper-casing; every other
    // mnemonic counts as one word.
    static const QStringList twoWords = {"LDS", "STS", "CALL", "JMP"};
    return twoWords.contains(mnemonic.toUpper()) ? 4 : 2;
}

void Listing::instr(const QString& mnemonic, const QString& operands)
{
    QString line = QString::number(m_pc, 16).toUpper().rightJustified(6, '0') + QStringLiteral("  ")
        + mnemonic.toUpper().leftJustified(6, ' ');
    if (!operands.isEmpty())
        line += ' ' + operands;
    // Trimming drops the padding after the mnemonic when there are no operands.
    m_body << line.trimmed();
    // Saved before the counter moves on, so endFunc records where the last instruction begins.
    m_lastInstr = m_pc;
    m_pc += quint32(instructionSize(mnemonic));
}

void Listing::sourceLine(int file, int line, const QString& fileName, const QString& text)
{
    // bodyIndex is the index the comment line is about to take, and address is where the code of
    // that line will begin.
    m_lines.append({file, line, int(m_body.size()), m_pc});
    m_body << QStringLiteral("; ") + fileName + ' ' + QString::number(line) + QStringLiteral(": ") + text.trimmed();
}

void Listing::beginFunc(const QString& name, const QString& unit, int file, bool declared)
{
    blank();
    comment(QStringLiteral("---- ") + unit + '.' + name);
    label(name);
    // start and end both begin at the current address; endFunc replaces end.
    m_funcs.append({name, unit, file, m_pc, m_pc, declared});
}

void Listing::endFunc()
{
    // Only the most recently begun routine is closed.
    if (!m_funcs.isEmpty())
        m_funcs.last().end = m_lastInstr;
}

QString Listing::newLabel(const QString& stem)
{
    // The counter is pre-incremented and shared by every stem, so the first label is, for example,
    // L_halt_1, and numbers never repeat in one listing.
    return QStringLiteral("L_") + stem + '_' + QString::number(++m_labelCounter);
}

quint32 Listing::data(const QString& label, const QByteArray& bytes)
{
    const quint32 at = m_pc;
    this->label(label);
    // Twenty bytes give one line of 16 at pc and one of 4 at pc+16.
    for (int i = 0; i < bytes.size(); i += 16) {
        QStringList items;
        for (int j = i; j < qMin<int>(i + 16, bytes.size()); ++j)
            items << hex(quint8(bytes[j]), 2);
        m_body << QString::number(m_pc, 16).toUpper().rightJustified(6, '0') + QStringLiteral("  .DB    ") + items.join(QStringLiteral(", "));
        m_pc += quint32(qMin<int>(16, bytes.size() - i));
    }
    // An odd total gets one zero byte, so 5 bytes starting at $100 leave the counter at $106.
    if (m_pc & 1) {
        m_body << QString::number(m_pc, 16).toUpper().rightJustified(6, '0') + QStringLiteral("  .DB    $00");
        ++m_pc;
    }
    // The label's address, the first data byte.
    return at;
}

} // namespace pc
