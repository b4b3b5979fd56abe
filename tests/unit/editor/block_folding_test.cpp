// Block words, nesting carried from line to line, fold levels and the keyword partner.
#include "editor/BlockFolding.h"
#include "editor/TSynPasSyn.h"

#include <gtest/gtest.h>

using namespace editor;

TEST(BlockFoldingTest, BlockWordsAreFoundWithoutRegardToCase)
{
    const struct {
        const char* word;
        BlockWord kind;
    } cases[] = {
        {"begin", BlockWord::Open},     {"BEGIN", BlockWord::Open},   {"Try", BlockWord::Open},
        {"loop", BlockWord::Open},      {"repeat", BlockWord::Open},  {"record", BlockWord::OpenRecord},
        {"Case", BlockWord::Case},      {"end", BlockWord::Close},    {"EndCase", BlockWord::Close},
        {"endtry", BlockWord::Close},   {"endloop", BlockWord::Close}, {"until", BlockWord::Close},
        {"EndAsm", BlockWord::Close},   {"End_Asm", BlockWord::Close},
        // "Asm" opens only as a block, which the scanner decides; these are no block words at all.
        {"Asm", BlockWord::None},       {"beginx", BlockWord::None},  {"en", BlockWord::None},
        {"endif", BlockWord::None},     {"ending", BlockWord::None},  {"", BlockWord::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blockWordOf(QByteArrayView(c.word)), c.kind) << c.word;
}

TEST(BlockFoldingTest, NestingFollowsTheWordsAndACaseInsideARecordOpensNothing)
{
    const struct {
        std::vector<BlockWord> words;
        int depth;
    } cases[] = {
        {{BlockWord::Open, BlockWord::Open, BlockWord::Close}, 1},
        // The variant part of a record ends with the record's one "end".
        {{BlockWord::OpenRecord, BlockWord::Case, BlockWord::Close}, 0},
        // A record inside a variant, then the outer record ends.
        {{BlockWord::OpenRecord, BlockWord::Case, BlockWord::OpenRecord, BlockWord::Close, BlockWord::Close}, 0},
        // A case statement has its own end.
        {{BlockWord::Open, BlockWord::Case, BlockWord::Close, BlockWord::Close}, 0},
        // After a record closed inside a begin block, a case opens again.
        {{BlockWord::Open, BlockWord::OpenRecord, BlockWord::Close, BlockWord::Case}, 2},
        // More closers than openers never go below zero.
        {{BlockWord::Close, BlockWord::Close, BlockWord::Open}, 1},
    };
    for (const auto& c : cases) {
        FoldState f;
        for (BlockWord w : c.words)
            f.apply(w);
        EXPECT_EQ(f.depth, c.depth);
        EXPECT_EQ(f.records, 0) << "no record is open at the end of these";
    }
}

TEST(BlockFoldingTest, LineStateKeepsRangeDepthAndRecordsAndIsTheBareRangeAtTopLevel)
{
    FoldState top;
    EXPECT_EQ(packLineState(rsAnsi, top), int(rsAnsi));

    FoldState deep;
    deep.apply(BlockWord::Open);
    deep.apply(BlockWord::OpenRecord);
    for (int i = 0; i < 20; ++i)
        deep.apply(BlockWord::OpenRecord); // beyond the record bits: depth still counts
    const int state = packLineState(rsBorAsm, deep);
    EXPECT_EQ(rangeOfLineState(state), int(rsBorAsm));
    EXPECT_EQ(foldOfLineState(state), deep);
    EXPECT_EQ(foldOfLineState(state).depth, 22);
    EXPECT_TRUE(foldOfLineState(packLineState(rsUnknown, [] {
        FoldState f;
        f.apply(BlockWord::OpenRecord);
        return f;
    }())).inRecord());

    FoldState capped;
    for (int i = 0; i < FoldState::MaxDepth + 10; ++i)
        capped.open();
    EXPECT_EQ(capped.depth, FoldState::MaxDepth);
    EXPECT_EQ(foldOfLineState(packLineState(rsUnknown, capped)).depth, FoldState::MaxDepth);
}

TEST(BlockFoldingTest, FoldLevelIsTheLowestDepthAndHeadsWhatFollowsDeeper)
{
    constexpr int base = 0x400, header = 0x2000;
    EXPECT_EQ(foldLevel(0, 1), base | header);      // "begin"
    EXPECT_EQ(foldLevel(1, 1), base + 1);           // a statement inside
    EXPECT_EQ(foldLevel(0, 0), base);               // "end;"
    EXPECT_EQ(foldLevel(1, 2), (base + 1) | header); // "end else begin" one level in
    EXPECT_EQ(foldLevel(2, 1), base + 2);           // a comment closed and nothing after it
}

TEST(BlockFoldingTest, CommentRangesAreThoseInsideParenthesisAndBraceComments)
{
    for (int r : {int(rsAnsi), int(rsAnsiAsm), int(rsBor), int(rsBorAsm)})
        EXPECT_TRUE(isCommentRange(r)) << r;
    for (int r : {int(rsAsm), int(rsAsmLine), int(rsUnknown), 0})
        EXPECT_FALSE(isCommentRange(r)) << r;
}

TEST(BlockFoldingTest, PartnerOfABlockWord)
{
    using W = BlockWord;
    const std::vector<W> words = {
        W::Open,       // 0 begin
        W::OpenRecord, // 1 record
        W::Case,       // 2 case (variant part: no partner)
        W::Close,      // 3 end of the record
        W::Case,       // 4 case statement
        W::Close,      // 5 its end
        W::Open,       // 6 repeat
        W::Close,      // 7 until
        W::Close,      // 8 end of begin
        W::Close,      // 9 a closer without opener
        W::Open,       // 10 an opener without closer
    };
    const struct {
        int index;
        int partner;
    } cases[] = {{0, 8}, {8, 0}, {1, 3}, {3, 1}, {2, -1}, {4, 5}, {5, 4}, {6, 7}, {7, 6}, {9, -1}, {10, -1},
                 {-1, -1}, {11, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(blockPartner(words, c.index), c.partner) << c.index;
    EXPECT_EQ(blockPartner({W::None}, 0), -1);
}
