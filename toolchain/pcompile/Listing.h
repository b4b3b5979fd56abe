#pragma once
// The assembler listing the compiler produces while it parses statements, and the records that
// tie it to the sources: which listing line holds the code of which source line, and where each
// routine starts and ends. Addresses are byte addresses; every instruction is one or two words.
#include <QList>
#include <QString>
#include <QStringList>

namespace pc {

struct LineRecord {
    int file = 0;
    int sourceLine = 0;
    int bodyIndex = 0;     // index into the body lines
    quint32 address = 0;
};

struct FuncRecord {
    QString name;
    QString unit;
    int file = 0;
    quint32 start = 0;
    quint32 end = 0;       // address of the last instruction word
    bool declared = true;  // a routine of the sources (not a unit's start-up code)
};

class Listing {
public:
    explicit Listing(quint32 codeStart) : m_pc(codeStart), m_codeStart(codeStart) {}

    void comment(const QString& text) { m_body << QStringLiteral("; ") + text; }
    void blank() { m_body << QString(); }
    void label(const QString& name) { m_body << name + ':'; }
    void instr(const QString& mnemonic, const QString& operands = QString());
    // Marks the code of a source line; the text is shown as a comment above it.
    void sourceLine(int file, int line, const QString& fileName, const QString& text);
    void beginFunc(const QString& name, const QString& unit, int file, bool declared = true);
    void endFunc();
    QString newLabel(const QString& stem);
    // ROM data after the code: one ".DB" line per 16 bytes.
    quint32 data(const QString& label, const QByteArray& bytes);

    quint32 pc() const { return m_pc; }
    quint32 codeStart() const { return m_codeStart; }
    const QStringList& body() const { return m_body; }
    const QList<LineRecord>& lines() const { return m_lines; }
    const QList<FuncRecord>& funcs() const { return m_funcs; }

    static int instructionSize(const QString& mnemonic);

private:
    QStringList m_body;
    QList<LineRecord> m_lines;
    QList<FuncRecord> m_funcs;
    quint32 m_pc;
    quint32 m_codeStart;
    quint32 m_lastInstr = 0;
    int m_labelCounter = 0;
};

QString hex(quint64 value, int digits);

} // namespace pc
