/*
 * Generates synthetic symbol files and counts the declaration records in them. A file has a
 * definitions part of 100 units, each holding repeated declaration groups, a .CODESTART block of
 * SYM records, section lines, and LINE tables that pad the file to the requested line count.
 * `Writer` gathers the text and counts its lines, so the LINE tables can be sized from what the
 * definitions have already used. `countDeclarations` reads back only the definitions part.
 */
#include "SymbolFileGenerator.h"

#include <QList>

namespace {

QByteArray n(qint64 v)
{
    return QByteArray::number(v);
}

// `lines` counts every line written, so it is the running total that `generateSymbolFile` compares
// against `targetLines`.
struct Writer {
    QByteArray out;
    qint64 lines = 0;
    void line(const QByteArray& text)
    {
        out += text;
        out += '\n';
        ++lines;
    }
};

// One group of declarations (about 40 lines) in unit `u`, group `g`.
void declarationGroup(Writer& w, int u, qint64 g, bool exported)
{
    const QByteArray p = "U" + n(u) + "G" + n(g);
    // Spreads groups through RAM with wraparound: g = 3 gives 0x100 + 192 = 0x1C0, and the offset
    // repeats once g * 64 reaches 0x7000.
    const qint64 addr = 0x100 + (g * 64) % 0x7000;
    // A variable of a type declared only afterwards (deferred), then its type.
    if (g % 20 == 0)
        w.line("VAR " + p + "Fwd, " + p + "Rec, RAM, $" + QByteArray::number(addr, 16) + "; " + n(g));
    // Every 20th group has an extra VAR line just above, which names this record type before the
    // TYPE line for it.
    w.line("TYPE " + p + "Rec, RECORD; " + n(g));
    for (int f = 0; f < 6; ++f)
        w.line("FIELD F" + n(f) + ", " + (f % 2 ? "WORD" : "BYTE") + "; " + n(g + f));
    w.line("FIELD Buf, ARRAY; " + n(g + 7));
    w.line("BYTE 0, 16, 0, 4, 0, 0, 0, 0");
    w.line("END");
    w.line("TYPE " + p + "Enum, ENUM; " + n(g + 8));
    w.line("3 Alpha" + p + ", Beta" + p + ", Gamma" + p + ", Delta" + p + " = 300");
    w.line("TYPE " + p + "Set, BITSET8, " + p + "Enum; " + n(g + 9));
    w.line("TYPE " + p + "Ptr, POINTER, " + p + "Rec; " + n(g + 10));
    w.line("VAR " + p + "R, " + p + "Rec, RAM, $" + QByteArray::number(addr + 2, 16) + "; " + n(g + 11));
    w.line("VAR " + p + "A, ARRAY, RAM, $" + QByteArray::number(addr + 40, 16) + "; " + n(g + 12));
    w.line("WORD 0, 10, 1, 4, 0, 0, 0, 0");
    w.line("VAR " + p + "W, WORD, EEPROM, $" + QByteArray::number(g % 512, 16) + "; " + n(g + 13));
    w.line("VAR " + p + "L, LONGINT, RAM, $" + QByteArray::number(addr + 8, 16) + "; " + n(g + 14));
    w.line("CONST " + p + "K, WORD, IMM, " + n(g) + "; " + n(g + 15));
    w.line("CONST " + p + "Rom, WORD, ROM, $; " + n(g + 16));
    w.line("CONST " + p + "Str, STRING, 12, IMM, 0; " + n(g + 17));
    for (int r = 0; r < 3; ++r) {
        const QByteArray name = p + "Proc" + n(r);
        w.line((r == 2 ? "FUNC  " : "PROC  ") + name + "; " + n(g + 18 + r));
        // Only groups in the interface half get a COMMENT line, so an exported group has three
        // more lines than a private one.
        if (exported)
            w.line("COMMENT   " + QByteArray(r == 2 ? "function " : "procedure ") + name +
                   "(a: Byte; b: Word)" + (r == 2 ? ": Byte" : "") + "; " + n(g + 18 + r) + ";");
        w.line("LOCALP a, BYTE, $02; " + n(g + 18 + r));
        w.line("LOCALV b, WORD, $04; " + n(g + 18 + r));
        w.line("LOCALV c, " + p + "Rec, $06; " + n(g + 18 + r));
        w.line("END");
    }
}

} // namespace

QByteArray generateSymbolFile(qint64 targetLines, int definitionPercent)
{
    Writer w;
    constexpr int kUnits = 100;
    // Roughly: definition part 40% (by default), LINE tables the rest.
    const qint64 groupsPerUnit = std::max<qint64>(1, targetLines * definitionPercent / 100 / kUnits / 60);
    w.line(".DEFINITIONS");
    w.line("FILE Main.pas");
    w.line("PROGRAM Main;");
    w.line("TYPE SYSREC, RECORD; 0");
    w.line("FIELD A, BYTE; 0");
    w.line("END");
    w.line("PROC  SYSDELAY; 0");
    w.line("COMMENT   procedure SysDelay(ms: Word); 0;");
    w.line("END");
    for (int u = 1; u <= kUnits; ++u) {
        w.line("FILE Unit" + n(u) + ".pas UNIT");
        w.line("UNIT Unit" + n(u) + ";  ");
        // The first half of the groups comes before IMPLEMENT and is exported; the rest come after
        // it, so the rounded-down half stays odd one out, as with 66 giving 33 and 33.
        for (qint64 g = 0; g < groupsPerUnit / 2; ++g)
            declarationGroup(w, u, g, true);
        w.line("IMPLEMENT Unit" + n(u));
        for (qint64 g = groupsPerUnit / 2; g < groupsPerUnit; ++g)
            declarationGroup(w, u, g, false);
        w.line("END_UNIT");
    }
    w.line("FILE Main.pas");
    w.line("IMPLEMENT Main");
    w.line("VAR Last, BYTE, RAM, $0010; 1");
    w.line(".CODESTART");
    for (int u = 1; u <= kUnits; ++u) {
        // Every 7th group gets a SYM record for its Rom constant, matching the CONST ...Rom lines
        // written with an empty address.
        for (qint64 g = 0; g < groupsPerUnit; g += 7)
            w.line("SYM Unit" + n(u) + ".U" + n(u) + "G" + n(g) + "Rom = $" + QByteArray::number(0x4000 + g, 16));
    }
    w.line(".ROMSTART $0000");
    w.line(".SECTION CODE $0000 $8000");
    w.line(".SECTION VECTTAB $0000 $0100");
    w.line(".ROMCONST $7000");
    w.line(".SECTION ROMCONST $7000 $0800");
    w.line(".ROMEND $1FFFF");
    qint64 listing = 1;
    // The LINE tables get whatever remains after the definitions and headers; if those already
    // exceed the target, each unit gets only its two header lines.
    const qint64 remaining = std::max<qint64>(0, targetLines - w.lines);
    const qint64 perUnit = remaining / kUnits;
    for (int u = 1; u <= kUnits; ++u) {
        w.line("UNIT Unit" + n(u));
        w.line("FILE Unit" + n(u) + ".pas");
        // Starts at 2 to count the UNIT and FILE lines just written.
        qint64 written = 2;
        qint64 g = 0;
        while (written < perUnit) {
            // Names cycle through the groups and the three routines each group declares, so each
            // FUNC refers to a declared routine.
            const QByteArray proc = "U" + n(u) + "G" + n(g % groupsPerUnit) + "Proc" + n(g % 3);
            w.line("FUNC " + proc + " : " + n(listing * 4));
            w.line("ENTRY " + n(listing));
            written += 2;
            // `listing` runs across the whole file, so every LINE has a distinct address (listing
            // * 2 in hex), and each FUNC's address is listing * 4.
            for (int l = 0; l < 20 && written < perUnit; ++l, ++written, ++listing)
                w.line("LINE " + n(g * 20 + l + 1) + " $" + QByteArray::number(listing * 2, 16) + " " + n(listing));
            // ENDFUNC is written even when the budget ran out inside the function, so a unit can
            // end up to two lines past `perUnit`.
            w.line("ENDFUNC " + proc + " 0");
            ++written;
            ++g;
        }
    }
    return w.out;
}

qint64 countDeclarations(const QByteArray& symbolFile)
{
    static const char* const kinds[] = {"TYPE ", "VAR ", "CONST ", "FIELD ", "PROC ", "FUNC ", "LOCALP ", "LOCALV "};
    qint64 count = 0;
    // Only text before .CODESTART is scanned, so the FUNC lines of the LINE tables are not
    // counted; a line is counted once even if more than one prefix would match it.
    for (const QByteArray& line : symbolFile.left(symbolFile.indexOf(".CODESTART")).split('\n')) {
        for (const char* kind : kinds) {
            if (line.startsWith(kind)) {
                ++count;
                break;
            }
        }
    }
    return count;
}
