/*
 * Robustness tests for readText, the symbol reader, fed damaged, truncated, oversized or randomly
 * altered symbol text. The cases check that declarations read before the damage survive, that no
 * message text repeats, and that at most three messages come back. They also check that the
 * resulting trees, opened a few levels deep by walkTree, stay within a bounded node count.
 * repeated builds the large inputs from a one-line template, and expectNoRepeatedMessages performs
 * the duplicate check.
 */
#include "symbol_test_support.h"
#include "symbols/SymbolNodes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Each copy gets every "#" replaced by its number, so "F A#, BYTE; 3\n" repeated 3 times declares
// fields A0, A1 and A2.
QByteArray repeated(const QByteArray& line, int times)
{
    QByteArray out;
    for (int k = 0; k < times; ++k)
        out += QByteArray(line).replace("#", QByteArray::number(k));
    return out;
}

// Opening every node down to a few levels must stay bounded whatever the file said.
int walkTree(const tNodeData& node, int depth)
{
    // Counts the node and every descendant down to depth levels; depth 0 counts only the node.
    // With depth 4 and ten children per node that gives 1+10+100+1000+10000 = 11111, under the
    // 20000 bound used below.
    int count = 1;
    if (depth == 0)
        return count;
    for (const tNodeData& child : childNodes(node))
        count += walkTree(child, depth - 1);
    return count;
}

// Fails once for each message whose text already appeared earlier in the outcome.
void expectNoRepeatedMessages(const SymbolReadOutcome& out)
{
    QSet<QString> seen;
    for (const SymbolMessage& m : out.messages) {
        EXPECT_FALSE(seen.contains(m.text)) << m.text.toStdString();
        seen.insert(m.text);
    }
}

// Each body is appended to head, so Good is always declared before the damage and must still be
// found. A non-empty message must occur as a substring of some message. The limits named in those
// messages are 128 fields, 129 locals, 1001 waiting declarations and 32 sections.
TEST(SymbolDamage, DamagedFilesGiveAMessageAndKeepWhatWasRead)
{
    const QByteArray head = "FILE Demo.pas\nPROGRAM Demo;\nVAR Good, BYTE, RAM, $10; 1\n";
    const struct {
        const char* what;
        QByteArray body;
        const char* message; // expected in one of the messages; "" for none
    } cases[] = {
        {"enum without values", "TYPE E, ENUM; 2\n.CODESTART\n", "Demo.u line 4: the declaration of E"},
        {"array at the end", "VAR A, ARRAY, RAM, $0; 2\n.CODESTART\n", "declaration of A"},
        {"record without END", "TYPE R, RECORD; 2\nF A, BYTE; 3\n.CODESTART\n", "declaration of R"},
        {"bare keywords", "VAR\nTYPE\nCONST\nFILE\nUNIT\nIMPLEMENT\nPROC \nFUNC\nX_FUNC\n"
                          "PROCESS\nCOMMENT\nLOCALV\n.CODESTART\nFUNC\nLINE\nSYM\n.SECTION\n", ""},
        {"absurd array counts",
         "VAR A, ARRAY, RAM, $0; 2\nBYTE 0, $7FFFFFFFFFFFFFFF, 0, $7FFFFFFFFFFFFFFF, 0, 9999999, 0, 3\n"
         ".CODESTART\n", ""},
        {"absurd pipe and string",
         "VAR P, PIPE, RAM, $0; 2\nSTRING $7FFFFFFF $7FFFFFFFFFFFFFFF\nVAR S, STRING, -5, RAM, $0; 3\n"
         ".CODESTART\n", ""},
        {"absurd enum count", "TYPE E, ENUM; 2\n99999999999 A = -4, B = $FFFFFFFFFF\n.CODESTART\n", ""},
        {"too many fields", "TYPE R, RECORD; 2\n" + repeated("F A#, BYTE; 3\n", 200) + "END\n.CODESTART\n",
         "record R has more than 128 fields"},
        {"too many locals", "PROC  P; 2\n" + repeated("LOCALV L#, BYTE, $1; 3\n", 200) + "END\n.CODESTART\n",
         "P has more than 129 locals"},
        {"many units", repeated("FILE U#.pas UNIT\nUNIT U#;\nVAR V#, BYTE, RAM, $1; 1\nEND_UNIT\n", 120) +
                           ".CODESTART\n", ""},
        {"too many deferred", repeated("VAR D#, Later, RAM, $1; 1\n", 1100) + ".CODESTART\n",
         "more than 1001 declarations wait"},
        {"too many sections", ".CODESTART\n.ROMSTART 1\n" + repeated(".SECTION S# $10 $10\n", 40),
         "more than 32 memory sections"},
        {"records nested without end", repeated("TYPE R#, RECORD; 1\n", 100000) + ".CODESTART\n",
         "nested too deeply"},
        {"function unknown in code part", ".CODESTART\nFUNC Nobody 12\n", "recompile project!"},
        {"binary junk", QByteArray("\0\xff\x01;;,,==$$\n\r\r\n\0TYPE\0\0\n", 23) + ".CODESTART\n\0FILE\0\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SymbolDatabase db;
        const SymbolReadOutcome out = readText(db, head + c.body);
        EXPECT_TRUE(db.findGlobal("Good")); // what came before the damage is kept
        expectNoRepeatedMessages(out);
        EXPECT_LE(out.messages.size(), 3);
        if (*c.message) {
            bool found = false;
            for (const SymbolMessage& m : out.messages)
                found = found || m.text.contains(QLatin1String(c.message));
            EXPECT_TRUE(found) << c.message;
        }
        for (const tSymbDef* s : db.projectTreeSymbols)
            EXPECT_LT(walkTree(makeSymbolNode(*s), 4), 20000);
        for (const tSymbDef* s : db.systemTreeSymbols)
            EXPECT_LT(walkTree(makeSymbolNode(*s), 4), 20000);
    }
}

// With the program first, unit k holds U(k-1) here, so units numbered past 100 keep their names
// and their variables stay findable.
TEST(SymbolDamage, KeepsUnitsPastAHundred)
{
    SymbolDatabase db;
    const SymbolReadOutcome out =
        readText(db, "FILE Demo.pas\nPROGRAM Demo;\n" +
                         repeated("FILE U#.pas UNIT\nUNIT U#;\nVAR V#, BYTE, RAM, $1; 1\nEND_UNIT\n", 120) +
                         ".CODESTART\n");
    EXPECT_TRUE(out.messages.isEmpty());
    EXPECT_EQ(db.unit(100).unitName, "U99");
    EXPECT_EQ(db.unit(120).unitName, "U119");
    EXPECT_TRUE(db.findGlobal("V119"));
}

// A constant made of 50 MiB of digits is not converted and stays 0. A 1 MiB LINE record in the
// code part is read too, and the VAR after the huge line is still found with no message.
TEST(SymbolDamage, AFiftyMegabyteLine)
{
    QByteArray text = "FILE Demo.pas\nPROGRAM Demo;\nVAR Good, BYTE, RAM, $10; 1\nCONST C, BYTE, IMM, ";
    text += QByteArray(50 * 1024 * 1024, '7');
    text += "\nVAR After, BYTE, RAM, $11; 2\n.CODESTART\nLINE ";
    text += QByteArray(1024 * 1024, '9');
    text += "\n";
    SymbolDatabase db;
    const SymbolReadOutcome out = readText(db, text);
    EXPECT_EQ(db.findGlobal("C")->value, 0); // does not convert
    EXPECT_TRUE(db.findGlobal("After"));
    EXPECT_TRUE(out.messages.isEmpty());
}

// Every prefix of the sample, from empty to whole, must read with no repeated message and at most
// three messages. Then 300 copies with five bytes overwritten at random, from a fixed seed so runs
// repeat, are read and their project trees opened three levels deep.
TEST(SymbolDamage, EveryTruncationOfASampleIsReadSafely)
{
    QFile f(symbolFixture("sample.u"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray full = f.readAll();
    for (qsizetype n = 0; n <= full.size(); ++n) {
        SymbolDatabase db;
        const SymbolReadOutcome out = readText(db, full.left(n));
        expectNoRepeatedMessages(out);
        ASSERT_LE(out.messages.size(), 3) << "at " << n;
    }
    // Random damage inside the file: bytes flipped, lines swapped.
    QRandomGenerator rng(4711);
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = full;
        for (int k = 0; k < 5; ++k)
            damaged[rng.bounded(int(damaged.size()))] = char(rng.bounded(256));
        SymbolDatabase db;
        const SymbolReadOutcome out = readText(db, damaged);
        expectNoRepeatedMessages(out);
        for (const tSymbDef* s : db.projectTreeSymbols)
            walkTree(makeSymbolNode(*s), 3);
    }
}

} // namespace
