/*
 * Builds a Pascal-like source text line by line from a seeded pseudo-random generator, for the
 * benchmarks to search, highlight and scan. A fixed four-line header comes first. Then come
 * numbered procedures Proc0, Proc1 and so on, each with a two-line comment, a parameter list, a
 * var block of 2 to 4 variables and 6 to 15 statements picked from twelve shapes. The text ends
 * with "end.". Every name, type and shape choice is drawn from the one Lcg, so the seed picks the
 * text.
 */
#include "PascalGenerator.h"

#include <QByteArrayList>

namespace {

// A linear congruential generator on an unsigned state, so the multiply and add wrap around the
// width of unsigned instead of overflowing.
class Lcg {
public:
    explicit Lcg(unsigned seed) : m_state(seed) {}
    unsigned next(unsigned bound)
    {
        m_state = m_state * 1103515245u + 12345u;
        // Drops the low 8 bits, the least random ones of such a generator, before reducing into
        // [0, bound), so bound must not be 0. Example from seed 0: the state becomes 12345, 12345
        // >> 8 = 48, and 48 % 12 = 0.
        return (m_state >> 8) % bound;
    }

private:
    unsigned m_state;
};

// name() draws from these 13 entries, so every identifier in a body is one of them, with at most a
// digit or a "$Lo" tail.
const char* const Names[] = {"counter", "value", "index", "Buffer", "portState", "rxByte", "txCount",
                             "timeout", "adcResult", "flags", "pulseWidth", "Sema1", "lcdLine"};
const char* const Types[] = {"Byte", "Word", "Int8", "Integer", "LongWord", "Int64", "Fix64", "Float",
                             "Boolean", "BitSet8", "SysTimer", "Semaphore"};

} // namespace

QByteArray generatePascal(int lines, unsigned seed)
{
    Lcg rnd(seed);
    QByteArray out;
    // Only a capacity hint of 32 bytes per line; longer lines still make the array grow.
    out.reserve(qsizetype(lines) * 32);
    int written = 0;
    // Every line ends with CR LF and bumps written, which is what the loop below compares with
    // lines.
    auto line = [&](const QByteArray& text) {
        out += text;
        out += "\r\n";
        ++written;
    };
    auto name = [&] { return QByteArray(Names[rnd.next(std::size(Names))]); };

    line("program Generated;");
    line("{$I device.inc}");
    line("|| printer: condensed");
    line("uses Timers, Serial, Ports;");
    int proc = 0;
    // lines is checked only before each procedure, so the text usually passes it by up to one
    // procedure plus the closing line. With lines of 4 or fewer no procedure is written, and the
    // text has 5 lines.
    while (written < lines) {
        const QByteArray p = "Proc" + QByteArray::number(proc++);
        line("");
        line("(* " + p + ": a comment");
        line("   over two lines with 'quotes' and { braces } *)");
        line("procedure " + p + "(const a: " + Types[rnd.next(std::size(Types))] + "; var b: Word);");
        line("var");
        // 2 + next(3) gives 2 to 4 variables, each a drawn name followed by its index v, for
        // example "  value0 : Word;".
        for (int v = 0, n = 2 + int(rnd.next(3)); v < n; ++v)
            line("  " + name() + QByteArray::number(v) + " : " + Types[rnd.next(std::size(Types))] + ";");
        line("begin");
        // 6 + next(10) gives 6 to 15 statements. next(12) yields 0 to 11, and the value 11 falls
        // to the default shape.
        for (int s = 0, n = 6 + int(rnd.next(10)); s < n; ++s) {
            switch (rnd.next(12)) {
            case 0:
                line("  " + name() + " := $1F + %1010 + #13;");
                break;
            case 1:
                line("  WriteLn('it''s value: ', " + name() + ", ' done');  // trace");
                break;
            case 2:
                line("  if " + name() + " in [1..10] then");
                line("    " + name() + " := " + name() + " * 2.5e3;");
                break;
            case 3:
                line("  { a brace comment");
                line("    over two lines }");
                break;
            case 4:
                line("  asm");
                // The drawn byte is printed in upper-case hex, so 31 gives "$1F".
                line("    ldi r16, $" + QByteArray::number(rnd.next(256), 16).toUpper() + "  ; load");
                line("    (* inside asm *) mov r17, r16");
                line("  endasm;");
                break;
            case 5:
                line("  Asm: nop; single line");
                break;
            case 6:
                line("  for " + name() + " := 0 to " + QByteArray::number(rnd.next(1000)) + " do");
                line("    Inc(" + name() + ");");
                break;
            case 7:
                line("  {$IFDEF DEBUG} " + name() + " := 1.5e-3; {$ENDIF}");
                break;
            case 8:
                line("  while not " + name() + " do begin");
                line("    " + name() + " := " + name() + " shl 1 + Ord('A');");
                line("  end;");
                break;
            case 9:
                line("  case " + name() + " of");
                line("    0: " + name() + " := Hi(" + name() + ");");
                line("  else");
                line("    " + name() + " := 0;");
                line("  endcase;");
                break;
            case 10:
                line("  " + name() + " := " + name() + " + " + QByteArray::number(rnd.next(65536)) + ";");
                break;
            default:
                line("  " + name() + "$Lo := Lo(" + name() + "); // identifier with tail");
            }
        }
        line("end;");
    }
    line("end.");
    return out;
}
