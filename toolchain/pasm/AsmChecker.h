#pragma once
// Checks an assembler listing: known instructions with the right operands, registers and
// immediate values in range, every symbol and jump target defined, branches within reach, and
// addresses that follow from the instruction sizes.
#include "AsmListing.h"

#include <QString>
#include <functional>

namespace tools {

struct AsmProblem {
    const AsmLine* line;
    QString text;
};

class AsmChecker {
public:
    explicit AsmChecker(const AsmListing& listing);
    QList<AsmProblem> check();
    quint32 codeBytes() const { return m_end; }

private:
    struct Value {
        bool ok = true;
        qint64 v = 0;
        QString error;
    };
    Value eval(const QString& expr) const;
    Value evalSum(const QString& expr, int& pos) const;
    Value evalProduct(const QString& expr, int& pos) const;
    Value evalFactor(const QString& expr, int& pos) const;
    void checkInstruction(const AsmLine& l);
    bool isRegister(const QString& op, int minReg = 0) const;
    void problem(const AsmLine& l, const QString& text) { m_problems.append({&l, text}); }

    const AsmListing& m_listing;
    QHash<QString, quint32> m_labels;
    QList<AsmProblem> m_problems;
    quint32 m_end = 0;
};

} // namespace tools
