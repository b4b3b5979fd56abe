/*
 * Writes the Pascal source of a benchmark project whose main program uses every generated unit.
 * Each unit declares its routines in the interface and defines them in the implementation, and can
 * get one undeclared-name statement as an error. Lines end in CRLF.
 */
#include "UnitProject.h"

#include <algorithm>

QString unitName(int number)
{
    // Pads to three digits, so 7 gives "U007"; numbers from 1000 up get more digits.
    return QStringLiteral("U%1").arg(number, 3, 10, QLatin1Char('0'));
}

QByteArray generateUnit(int number, const UnitProjectShape& shape)
{
    const QByteArray u = unitName(number).toLatin1();
    // Each routine takes 9 lines; the frame about 20.
    const int routines = std::max(1, (shape.linesPerUnit - 20) / 9);
    QByteArray out;
    auto line = [&out](const QByteArray& text) {
        out += text;
        out += "\r\n";
    };
    line("unit " + u + ";");
    line("{ Generated unit " + QByteArray::number(number) + " of the benchmark project. }");
    line("");
    line("interface");
    line("");
    line("const");
    line("  " + u + "Size = " + QByteArray::number(8 + number % 8) + ";");
    line("");
    line("var");
    line("  " + u + "Count : Word;");
    line("");
    for (int r = 0; r < routines; ++r)
        line("procedure " + u + "Step" + QByteArray::number(r) + "(a: Byte);");
    line("");
    line("implementation");
    line("");
    for (int r = 0; r < routines; ++r) {
        line("procedure " + u + "Step" + QByteArray::number(r) + "(a: Byte);");
        line("var");
        line("  i : Byte;");
        line("begin");
        line("  for i := 0 to a do");
        line("    " + u + "Count := " + u + "Count + i;");
        // Units 1 up to `unitsWithErrors` get the error, and only in their first routine.
        if (r == 0 && number <= shape.unitsWithErrors)
            line("  Undeclared" + QByteArray::number(number) + " := 1;");
        line("end;");
        line("");
    }
    line("begin");
    line("  " + u + "Count := 0;");
    line("end.");
    return out;
}

QByteArray generateMainProgram(const UnitProjectShape& shape)
{
    QByteArray out;
    auto line = [&out](const QByteArray& text) {
        out += text;
        out += "\r\n";
    };
    line("program Main;");
    line("{ Uses every unit of the benchmark project. }");
    line("");
    line("define");
    line("  ProcClock = 16000000;");
    line("");
    QByteArray uses = "uses ";
    for (int n = 1; n <= shape.units; ++n)
        uses += unitName(n).toLatin1() + (n < shape.units ? ", " : ";");
    line(uses);
    line("");
    line("begin");
    for (int n = 1; n <= shape.units; ++n)
        line("  " + unitName(n).toLatin1() + "Step0(" + QByteArray::number(n % 7) + ");");
    line("end.");
    return out;
}
