#include "symbols/SymbolTokens.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolTokens, ReadersSkipAndStopAtTheirOwnSeparators)
{
    // Each reader in turn over one line: the separators decide where tokens start and end.
    struct Case {
        const char* line;
        const char* expected; // tokens joined by "|"
        QByteArrayView (*read)(LineCursor&);
        int count;
    };
    auto name = [](LineCursor& c) { return c.name(); };
    auto typeWord = [](LineCursor& c) { return c.typeWord(); };
    auto word = [](LineCursor& c) { return c.word(); };
    auto nextWord = [](LineCursor& c) { return c.nextWord(); };
    auto value = [](LineCursor& c) { return c.valueToken(); };
    const Case cases[] = {
        {"VAR   Counter, WORD", "Counter", name, 1},
        {"VAR Counter=5", "Counter", name, 1},
        {"VAR", "", name, 1},
        {", ,WORD;X", "WORD|", typeWord, 2},  // type word does not pass over ";"
        {";= ,RAM,=$10", "RAM|$10", word, 2},
        {"  UNIT,X", "UNIT|", nextWord, 2},   // next word skips blanks only
        {"=| $1F|7;8", "$1F|7|", value, 3},   // value stops at ";" and does not pass it
    };
    for (const Case& c : cases) {
        LineCursor cur{QByteArrayView(c.line)};
        QByteArray got;
        for (int k = 0; k < c.count; ++k) {
            if (k)
                got += '|';
            got += c.read(cur).toByteArray();
        }
        EXPECT_EQ(got, QByteArray(c.expected)) << c.line;
    }
}

TEST(SymbolTokens, ValueConversion)
{
    const struct {
        const char* text;
        qint64 expected;
    } cases[] = {
        {"$", -1},
        {"$1F", 31},
        {"$ff", 255},
        {"42", 42},
        {"-7", -7},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"12zz", 0},
        {"", 0},
        {"99999999999999999999", 0}, // does not fit: 0, not a wrapped number
        {"$12345678901234567", 0},
        {"BYTE 7", 7},              // type words before a value are passed over
        {"LONGWORD $10", 16},
        {"WORD64", 0},
        {"BOOLEAN 1", 0},           // not one of the passed-over words
    };
    for (const auto& c : cases) {
        LineCursor cur{QByteArrayView(c.text)};
        EXPECT_EQ(cur.value(), c.expected) << c.text;
    }
}

TEST(SymbolTokens, CodePartFields)
{
    const QByteArrayView line("LINE  12 $0034 345;x");
    EXPECT_EQ(codeField(line, 1), QByteArrayView("LINE"));
    EXPECT_EQ(codeFieldValue(line, 2), 12);
    EXPECT_EQ(codeFieldValue(line, 3), 0x34);
    EXPECT_EQ(codeFieldValue(line, 4), 345);
    EXPECT_EQ(codeFieldValue(line, 5), 0);
    EXPECT_EQ(codeFieldValue("FUNC F 9999999999", 3), 0); // beyond 32 bits
    EXPECT_EQ(codeFieldValue("FUNC F $FFFFFFFF", 3), -1);
}

} // namespace
