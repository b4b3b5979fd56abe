/*
 * Tests the print highlighter over TSynPasSyn with the bundled Pascal dictionary. lineStartStates
 * scans the lines in order and records the scanner state at the start of each one. lineTokens then
 * rescans a single line from such a state into styled tokens, whose start is a character column.
 */
#include "editor/TSynPasSyn.h"
#include "language/TDictionary.h"
#include "print/PasPrintHighlighter.h"
#include "print/PrintLayout.h"
#include "print/THeaderFooter.h"

#include <gtest/gtest.h>

using namespace print;

class PasPrintHighlighterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bundled language file: "begin" and "end" are bold reserved words there.
        m_dict.LoadLanguage(QStringLiteral(QUARN_DATA_DIR "/PASCAL.PAS.lng"));
        ASSERT_GT(m_dict.Count(), 2);
        m_syn.SetDictionary(&m_dict);
    }
    TDictionary m_dict;
    TSynPasSyn m_syn;
    PasPrintHighlighter m_h {&m_syn};
};

TEST_F(PasPrintHighlighterTest, StatesCarryCommentsAcrossLinesSoAnyLineScansAlone)
{
    const QStringList lines {"begin (* open", "still comment *) end", "x := 1;"};
    const QList<int> states = lineStartStates(m_h, lines);
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0], 9);
    EXPECT_EQ(states[1], 1); // inside "(*"
    EXPECT_EQ(states[2], 9);

    // Line 1 scanned on its own from its stored state: the comment, then the reserved word.
    const QList<StyledToken> tokens = lineTokens(m_h, states[1], lines[1], 1);
    ASSERT_GE(tokens.size(), 3);
    EXPECT_EQ(tokens[0].text, QStringLiteral("still comment *)"));
    EXPECT_EQ(tokens[0].style.style & PrintFont::Italic, PrintFont::Italic);
    EXPECT_EQ(tokens.last().text, QStringLiteral("end"));
    // "end" begins at character 17, after "still comment *) ".
    EXPECT_EQ(tokens.last().start, 17);
    EXPECT_TRUE(tokens.last().style.style & PrintFont::Bold);
}

TEST_F(PasPrintHighlighterTest, TokensKeepCharacterColumnsOutsideAscii)
{
    const QString line = QStringLiteral("s := 'Grüße'; end");
    const QList<StyledToken> tokens = lineTokens(m_h, 9, line, 0);
    QString joined;
    for (const StyledToken& t : tokens) {
        // Each token's start and length select its own text, and the tokens together rebuild the
        // line, even though "ü" and "ß" come before later tokens.
        EXPECT_EQ(line.mid(t.start, t.text.size()), t.text);
        joined += t.text;
    }
    EXPECT_EQ(joined, line);
}
