/*
 * Tests how symbols from the sample fixture become tree nodes: the text each tree shows for a
 * symbol, the children built below it (record members, array dimensions, pointer targets, pipe
 * elements), the group a symbol falls in for each tree, and where a jump from it leads. Each
 * fixture test reads the sample once in SetUp, wraps a global with makeSymbolNode, and hands the
 * node to childNodes or nodeText. insertDroppedName is tested on its own with plain strings and no
 * database.
 */
#include "symbol_test_support.h"
#include "symbols/SymbolNodes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class SymbolNodes : public ::testing::Test {
protected:
    // Any message from reading the sample fails the set-up, so the tests below may rely on a
    // complete database.
    void SetUp() override { ASSERT_TRUE(readFixture(db, "sample").messages.isEmpty()); }
    tNodeData node(const char* name) const
    {
        const tSymbDef* s = db.findGlobal(QString::fromLatin1(name));
        EXPECT_TRUE(s) << name;
        // A missing symbol is reported but still yields an empty node, so the test goes on and
        // fails on its own checks.
        return s ? makeSymbolNode(*s) : tNodeData();
    }
    SymbolDatabase db;
};

TEST_F(SymbolNodes, RecordMembersRunThroughTheAddresses)
{
    const std::vector<tNodeData> members = childNodes(node("Rec"));
    ASSERT_EQ(members.size(), 3u);
    // The members follow one another from the record's address by their sizes: the first takes one
    // byte at 0x100, the Word B takes 0x101 and 0x102, and C starts at 0x103.
    const qint64 expected[] = {0x100, 0x101, 0x103};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(members[k].symbol->value, expected[k]);
        EXPECT_EQ(members[k].symbol->storageClass, Storage::GlobalRam); // the record's
        EXPECT_EQ(members[k].symbol->kind, SymKind::Variable);
    }
    EXPECT_EQ(nodeText(members[1], TreeKind::Project), "B Word");
    // The array member shows its dimensions below it.
    ASSERT_TRUE(hasChildren(members[2]));
    // The first child of an array member is its dimension line, with the member's name, bounds and
    // element type.
    EXPECT_EQ(nodeText(childNodes(members[2])[0], TreeKind::Project), "C[0..9] of Byte");
}

TEST_F(SymbolNodes, ColumnsByType)
{
    const struct {
        const char* symbol;
        TreeKind tree;
        const char* text;
        const char* firstChild; // "" when there is none
    } cases[] = {
        {"Grid", TreeKind::Project, "Grid Array Byte", "Grid[0..9, 0..4] of Byte"},
        {"Unused", TreeKind::Project, "Procedure Unused <REMOVED>", ""},
        {"Main1", TreeKind::Project, "Function Main1", ""},
        {"Counter", TreeKind::Project, "Counter Word in Unit1", ""},
        {"Counter", TreeKind::Unit, "Counter Word", ""},
        {"Answer", TreeKind::Project, "Answer Byte $2A", ""},
        {"Limit", TreeKind::Project, "Limit Word ROM", ""},
        {"TSet", TreeKind::Project, "TSet BitSet8 TColor in Unit1", " "}, // storage child, empty

        {"P", TreeKind::Project, "P Pointer Record", " Record PTR2"},
        {"SYSBYTEPTR", TreeKind::System, "SYSBYTEPTR Pointer Byte", " Byte ..."},
        {"TColor", TreeKind::Project, "TColor Enum in Unit1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const tNodeData n = node(c.symbol);
        EXPECT_EQ(nodeText(n, c.tree), QString::fromLatin1(c.text));
        const std::vector<tNodeData> children = childNodes(n);
        // The first child is checked only when one is expected. A " " in the table is the text of
        // an empty storage child, which is not the same as having no child.
        if (*c.firstChild) {
            ASSERT_FALSE(children.empty());
            EXPECT_EQ(nodeText(children[0], c.tree), QString::fromLatin1(c.firstChild));
        } else {
            EXPECT_TRUE(children.empty());
        }
    }
    // Only the removed routine is painted in maroon.
    EXPECT_TRUE(paintsInMaroon(node("Unused")));
    EXPECT_FALSE(paintsInMaroon(node("Main1")));
}

TEST_F(SymbolNodes, PointerTargetLinksBackAndPipeElementsFollowTheDepth)
{
    const tNodeData p = node("P");
    const tNodeData target = childNodes(p)[0];
    // The pointer's child is a PointerTarget whose link leads back to the pointer symbol itself.
    EXPECT_EQ(target.symbol->typeCode, TypeCode::PointerTarget);
    EXPECT_EQ(target.symbol->link, p.symbol);

    SymbolDatabase pipes;
    readText(pipes, "FILE Demo.pas\nPROGRAM Demo;\nVAR Q, PIPE, RAM, $0100; 1\nWORD 3\n"
                    "VAR Many, PIPE, RAM, $0; 2\nBYTE $7FFFFFFF\n.CODESTART\n");
    const tNodeData q = makeSymbolNode(*pipes.findGlobal("Q"));
    EXPECT_EQ(nodeText(q, TreeKind::Project), "Q Pipe Word 0");
    const std::vector<tNodeData> elements = childNodes(q);
    ASSERT_EQ(elements.size(), 3u);
    // The third element lies at the pipe's address plus 5 plus two words: 0x100 + 5 + 2 * 2 =
    // 0x109, and it is named after the element type.
    EXPECT_EQ(elements[2].symbol->value, 0x100 + 5 + 2 * 2);
    EXPECT_EQ(elements[2].name, "Word");
    // Many declares a depth near the largest qint32, and its children are expected to stop at
    // 1024.
    EXPECT_LE(childNodes(makeSymbolNode(*pipes.findGlobal("Many"))).size(), 1024u);
}

TEST_F(SymbolNodes, GroupsPerTree)
{
    EXPECT_EQ(groupCaptions(TreeKind::Unit)[1], "types     export");
    EXPECT_EQ(groupCaptions(TreeKind::Local).size(), 3);
    const struct {
        const char* symbol;
        TreeKind tree;
        int group;
    } cases[] = {
        {"Answer", TreeKind::Project, 0}, {"TColor", TreeKind::Project, 1},
        {"Rec", TreeKind::Project, 2},    {"Main1", TreeKind::Project, 3},
        {"Counter", TreeKind::Unit, 2},   {"ExtProc", TreeKind::Unit, 3},
        {"TColor", TreeKind::Unit, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupIndexFor(*db.findGlobal(c.symbol), c.tree), c.group) << c.symbol;
    tSymbDef local;
    local.kind = SymKind::LocalVariable;
    // A local variable has no group in the Project tree and a Process none in the System tree, so
    // both give -1.
    EXPECT_EQ(groupIndexFor(local, TreeKind::Project), -1);
    tSymbDef process;
    process.kind = SymKind::Process;
    EXPECT_EQ(groupIndexFor(process, TreeKind::System), -1);
    EXPECT_EQ(groupIndexFor(process, TreeKind::Unit), 7); // private part: plain group

    // The Unit tree of Unit1: private symbols, then the exported ones.
    std::vector<QString> names;
    // The list holds the private names first, then the exported ones, each in the order the reader
    // kept in the unit's names and exportNames.
    for (const tSymbDef* s : unitTreeSymbols(db, 1))
        names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<QString>{"Hidden", "Helper", "TColor", "TSet", "TRec", "Counter",
                                           "ExtProc"}));
    // Unit index 0, which is the program, and a negative index both give an empty list.
    EXPECT_TRUE(unitTreeSymbols(db, 0).empty());
    EXPECT_TRUE(unitTreeSymbols(db, -1).empty());
}

TEST_F(SymbolNodes, JumpTargets)
{
    const tSymbDef& counter = *db.findGlobal("Counter");
    const SymbolJump jump = jumpTargetFor(counter, TreeKind::Project, db);
    EXPECT_EQ(QDir::cleanPath(jump.file), QDir::cleanPath(symbolFixture("Unit1.pas")));
    EXPECT_EQ(jump.line, 10);
    // System symbols open the declaration window instead.
    EXPECT_TRUE(jumpTargetFor(*db.findGlobal("SYSTRUE"), TreeKind::System, db).file.isEmpty());
}

TEST(SymbolDrop, PadsShortLinesWithBlanks)
{
    const struct {
        const char* line;
        int x;
        const char* expected;
        int inserted;
    } cases[] = {
        {"abc", 2, "aNAMEbc", 4},
        {"abc", 4, "abcNAME", 4},
        {"ab", 6, "ab   NAME", 7},
        {"", 1, "NAME", 4},
    };
    for (const auto& c : cases) {
        // Column x counts from 1. x = 2 inserts before the second character, x one past the end
        // appends, and a column beyond the end pads with blanks. inserted counts the padding plus
        // the name, so "ab" at 6 gives three blanks and 3 + 4 = 7.
        const DropInsertion d = insertDroppedName(c.line, c.x, "NAME");
        EXPECT_EQ(d.line, c.expected);
        EXPECT_EQ(d.inserted, c.inserted);
    }
}

} // namespace
