/*
 * Checks SymbolValueText row by row, with each row setting a symbol's type code, raw value and
 * optional name list. Each row gives the exact text expected, covering hex, characters, floats,
 * fixed point, sets and enum names.
 */
#include "symbols/SymbolValueText.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolValueText, FollowsTheTypeCode)
{
    // Entry 0 holds the type name and value v sits at entry v+1, so Red, Green, Blue and Nine are
    // the values 0, 1, 3 and 9.
    tNameList colors;
    colors.set(0, "TColor");
    colors.set(1, "Red");
    colors.set(2, "Green");
    colors.set(4, "Blue"); // value 3; value 2 has no name
    colors.set(10, "Nine");

    // Set rows read bits as values: 0b1011 sets bits 0, 1 and 3, which gives Red, Green and Blue.
    // Fix64 rows hold the whole part in the high 32 bits and the fraction in the low 32, so
    // 0x80000000 adds one half.
    const struct {
        quint8 type;
        qint64 value;
        const char* expected;
        const tNameList* names;
    } cases[] = {
        {TypeCode::Byte, 0x0A, "$0A", nullptr},
        {TypeCode::Byte, 0x1FF, "$FF", nullptr},
        {TypeCode::Char, 65, "A", nullptr},
        {TypeCode::Char, 10, "#10", nullptr},
        {TypeCode::Char, 128, "#128", nullptr},
        {TypeCode::Boolean, 0, "false", nullptr},
        {TypeCode::Bit16, 4, "true", nullptr},
        {TypeCode::Integer, 0xFFFF, "-1", nullptr},
        {TypeCode::Word, 0x12, "$0012", nullptr},
        {TypeCode::Pointer, 0, "NIL", nullptr},
        {TypeCode::PointerTarget, 0x100, "$0100", nullptr},
        {TypeCode::LongInt, -5, "-5", nullptr},
        {TypeCode::LongWord, 0xABC, "$00000ABC", nullptr},
        {TypeCode::SysTimer32, -1, "4294967295", nullptr},
        {TypeCode::Float, 0x3FC00000, "1.5", nullptr},
        {TypeCode::Float, 0x3DCCCCCD, "0.1", nullptr},
        {TypeCode::Fix64, (qint64(3) << 32) | 0x80000000u, "3.5", nullptr},
        {TypeCode::Fix64, -((qint64(1) << 32) | 0x40000000u), "-1.25", nullptr},
        {TypeCode::Fix64, qint64(7) << 32, "7.0", nullptr},
        {TypeCode::Fix64, 1, "0.0", nullptr},           // 2^-32 is below the ninth decimal
        {TypeCode::Fix64, 0x20000000, "0.125", nullptr},
        {TypeCode::String, 99, "", nullptr},
        {TypeCode::BitSet8, 0b1011, "[Red, Green, Blue]", &colors},
        {TypeCode::BitSet16, 0, "[]", &colors},
        {TypeCode::Enum, 3, "Blue", &colors},
        {TypeCode::Enum, 2, "[...]", &colors},
        {TypeCode::Enum, 0x109, "Nine", &colors},  // the low byte names the value
        {TypeCode::Enum, 1, "", nullptr},
        {TypeCode::Int8, 0xF0, "-16", nullptr},
        {TypeCode::SysTimer, 300, "300", nullptr},
        {TypeCode::Sema, 3, "3", nullptr},
        {TypeCode::Pipe, 12, "12", nullptr},
        {TypeCode::Double, 1, "...", nullptr},
        {TypeCode::Record, 1, "...", nullptr},
    };
    // A fresh tSymbDef per row, with only the type code, value and enumeration set.
    for (const auto& c : cases) {
        tSymbDef s;
        s.typeCode = c.type;
        s.value = c.value;
        s.enumeration = c.names;
        EXPECT_EQ(SymbolValueText(s), QString::fromLatin1(c.expected))
            << "type " << int(c.type) << " value " << c.value;
    }
}

} // namespace
