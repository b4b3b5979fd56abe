/*
 * Tests the declaration and hover texts built from symbol records, and JumpHistory.
 * DeclarationText turns one tSymbDef into a line, chosen by kind, type code and storage. ClockText
 * formats a frequency. FindHoverSymbol looks a word up in a SymbolDatabase, first in the file's
 * own unit and then in all exports. JumpHistory keeps a limited stack of positions, newest first.
 */
#include "symbols/DeclarationText.h"
#include "symbols/JumpHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(DeclarationText, ByKindAndTypeCode)
{
    // Index 0 holds the type name and the later indexes hold the members in order, so an Enum
    // value of 1 reads "Green".
    tNameList colors;
    colors.set(0, "TColor");
    colors.set(1, "Red");
    colors.set(2, "Green");
    const struct {
        quint8 kind;
        quint8 type;
        quint8 storage;
        qint64 value;
        qint64 size;
        // Constants show hex and then decimal, and the number of hex digits follows the size: $0A
        // for Byte, $00001234 [4660] for LongWord. A String's size includes one extra byte, so 21
        // shows as String[20]. Procedure, Double and File give no text.
        const char* expected;
    } cases[] = {
        {SymKind::Variable, TypeCode::Byte, Storage::GlobalRam, 0x60, 1, "Var X Byte [addr: $0060]"},
        {SymKind::Constant, TypeCode::Byte, 0, 10, 1, "Const X : Byte = $0A [10]"},
        {SymKind::Variable, TypeCode::Word, Storage::Eeprom, 0x10, 2, "EEpVar X Word [addr: $0010]"},
        {SymKind::Variable, TypeCode::String, Storage::GlobalRam, 0x100, 21, "Var X String[20] [addr: $0100]"},
        {SymKind::Constant, TypeCode::String, 0, 0, 6, "Const X : String[5]"},
        {SymKind::Constant, TypeCode::Char, 0, 65, 1, "Const X : Char = \"A\""},
        {SymKind::Constant, TypeCode::Boolean, 0, 1, 1, "Const X : Boolean = true"},
        {SymKind::Constant, TypeCode::Integer, 0, -3, 2, "Const X : Integer = -3 [-3]"},
        {SymKind::Constant, TypeCode::LongWord, 0, 0x1234, 4, "Const X : LongWord = $00001234 [4660]"},
        {SymKind::Constant, TypeCode::Float, 0, 0x3FC00000, 4, "Const X : Float = 1.5"},
        {SymKind::Constant, TypeCode::Enum, 0, 1, 1, "Const X : Enum = Green"},
        {SymKind::Type, TypeCode::Record, 0, 0, 5, "Type X : Record [bytes: 5]"},
        {SymKind::Variable, TypeCode::Record, Storage::GlobalRam, 0x200, 5, "Var X Record [addr: $0200  bytes: 5]"},
        {SymKind::Variable, TypeCode::Bit8, Storage::GlobalRam, 0x3B2, 1, "Var X Bit8 [addr: $.03B2]"},
        {SymKind::Procedure, TypeCode::Procedure, 0, 0, 0, ""},
        {SymKind::Variable, TypeCode::Double, Storage::GlobalRam, 0x60, 8, ""},
        {SymKind::Variable, TypeCode::File, Storage::GlobalRam, 0x60, 8, ""},
    };
    for (const auto& c : cases) {
        tSymbDef s;
        s.name = QStringLiteral("X");
        s.kind = c.kind;
        s.typeCode = c.type;
        s.storageClass = c.storage;
        s.value = c.value;
        s.size = c.size;
        // All cases share the same list, but only the Enum case reads it.
        s.enumeration = &colors;
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(DeclarationText(s), expected) << "kind " << int(c.kind) << " type " << int(c.type);
    }
}

TEST(DeclarationText, ArrayAndPointerNameTheirElementTypes)
{
    tSymbDef element;
    element.typeCode = TypeCode::Word;
    tArrDef arr;
    // texts[0] is the index range printed right after "Array".
    arr.texts[0] = QStringLiteral("[0..9]");
    arr.totalSize = 20;
    arr.element = &element;
    tSymbDef a;
    a.name = QStringLiteral("A");
    a.kind = SymKind::Variable;
    a.typeCode = TypeCode::Array;
    a.value = 0x80;
    a.array = &arr;
    // An array names its element's type and shows totalSize as its byte count.
    EXPECT_EQ(DeclarationText(a), QStringLiteral("Var A Array[0..9] of Word [addr: $0080  bytes : 20]"));
    tSymbDef p;
    p.name = QStringLiteral("P");
    p.kind = SymKind::Constant;
    p.typeCode = TypeCode::Pointer;
    p.elementType = TypeCode::Byte;
    p.value = 0x100;
    // A pointer constant names elementType and puts "^" after the address.
    EXPECT_EQ(DeclarationText(p), QStringLiteral("Const P : Pointer to Byte = $0100^"));
}

TEST(DeclarationText, ClockFigures)
{
    // From 1,000,000 Hz upward the value is shown in MHz with three decimals, so 14745600 →
    // 14.746MHz. Below that it is shown in kHz, so 32768 → 32.768kHz and 0 → 0.000kHz.
    EXPECT_EQ(ClockText(14745600), QStringLiteral("14.746MHz"));
    EXPECT_EQ(ClockText(32768), QStringLiteral("32.768kHz"));
    EXPECT_EQ(ClockText(1000000), QStringLiteral("1.000MHz"));
    EXPECT_EQ(ClockText(0), QStringLiteral("0.000kHz"));
}

TEST(DeclarationText, HoverLooksInTheUnitThenInAllExports)
{
    SymbolDatabase db;
    quint8 kind = 1;
    qint32 unitIndex = 2;
    ASSERT_EQ(db.RegisterFile(QStringLiteral("Leds.pas"), kind, unitIndex), 1);
    db.unit(2).fileName = QStringLiteral("Leds.pas");
    // Unit 2 gets the file's own dictionary, and unit 3 holds "Far" only among its exports.
    db.unit(3).fileName = QStringLiteral("Other.pas");
    tSymbDef* own = db.newSymbol();
    own->name = QStringLiteral("State");
    db.unit(2).dictionary.add(own->name, own);
    tSymbDef* foreign = db.newSymbol();
    foreign->name = QStringLiteral("Far");
    db.unit(3).exports.add(foreign->name, foreign);

    // The file is matched by name alone, ignoring the folder and case, and the word ignores case.
    // A symbol from the own unit has fromExports false.
    HoverMatch m = FindHoverSymbol(db, QStringLiteral("/x/LEDS.PAS"), QStringLiteral("state"));
    EXPECT_EQ(m.symbol, own);
    EXPECT_FALSE(m.fromExports);
    m = FindHoverSymbol(db, QStringLiteral("/x/Leds.pas"), QStringLiteral("Far"));
    EXPECT_EQ(m.symbol, foreign);
    EXPECT_TRUE(m.fromExports);
    // A file of no unit: found, but nothing to show.
    m = FindHoverSymbol(db, QStringLiteral("Inc.inc"), QStringLiteral("Far"));
    EXPECT_TRUE(m.found);
    EXPECT_EQ(m.symbol, nullptr);
    EXPECT_FALSE(FindHoverSymbol(db, QStringLiteral("Leds.pas"), QStringLiteral("Nothing")).found);
    EXPECT_EQ(EnumHintText(QStringLiteral("Red"), 0), QStringLiteral("type enum : Red = 0"));
}

TEST(JumpHistory, NewestFirstAndEachPositionOnce)
{
    JumpHistory h;
    for (int k = 1; k <= 3; ++k)
        h.StoreJmpRec({QStringLiteral("f%1.pas").arg(k), k, 10 * k});
    for (int k = 3; k >= 1; --k) {
        const auto rec = h.Back();
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->fileName, QStringLiteral("f%1.pas").arg(k));
        EXPECT_EQ(rec->line, 10 * k);
    }
    EXPECT_FALSE(h.Back()); // the fourth one has nothing: the caller beeps
    // Each Back removes the record it returns, so nothing is left.
    EXPECT_EQ(h.count(), 0);
}

TEST(JumpHistory, FullHistoryDropsTheOldest)
{
    JumpHistory h;
    // 40 stores go past kMaxHeld, so only the newest kMaxHeld records remain, with lines from 40
    // down to 40-kMaxHeld+1.
    for (int k = 1; k <= 40; ++k)
        h.StoreJmpRec({QStringLiteral("f%1").arg(k), 0, k});
    EXPECT_EQ(h.count(), JumpHistory::kMaxHeld);
    QList<int> lines;
    while (auto rec = h.Back())
        lines << rec->line;
    ASSERT_EQ(lines.size(), JumpHistory::kMaxHeld);
    EXPECT_EQ(lines.first(), 40);
    EXPECT_EQ(lines.last(), 40 - JumpHistory::kMaxHeld + 1);
}

} // namespace
