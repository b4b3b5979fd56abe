#pragma once
// A generated project of any number of units for the compiler and the symbol reader: each unit
// has a constant, a record type, a variable of it, a private counter and a function. Unit k uses
// unit k-1 in its interface and unit k/2 in its implementation; the program names the units from
// the last to the first, so the first name pulls in every unit below it while the readers of all
// of them are still open.
#include "toolchain_support.h"

namespace toolchain_test {

inline QByteArray generatedUnitText(int k)
{
    const QByteArray n = QByteArray::number(k);
    const QByteArray prev = QByteArray::number(k - 1);
    QByteArray text = "unit U" + n + ";\n\ninterface\n\n";
    if (k > 1)
        text += "uses U" + prev + ";\n\n";
    text += "const\n  Limit" + n + " = " + n + ";\n\n"
            "type\n  TRec" + n + " = record\n    Id    : Word;\n    Level : Byte;\n    Tag   : string[4];\n  end;\n\n"
            "var\n  Rec" + n + " : TRec" + n + ";\n\n"
            "function Step" + n + "(v: Word): Word;\n\nimplementation\n\n";
    if (k > 2)
        text += "uses U" + QByteArray::number(k / 2) + ";\n\n";
    text += "var\n  Count" + n + " : Word;\n\n"
            "function Step" + n + "(v: Word): Word;\nbegin\n  Count" + n + " := Count" + n + " + 1;\n"
            "  Rec" + n + ".Id := v + Limit" + n + ";\n";
    if (k > 2)
        text += "  Rec" + QByteArray::number(k / 2) + ".Level := 1;\n";
    text += k > 1 ? "  Step" + n + " := Step" + prev + "(Rec" + n + ".Id);\n"
                  : "  Step" + n + " := Rec" + n + ".Id;\n";
    return text + "end;\n\nend.\n";
}

// Writes "Many.ppro", "Many.pas" and "U1.pas" .. "U<units>.pas" into dir; answers the project file.
inline QString writeGeneratedProject(const QString& dir, int units)
{
    QByteArray uses;
    for (int k = units; k >= 1; --k)
        uses += (k == units ? "uses U" : ", U") + QByteArray::number(k);
    const QByteArray main = "program Many;\n\n" + uses + ";\n\nvar\n  Total : Word;\n\nbegin\n  Rec1.Id := Limit1;\n"
                            "  Total := Step" + QByteArray::number(units) + "(Rec1.Id);\nend.\n";
    bool ok = writeText(dir + QStringLiteral("/Many.ppro"), "[MainParams]\r\nMainFile=Many.pas\r\nCPUname=ATmega128\r\n")
        && writeText(dir + QStringLiteral("/Many.pas"), main);
    for (int k = 1; ok && k <= units; ++k)
        ok = writeText(dir + QStringLiteral("/U%1.pas").arg(k), generatedUnitText(k));
    return ok ? dir + QStringLiteral("/Many.ppro") : QString();
}

} // namespace toolchain_test
