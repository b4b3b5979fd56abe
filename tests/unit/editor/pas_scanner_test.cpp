/*
 * Tests the Pascal scanner line by line against a small language file written in SetUp. scanLine
 * gives each line's tokens as kind[text], and SetRange and GetRange set and read the range carried
 * between lines. Further tests cover token attributes and the options that change them, line and
 * word marking, and scanning with no dictionary. SetLine must come first on each line, and the
 * first token is then current without a call to Next.
 */
#include "editor/TSynPasSyn.h"
#include "language/TDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* kindName(int kind)
{
    static const char* names[] = {"asm", "cmt", "id", "key", "eol", "num", "sp", "str", "sym", "mark", "oth"};
    return names[kind];
}

// Tokens of one line as "kind[text] kind[text] ...".
std::string scanLine(TSynPasSyn& syn, const QByteArray& line, int index)
{
    std::string out;
    // SetLine takes the line's index as well as its text; Next moves on until GetEol, and the
    // marking test compares that index with the marked line.
    for (syn.SetLine(line, index); !syn.GetEol(); syn.Next()) {
        if (!out.empty())
            out += ' ';
        out += kindName(syn.GetTokenKind());
        out += '[' + syn.GetToken().toByteArray().toStdString() + ']';
    }
    return out;
}

class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = m_dir.filePath("PASCAL.PAS.lng");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Seven words in the "word | number" form with CR LF ends; only these are reserved, so
        // words such as "ldi" or "nop" scan as identifiers outside an assembler block.
        f.write("Asm | 41943040\r\nbegin | 41943040\r\nByte | 16777344\r\nend | 41943040\r\n"
                "End_Asm | 41943040\r\nEndAsm | 41943040\r\nvar | 41943040\r\n");
        f.close();
        m_dict.LoadLanguage(path);
        m_syn.SetDictionary(&m_dict);
    }

    QTemporaryDir m_dir;
    TDictionary m_dict;
    TSynPasSyn m_syn;
};

// startRange is set before the first line, the lines are scanned in order with indexes from 0, and
// endRange is the range left after the last line.
struct LineCase {
    int startRange;
    std::vector<std::pair<const char*, const char*>> lines; // source line, expected tokens
    int endRange;
};

} // namespace

TEST_F(ScannerTest, GoldenLines)
{
    // Each case sets its own start range, so no case depends on the one before it. A case starting
    // in 5 resumes the state that "{ brace" ends in, and the assembler cases starting in 6, 3 and
    // 2 pick up where the previous line ended. "2.5e-3" shows that an exponent sign is not taken
    // into the number.
    const LineCase cases[] = {
        {9, {{"a := $1F + %1010 + #13;",
              "id[a] sp[ ] sym[:=] sp[ ] num[$1F] sp[ ] sym[+] sp[ ] num[%1010] sp[ ] sym[+] sp[ ] str[#13] sym[;]"}}, 9},
        {9, {{"1..10", "num[1] sym[..] num[10]"}}, 9},
        {9, {{"x:=1.5e10;", "id[x] sym[:=] num[1.5e10] sym[;]"}}, 9},
        {9, {{"2.5e-3", "num[2.5e] sym[-] num[3]"}}, 9},
        {9, {{"s:='it''s';", "id[s] sym[:=] str['it''s'] sym[;]"}}, 9},
        // "#" takes decimal digits only: a "$" after it starts a number token of its own.
        {9, {{"#13#$0d#$0a", "str[#13] str[#] num[$0d] str[#] num[$0a]"}}, 9},
        {9, {{"'a'#13'b'", "str['a'] str[#13] str['b']"}}, 9},
        {9, {{"'open", "str['open]"}, {"x", "id[x]"}}, 9},
        {9, {{"(* open", "cmt[(* open]"}}, 1},
        {9, {{"(*", "cmt[(*]"}, {"still *) x", "cmt[still *)] sp[ ] id[x]"}}, 9},
        {9, {{"(*)", "cmt[(*)]"}}, 1},
        {9, {{"{ brace", "cmt[{ brace]"}}, 5},
        {5, {{"} y", "cmt[}] sp[ ] id[y]"}}, 9},
        {9, {{"{$I file.inc} begin", "cmt[{$I file.inc}] sp[ ] key[begin]"}}, 9},
        {9, {{"//c (* x", "cmt[//c (* x]"}}, 9},
        {9, {{"(.a.) <> <= >= @@ @ ^", "sym[(.] id[a] sym[.)] sp[ ] sym[<>] sp[ ] sym[<=] sp[ ] sym[>=] sp[ ] sym[@@] sp[ ] sym[@] sp[ ] sym[^]"}}, 9},
        {9, {{"a;b", "id[a] sym[;] id[b]"}}, 9},
        // Assembler block: reserved words and numbers become assembler, comments return to it.
        {9, {{"asm", "key[asm]"},
             {"  ldi r16,$1F ; load", "sp[  ] asm[ldi] sp[ ] asm[r16] asm[,] asm[$1F] sp[ ] cmt[; load]"},
             {" { c } (* d *) begin", "sp[ ] cmt[{ c }] sp[ ] cmt[(* d *)] sp[ ] asm[begin]"},
             {"{ open", "cmt[{ open]"}},
         6},
        {6, {{"close } nop", "cmt[close }] sp[ ] asm[nop]"}}, 3},
        {3, {{"(* x", "cmt[(* x]"}}, 2},
        {2, {{"*)'s'", "cmt[*)] asm['s']"}}, 3},
        {3, {{"EndAsm;", "key[EndAsm] sym[;]"}}, 9},
        {3, {{"  End_Asm", "sp[  ] key[End_Asm]"}, {"x", "id[x]"}}, 9},
        // "Asm:" lines keep normal kinds; ";" ends them, otherwise the state carries on.
        {9, {{"Asm: ldi r16, 1; done", "key[Asm] sym[:] sp[ ] id[ldi] sp[ ] id[r16] sym[,] sp[ ] num[1] cmt[; done]"}}, 9},
        {9, {{"asm: nop", "key[asm] sym[:] sp[ ] id[nop]"}, {"x", "id[x]"}}, 4},
        {9, {{"asm :", "key[asm] sp[ ] asm[:]"}}, 3},
        {9, {{"|| printer command", "key[|| printer command]"}}, 9},
        {9, {{"a | b || c", "id[a] sp[ ] sym[|] sp[ ] id[b] sp[ ] key[|| c]"}}, 9},
        {9, {{"Byte$Lo x$y%z#1", "key[Byte$Lo] sp[ ] id[x$y%z#1]"}}, 9},
        {9, {{"\xC4x\x7F", "oth[\xC4] id[x] oth[\x7F]"}}, 9},
        {9, {{"\tx", "sp[\t] id[x]"}}, 9},
    };
    for (const LineCase& c : cases) {
        // Replaces whatever range the previous case left.
        m_syn.SetRange(c.startRange);
        int index = 0;
        for (const auto& [source, expected] : c.lines)
            EXPECT_EQ(scanLine(m_syn, QByteArray(source), index++), expected) << "line: " << source;
        // The range is checked after the last line, because it is the one the next line would
        // start from.
        EXPECT_EQ(m_syn.GetRange(), c.endRange) << "after: " << c.lines.back().first;
    }
}

TEST_F(ScannerTest, ReservedWordsTakeTheirLookAndBarLinesAreGreen)
{
    // No Next call is needed, since after SetLine the attribute is that of the first token.
    m_syn.SetLine("Byte", 0);
    const TSynHighlighterAttributes* a = m_syn.GetTokenAttribute();
    // Compared by address: a reserved word returns the scanner's own KeyAttri object, not a copy.
    EXPECT_EQ(a, &m_syn.KeyAttri);
    EXPECT_EQ(a->Foreground, 0x80);
    EXPECT_TRUE(a->Italic);
    EXPECT_FALSE(a->Bold);

    m_syn.SetLine("|| print", 1);
    a = m_syn.GetTokenAttribute();
    EXPECT_EQ(a->Foreground, TSynPasSyn::BarLineColor);
    EXPECT_TRUE(a->Bold && a->Italic);

    m_syn.SetLine("'s'", 2);
    EXPECT_EQ(m_syn.GetTokenAttribute(), &m_syn.StringAttri);
    m_syn.SetLine("", 3);
    EXPECT_TRUE(m_syn.GetEol());
    // An empty line is at its end at once and has no token, so it has no attribute at all.
    EXPECT_EQ(m_syn.GetTokenAttribute(), nullptr);

    // By the checks below, the four values are the comment colour, whether comments are italic,
    // the string colour and the number colour.
    m_syn.ApplyOptions({0x123456, false, 0x00AA00, 0x0000BB});
    EXPECT_EQ(m_syn.CommentAttri.Foreground, 0x123456);
    EXPECT_FALSE(m_syn.CommentAttri.Italic);
    EXPECT_EQ(m_syn.StringAttri.Foreground, 0x00AA00);
    EXPECT_EQ(m_syn.NumberAttri.Foreground, 0x0000BB);
}

TEST_F(ScannerTest, MarkWholeLineAndWord)
{
    EXPECT_EQ(m_syn.MarkedLine(), 0);
    EXPECT_EQ(m_syn.MarkWord("", 2, -1), 0);
    EXPECT_EQ(m_syn.MarkedLine(), 2);
    // Resetting first gives range 9, which is what the check after this scan expects.
    m_syn.ResetRange();
    // Whole-line mode on line index 1: identifiers and reserved words are marked, "asm" switches
    // no range there; other lines are untouched.
    EXPECT_EQ(scanLine(m_syn, "asm x := 1", 1), "mark[asm] sp[ ] mark[x] sp[ ] sym[:=] sp[ ] num[1]");
    EXPECT_EQ(m_syn.GetRange(), 9);
    m_syn.SetLine("x", 1);
    EXPECT_EQ(m_syn.GetTokenAttribute()->Foreground, TSynPasSyn::MarkLineColor);
    EXPECT_TRUE(m_syn.GetTokenAttribute()->Underline);
    EXPECT_EQ(scanLine(m_syn, "begin x", 0), "key[begin] sp[ ] id[x]");

    // Searching for "X" marks the lowercase x tokens on the scanned line, so the match ignores
    // case.
    EXPECT_EQ(m_syn.MarkWord("X", 3, 0), 2);
    EXPECT_EQ(scanLine(m_syn, "x y x$1", 2), "mark[x] sp[ ] id[y] sp[ ] mark[x$1]");
    m_syn.SetLine("x", 2);
    EXPECT_EQ(m_syn.GetTokenAttribute()->Foreground, TSynPasSyn::MarkWordColor);

    EXPECT_EQ(m_syn.MarkWord("", 0, 0), 3);
    EXPECT_EQ(m_syn.MarkedLine(), 0);
    EXPECT_EQ(scanLine(m_syn, "x", 2), "id[x]");
}

TEST(TSynPasSyn, WithoutDictionaryEveryWordIsAnIdentifier)
{
    // There is no SetDictionary call, so nothing is reserved: begin and asm scan as identifiers,
    // asm opens no assembler range, and the range stays 9.
    TSynPasSyn syn;
    EXPECT_EQ(scanLine(syn, "begin asm", 0), "id[begin] sp[ ] id[asm]");
    EXPECT_EQ(syn.GetRange(), 9);
    // IsIdentChar is static; the checks show that "$" and some bytes above 127 count as identifier
    // characters, while other bytes above 127 and "&" do not.
    EXPECT_TRUE(TSynPasSyn::IsIdentChar('$'));
    EXPECT_TRUE(TSynPasSyn::IsIdentChar(0xC4));
    EXPECT_FALSE(TSynPasSyn::IsIdentChar(0xD7));
    EXPECT_FALSE(TSynPasSyn::IsIdentChar('&'));
}
