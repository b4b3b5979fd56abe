// The replace confirmation: buttons and answers by mode, the question and the box's place.
#include "search/ReplacePrompt.h"

#include <gtest/gtest.h>

using namespace search;

// Maps each mode and button to an action and a next mode. In Single mode, No cancels the whole
// run. In the multi-match modes No only skips one match. Closing the box counts as cancel
// everywhere. YesToAll is the only answer that changes the mode without cancelling, and it moves
// AcrossFiles to AcrossFilesYesToAll.
TEST(ReplacePrompt, AnswersByMode)
{
    using M = PromptMode;
    using B = PromptButton;
    using A = ReplaceAction;
    struct Case {
        M mode;
        B answer;
        A action;
        M after;
    } cases[] = {
        {M::Single, B::Yes, A::Replace, M::Single},
        {M::Single, B::No, A::Cancel, M::Cancelled},
        {M::Single, B::Closed, A::Cancel, M::Cancelled},
        {M::OneFile, B::No, A::Skip, M::OneFile},
        {M::OneFile, B::All, A::ReplaceAll, M::OneFile},
        {M::OneFile, B::Cancel, A::Cancel, M::Cancelled},
        {M::AcrossFiles, B::No, A::Skip, M::AcrossFiles},
        {M::AcrossFiles, B::All, A::ReplaceAll, M::AcrossFiles},
        {M::AcrossFiles, B::YesToAll, A::ReplaceAll, M::AcrossFilesYesToAll},
        {M::AcrossFiles, B::Closed, A::Cancel, M::Cancelled},
    };
    // The mode and button are streamed as integers so that a failing row can be identified.
    for (const Case& c : cases) {
        const PromptOutcome o = AnswerPrompt(c.mode, c.answer);
        EXPECT_EQ(o.action, c.action) << int(c.mode) << "/" << int(c.answer);
        EXPECT_EQ(o.mode, c.after) << int(c.mode) << "/" << int(c.answer);
    }
    // The button set grows with the mode. Single has only Yes and No, OneFile adds Cancel and All,
    // and AcrossFiles adds YesToAll at the end.
    EXPECT_EQ(PromptButtons(M::Single), (QList<B>{B::Yes, B::No}));
    EXPECT_EQ(PromptButtons(M::OneFile), (QList<B>{B::Yes, B::No, B::Cancel, B::All}));
    EXPECT_EQ(PromptButtons(M::AcrossFiles), (QList<B>{B::Yes, B::No, B::Cancel, B::All, B::YesToAll}));
}

TEST(ReplacePrompt, QuestionAndPlaceNearTheCaret)
{
    // The question puts each item on its own line, indented by two spaces, with CR LF breaks.
    EXPECT_EQ(PromptQuestion(QStringLiteral("Led"), QStringLiteral("Lamp")),
              QStringLiteral("Replace item\r\n  Led\r\nby item\r\n  Lamp"));
    // With a line height of 16 in an 800 by 600 editor, the box sits 26 below the caret y, so 50
    // gives 76. A caret at y 450 would put the box at 476, leaving 124 below, so it moves to 290,
    // 160 above. At 434 the box starts at 460, leaving exactly 140, and stays below.
    const QSize editor(800, 600);
    struct Case {
        QPoint caret;
        QPoint box;
    } cases[] = {
        {{100, 50}, {100, 76}},   // below the caret line
        {{700, 50}, {520, 76}},   // near the right edge: 180 to the left
        {{100, 450}, {100, 290}}, // too little room below: above the caret
        {{100, 434}, {100, 460}}, // exactly 140 left below
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromptBoxPlace(c.caret, 16, editor), c.box) << c.caret.x() << "," << c.caret.y();
}
