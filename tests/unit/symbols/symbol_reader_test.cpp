/*
 * Tests ReadSymbols, through the fixture helpers, against symbol files: the sample project in
 * full, a second reading into a used database, a table of small files for the format's edge cases,
 * and texts built in the tests for duplicates, a failing function entry, line table overflow,
 * hundreds of units, deferred types and the processor family. Each test fills a SymbolDatabase and
 * then checks its units, its files with their line tables, the global symbols and the messages in
 * the returned outcome. A reading into the same database is expected to replace everything the
 * database held before.
 */
#include "symbol_test_support.h"
#include "symbols/SymbolValueText.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns a static empty definition when the name is missing, so chained checks read default
// values instead of dereferencing null, while the EXPECT still fails the test.
const tSymbDef& global(const SymbolDatabase& db, const char* name)
{
    static const tSymbDef none;
    const tSymbDef* s = db.findGlobal(QString::fromLatin1(name));
    EXPECT_NE(s, nullptr) << name;
    return s ? *s : none;
}

TEST(SymbolReader, SampleProject)
{
    SymbolDatabase db;
    int rebuilt = 0;
    QStringList completions;
    SymbolReadHooks hooks;
    hooks.rebuildSystemCompletion = [&] { ++rebuilt; };
    // Only the routine name is collected; the second argument is ignored.
    hooks.addRoutineCompletion = [&](const QString& name, const QString&) { completions << name; };
    const SymbolReadOutcome out = readFixture(db, "sample", hooks);
    ASSERT_TRUE(out.found);
    EXPECT_TRUE(out.messages.isEmpty()) << out.messages.value(0).text.toStdString();
    // The system completion is rebuilt exactly once per reading.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(db.xmega);

    // Units: the program in entry 0, the unit with its export and private dictionaries.
    EXPECT_EQ(db.unit(0).unitName, "Demo");
    EXPECT_EQ(db.unit(0).fileName, "Demo.pas");
    EXPECT_EQ(db.unit(1).unitName, "Unit1");
    // The unit dictionaries match names regardless of case: COUNTER, extproc and hidden all find
    // their symbols. Hidden is only in the private dictionary, so the global lookup misses it.
    EXPECT_TRUE(db.unit(1).exports.find(QStringLiteral("COUNTER")));
    EXPECT_TRUE(db.unit(1).exports.find(QStringLiteral("extproc")));
    EXPECT_TRUE(db.unit(1).dictionary.find(QStringLiteral("hidden")));
    EXPECT_FALSE(db.findGlobal("Hidden"));
    // names holds the private symbols and exportNames the exported ones, in the order the reader
    // met them.
    EXPECT_EQ(db.unit(1).names, QStringList({"Hidden", "Helper"}));
    EXPECT_EQ(db.unit(1).exportNames, QStringList({"TColor", "TSet", "TRec", "Counter", "ExtProc"}));
    EXPECT_TRUE(db.unit(2).isFree());

    // Files and their line tables.
    ASSERT_EQ(db.fileCount(), 2);
    EXPECT_EQ(db.file(2).fileName, "Unit1.pas");
    EXPECT_EQ(db.file(2).kind, 1);
    EXPECT_EQ(db.file(2).unitIndex, 1);
    // The lookup by file name ignores case.
    EXPECT_EQ(db.unitIndexOfFile("unit1.PAS"), 1);
    EXPECT_EQ(db.unitIndexOfFile("Demo.pas"), -1); // the program file is not a unit file
    ASSERT_EQ(db.file(2).lineCount, 2);
    EXPECT_EQ(db.file(2).lines[1], std::make_pair(12, 41));
    EXPECT_EQ(db.file(1).lineCount, 2);

    // Declarations: storage, value, source line, file number, defining file.
    const tSymbDef& counter = global(db, "counter");
    EXPECT_EQ(counter.storageClass, Storage::GlobalRam);
    EXPECT_EQ(counter.value, 0x120);
    EXPECT_EQ(counter.sourceLine, 10);
    EXPECT_EQ(counter.fileNumber, 2);
    EXPECT_EQ(counter.definingFile, "Unit1.pas");
    EXPECT_TRUE(counter.exported);
    EXPECT_EQ(global(db, "SYSTRUE").definingFile, "SYSTEM");
    EXPECT_EQ(global(db, "Answer").storageClass, Storage::Immediate);
    EXPECT_EQ(global(db, "Answer").definingFile, "Global");
    // TColor takes one byte, and Colors, its set type, holds the same enumeration as TColor.
    EXPECT_EQ(global(db, "TColor").size, 1);
    EXPECT_EQ((*global(db, "TColor").enumeration)[3], "Blue");
    EXPECT_EQ(global(db, "Colors").enumeration, global(db, "TColor").enumeration);
    EXPECT_EQ(global(db, "Colors").typeCode, TypeCode::BitSet8);

    // Named type copied; pointer declared before its type resolved afterwards.
    const tSymbDef& rec = global(db, "Rec");
    EXPECT_EQ(rec.typeCode, TypeCode::Record);
    // Rec takes its type, its 13 byte size and baseType from TRec, but keeps its own address,
    // kind, storage and source line.
    EXPECT_EQ(rec.size, 13);
    EXPECT_EQ(rec.value, 0x100);
    EXPECT_EQ(rec.kind, SymKind::Variable);
    EXPECT_EQ(rec.storageClass, Storage::GlobalRam);
    EXPECT_EQ(rec.sourceLine, 5);
    EXPECT_EQ(rec.baseType, &global(db, "TRec"));
    EXPECT_FALSE(rec.exported); // not taken over from the exported type
    const tSymbDef& p = global(db, "P");
    EXPECT_EQ(p.typeCode, TypeCode::Pointer);
    EXPECT_EQ(p.elementType, TypeCode::Record);
    // P's element type is resolved to Record even though the type it points to came later.
    EXPECT_EQ(p.value, 0x110);
    EXPECT_EQ(p.sourceLine, 6);

    // "SYM" gave the ROM constant its address before the definition part was read.
    EXPECT_EQ(global(db, "Limit").value, 0x1234);
    EXPECT_EQ(global(db, "Limit").typeCode, TypeCode::Word);

    // Routines: comment, locals, code addresses (word addresses) from the code part.
    const tSymbDef& proc = global(db, "Unit1Proc");
    EXPECT_EQ(proc.comment, "procedure Unit1Proc(x: Byte)");
    ASSERT_TRUE(proc.members);
    ASSERT_EQ(proc.members->size(), 2u);
    EXPECT_EQ((*proc.members)[1]->storageClass, Storage::Local);
    EXPECT_EQ((*proc.members)[1]->value, 5);
    // The code part gives Unit1Proc 256, SYSFUNC a codeAddress of 128 and Main1 384, while Unused
    // stays 0.
    EXPECT_EQ(proc.value, 256);
    EXPECT_EQ(global(db, "SYSFUNC").codeAddress, 128);
    EXPECT_EQ(global(db, "Main1").value, 384);
    EXPECT_EQ((*global(db, "Main1").members)[0]->kind, SymKind::RefParam);
    EXPECT_EQ(global(db, "Unused").value, 0);

    // Memory usage and ROM figures.
    EXPECT_EQ(db.usedMemory[0].name, "Vector Table");
    EXPECT_EQ(db.usedMemory[0].size, 0x54);
    EXPECT_EQ(db.usedMemory[1].name, "Code");
    EXPECT_EQ(db.usedMemory[1].start, 0x54);
    EXPECT_EQ(db.usedMemory[1].end, 0x3FF);
    EXPECT_EQ(db.usedMemory[2].name, "ROMconst");
    EXPECT_EQ(db.usedMemory[3].name, "Boot");
    EXPECT_EQ(db.usedMemory[3].end, 0x7100);
    EXPECT_EQ(db.usedMemory[3].size, 0x100);
    // codeSize is the sum 0x400 + 0x20 + 0x100 = 0x520. romSize counts from 0x10 up to 0x7FFF
    // inclusive, which is 0x7FF0.
    EXPECT_EQ(db.codeSize, 0x400 + 0x20 + 0x100);
    EXPECT_EQ(db.romSize, 0x7FFF - 0x10 + 1);
    EXPECT_TRUE(db.romPresent);
    EXPECT_EQ(db.romConstAddress, 0x300);

    // Project function list and completion entries.
    EXPECT_EQ(db.projectFunctions,
              QStringList({"PROJECT Demo", QString(34, '-'), "    procedure SysProc(a: Byte)",
                           "    function SysFunc: Byte", "", "UNIT Unit1",
                           "    procedure Unit1Proc(x: Byte)", "    procedure ExtProc", "",
                           "MAIN sample", "    function Main1(a: Word): Byte"}));
    // System routines are offered in upper case and the others as they were declared.
    EXPECT_EQ(completions, QStringList({"SYSPROC", "SYSFUNC", "Unit1Proc", "ExtProc", "Main1"}));

    // The trees receive the system part and the visible symbols in order of reading.
    ASSERT_EQ(db.systemTreeSymbols.size(), 4u);
    // SYSPROC is the third of the four system tree symbols.
    EXPECT_EQ(db.systemTreeSymbols[2]->name, "SYSPROC");
    EXPECT_EQ(db.projectTreeSymbols.front()->name, "TColor");
}

TEST(SymbolReader, ReadingAgainReplacesEverything)
{
    SymbolDatabase db;
    readFixture(db, "sample");
    ASSERT_TRUE(db.findGlobal("Counter"));
    // Reading the arrays fixture drops Counter, frees unit 1 and leaves a single file.
    const SymbolReadOutcome out = readFixture(db, "arrays");
    EXPECT_TRUE(out.found);
    EXPECT_FALSE(db.findGlobal("Counter"));
    EXPECT_TRUE(db.unit(1).isFree());
    EXPECT_EQ(db.fileCount(), 1);

    // A missing file gives found false and no message. Line from the arrays fixture is gone as
    // well, so even a reading that finds no file empties the database.
    const SymbolReadOutcome missing = readFixture(db, "no_such_file");
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.messages.isEmpty());
    EXPECT_FALSE(db.findGlobal("Line"));
}

// The edge cases of the format, each on its own small file.
TEST(SymbolReader, EdgeCases)
{
    const struct {
        const char* fixture;
        std::function<void(const SymbolDatabase&, const SymbolReadOutcome&)> check;
    } cases[] = {
        {"codestart_first",
         [](const SymbolDatabase& db, const SymbolReadOutcome& out) {
             ASSERT_EQ(out.messages.size(), 1);
             // The parts of the message are joined with carriage returns, and the message asks for
             // a beep.
             EXPECT_EQ(out.messages[0].text, "\"Demo\"\rErrors found\rrecompile project!");
             EXPECT_TRUE(out.messages[0].beep);
             EXPECT_TRUE(db.systemTreeSymbols.empty());
             EXPECT_FALSE(db.findGlobal("X"));
         }},
        {"sym_rewrite",
         [](const SymbolDatabase& db, const SymbolReadOutcome& out) {
             EXPECT_TRUE(out.messages.isEmpty());
             EXPECT_EQ(db.findGlobal("K")->value, 77);            // system part is "SYSTEM"
             EXPECT_EQ(db.findGlobal("K1")->value, 0xABCD);       // first line of unit U1
             const tSymbDef* priv = db.unit(1).dictionary.find(QStringLiteral("K1"));
             ASSERT_TRUE(priv);
             EXPECT_EQ(priv->value, -1);                          // later line untouched
             EXPECT_EQ(priv->typeCode, TypeCode::Named);
             EXPECT_EQ(db.unit(2).dictionary.find(QStringLiteral("K1"))->value, -1); // other unit
         }},
        {"proc_locals",
         [](const SymbolDatabase& db, const SymbolReadOutcome&) {
             const tSymbDef* work = db.findGlobal("Work");
             ASSERT_TRUE(work);
             EXPECT_EQ(work->comment, "procedure Work(a: Byte)");
             ASSERT_TRUE(work->members);
             EXPECT_EQ(work->members->size(), 2u);
             EXPECT_FALSE(db.findGlobal("Skipped")); // the line after the locals is passed over
             EXPECT_TRUE(db.findGlobal("Kept"));
         }},
        {"values",
         [](const SymbolDatabase& db, const SymbolReadOutcome&) {
             // 196624 is 3 * 65536 + 16. For Bad the bank is taken as 1, which gives 65536 + 16.
             EXPECT_EQ(db.findGlobal("Far")->value, 196624);
             EXPECT_EQ(db.findGlobal("Far")->storageClass, Storage::Bank);
             EXPECT_EQ(db.findGlobal("Bad")->value, 16 + 65536);   // bank not a number: 1
             EXPECT_EQ(db.findGlobal("Ee")->storageClass, Storage::Eeprom);
             EXPECT_EQ(db.findGlobal("AllBits")->value, -1);
             EXPECT_EQ(db.findGlobal("Hex")->value, 31);
             EXPECT_EQ(db.findGlobal("Junk")->value, 0);
             EXPECT_EQ(db.findGlobal("Typed")->value, 7);
             EXPECT_EQ(db.findGlobal("Rom")->typeCode, TypeCode::Named); // no address yet
             EXPECT_EQ(db.findGlobal("Rom")->storageClass, Storage::Rom);
         }},
        {"enums",
         [](const SymbolDatabase& db, const SymbolReadOutcome&) {
             // The three enums take one, two and four bytes. Index 6 of Big's list is F.
             EXPECT_EQ(db.findGlobal("Small")->size, 1);
             EXPECT_EQ(db.findGlobal("Mid")->size, 2);
             EXPECT_EQ(db.findGlobal("Big")->size, 4);
             EXPECT_EQ((*db.findGlobal("Big")->enumeration)[6], "F");
         }},
        {"arrays",
         [](const SymbolDatabase& db, const SymbolReadOutcome&) {
             const tArrDef& a = *db.findGlobal("Line")->array;
             // Dimensions not in use keep empty texts. Grid gets 50 elements from its dimensions,
             // the second being [1..5].
             EXPECT_EQ(a.dimensionsInUse(), 1);
             EXPECT_EQ(a.elementCount, 10);
             EXPECT_EQ(a.totalSize, 10);
             EXPECT_EQ(a.texts[0], "[0..9]");
             EXPECT_TRUE(a.texts[1].isEmpty());
             const tArrDef& g = *db.findGlobal("Grid")->array;
             EXPECT_EQ(g.elementCount, 50);
             EXPECT_EQ(g.texts[1], "[1..5]");
         }},
    };
    // Each case reads into a fresh database and must find its file before its own check runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        SymbolDatabase db;
        const SymbolReadOutcome out = readFixture(db, c.fixture);
        ASSERT_TRUE(out.found);
        c.check(db, out);
    }
}

TEST(SymbolReader, DuplicatesAreRefusedAndReportedOnce)
{
    SymbolDatabase db;
    const SymbolReadOutcome out = readText(db,
                                           "FILE Demo.pas\nPROGRAM Demo;\n"
                                           "VAR A, BYTE, RAM, $10; 1\n"
                                           "VAR a, WORD, RAM, $20; 2\n"
                                           "CONST A, BYTE, IMM, 1; 3\n"
                                           "TYPE B, BYTE; 4\nTYPE B, WORD; 5\n"
                                           "VAR C, BYTE, RAM, $30; 6\n"
                                           ".CODESTART\n");
    // The lowercase a and the CONST A are both refused but give only one message, which names a as
    // written. The second TYPE B gives a message of another wording with kind ErrorIgnore.
    EXPECT_EQ(db.findGlobal("A")->value, 0x10); // the first one stays
    EXPECT_EQ(db.findGlobal("B")->typeCode, TypeCode::Byte);
    EXPECT_TRUE(db.findGlobal("C"));             // reading went on
    ASSERT_EQ(out.messages.size(), 2);
    EXPECT_EQ(out.messages[0].text, "Attempt to add duplicate identifier\ra");
    EXPECT_EQ(out.messages[1].text, "Error adding\rB\rto identifier list!");
    EXPECT_EQ(out.messages[1].kind, SymbolMessage::Kind::ErrorIgnore);
}

TEST(SymbolReader, FunctionThatCannotBeEnteredEndsTheDefinitionPart)
{
    SymbolDatabase db;
    const SymbolReadOutcome out = readText(db,
                                           "FILE Demo.pas\nPROGRAM Demo;\n"
                                           "FUNC  F; 1\nEND\nFUNC  F; 2\nEND\n"
                                           "VAR After, BYTE, RAM, $10; 3\n"
                                           ".CODESTART\nFILE Demo.pas\nLINE 1 0 5\n");
    // Once the second F cannot be entered, the rest of the definition part is passed over, so
    // After is never declared.
    EXPECT_FALSE(db.findGlobal("After"));
    EXPECT_EQ(db.file(1).lineCount, 1); // the code part is still read
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_TRUE(out.messages[0].text.contains("recompile project!"));
}

TEST(SymbolReader, LineTableKeepsTenThousandAndOverwritesTheSpare)
{
    QByteArray text = "FILE Demo.pas\nPROGRAM Demo;\n.CODESTART\nFILE Demo.pas\n";
    // 10003 LINE records, each with a value twice its line number.
    for (int k = 1; k <= 10003; ++k)
        text += "LINE " + QByteArray::number(k) + " 0 " + QByteArray::number(k * 2) + "\n";
    SymbolDatabase db;
    readText(db, text);
    const tFileDesc& f = db.file(1);
    // lineCount stops at 10000, and lines keeps one spare slot after them. Each record past the
    // limit is written into that slot, so record 10003 ends up there.
    EXPECT_EQ(f.lineCount, 10000);
    ASSERT_EQ(f.lines.size(), 10001u);
    EXPECT_EQ(f.lines[9999], std::make_pair(10000, 20000));
    EXPECT_EQ(f.lines[10000], std::make_pair(10003, 20006)); // the last one wins
}

// A program with `units` units, each in a file of its own with an include file, and a file
// first named by the code part.
QByteArray manyUnitsText(int units)
{
    // Each unit brings two files, its .pas file and its include file. It declares an exported V at
    // $10 and, inside the include, a private P at $20. Other.pas is named only by the code part.
    QByteArray text = "FILE Demo.pas\nPROGRAM Demo\n";
    for (int k = 1; k <= units; ++k) {
        const QByteArray n = QByteArray::number(k);
        text += "FILE U" + n + ".pas UNIT\nUNIT U" + n + ";\nVAR V" + n + ", BYTE, RAM, $10;2\n"
                "IMPLEMENT U" + n + "\nINCLUDE\nFILE Inc" + n + ".inc\nVAR P" + n + ", BYTE, RAM, $20;1\n"
                "END_INCLUDE\nEND_UNIT\n";
    }
    return text + ".CODESTART\nFILE Other.pas\nLINE 1 0 1\n";
}

TEST(SymbolReader, HundredsOfUnitsAndFilesAreAllKept)
{
    SymbolDatabase db;
    SymbolReadOutcome out = readText(db, manyUnitsText(300));
    for (const SymbolMessage& m : out.messages)
        ADD_FAILURE() << m.text.toStdString();
    // 1 + 2 * 300 + 1 = 602 files. Unit k's file is number 2k, so U300.pas is file 600.
    ASSERT_EQ(db.fileCount(), 602);
    for (int k : {1, 100, 101, 128, 300}) {
        SCOPED_TRACE(k);
        const QString n = QString::number(k);
        const TDict& unit = db.unit(k);
        EXPECT_EQ(unit.unitName, "U" + n);
        EXPECT_EQ(unit.fileName, "U" + n + ".pas");
        ASSERT_TRUE(unit.exports.find("V" + n));
        EXPECT_EQ(unit.exports.find("V" + n)->fileNumber, 2 * k);
        ASSERT_TRUE(unit.dictionary.find("P" + n));
        EXPECT_EQ(db.file(unit.dictionary.find("P" + n)->fileNumber).fileName, "Inc" + n + ".inc");
        // The file of each unit maps back to its unit index, whatever the case of the name.
        EXPECT_EQ(db.unitIndexOfFile("u" + n + ".PAS"), k);
    }
    EXPECT_EQ(db.file(602).fileName, "Other.pas");
    EXPECT_EQ(db.file(602).lineCount, 1);

    // A smaller reading into the same database leaves nothing of the larger one.
    out = readText(db, manyUnitsText(2));
    EXPECT_TRUE(out.messages.isEmpty());
    // Two units give 1 + 2 * 2 + 1 = 6 files. File 7 and unit 3 are empty again, and nothing of
    // the 300 unit reading is left.
    EXPECT_EQ(db.fileCount(), 6);
    EXPECT_EQ(db.unit(2).unitName, "U2");
    EXPECT_TRUE(db.unit(3).isFree());
    EXPECT_FALSE(db.findGlobal("V300"));
    EXPECT_EQ(db.file(6).fileName, "Other.pas");
    EXPECT_TRUE(db.file(7).fileName.isEmpty());
}

TEST(SymbolReader, DeferredDeclarationsResolveInAnyOrder)
{
    // Types used before they are declared, in a unit's private part, plus a declaration whose
    // type never comes.
    SymbolDatabase db;
    // X and Q use T1 before its TYPE line, all in U's private part. Lost names a type that never
    // comes.
    const SymbolReadOutcome out = readText(db,
                                           "FILE Demo.pas\nPROGRAM Demo;\n"
                                           "FILE U.pas UNIT\nUNIT U;\nIMPLEMENT U\n"
                                           "VAR X, T1, RAM, $40; 1\n"
                                           "VAR Q, POINTER, T1, RAM, $50; 3\n"
                                           "TYPE T1, RECORD; 4\nF A, WORD; 5\nEND\n"
                                           "VAR Lost, Nowhere, RAM, $60; 7\n"
                                           "END_UNIT\n.CODESTART\n");
    EXPECT_TRUE(out.messages.isEmpty());
    const NameDictionary& d = db.unit(1).dictionary;
    ASSERT_TRUE(d.find(QStringLiteral("X")));
    EXPECT_EQ(d.find(QStringLiteral("X"))->typeCode, TypeCode::Record);
    // X takes T1's size of 2 from its one Word field, and keeps its own address and file number 2,
    // which is U.pas.
    EXPECT_EQ(d.find(QStringLiteral("X"))->size, 2);
    EXPECT_EQ(d.find(QStringLiteral("X"))->value, 0x40);
    EXPECT_EQ(d.find(QStringLiteral("X"))->fileNumber, 2);
    EXPECT_EQ(d.find(QStringLiteral("Q"))->elementType, TypeCode::Record);
    // Lost stays Named but keeps its RAM storage, and it adds no message.
    EXPECT_EQ(d.find(QStringLiteral("Lost"))->typeCode, TypeCode::Named);
    EXPECT_EQ(d.find(QStringLiteral("Lost"))->storageClass, Storage::GlobalRam);
}

TEST(SymbolReader, ProcessorFamilyFollowsTheProject)
{
    SymbolDatabase db;
    SymbolReadInput in;
    in.mainFile = symbolFixture("no_such_file.pas");
    // This processor name is expected to set the xmega flag.
    in.cpuName = "xmega128A1";
    ReadSymbols(db, in);
    EXPECT_TRUE(db.xmega); // also when no symbol file was found
}

} // namespace
