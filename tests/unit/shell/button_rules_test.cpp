/*
 * Checks the rules for which toolbar and menu controls are enabled and what the status bar panels
 * show. ComputeButtonStates turns a ButtonInput into a map of enabled flags keyed by control name.
 * The input describes open pages, whether an editor exists, the current file extension, the
 * configured tools and the editor's state. ComputeStatusTexts turns an editor status, or null,
 * into panel texts. editorOpen builds the common starting input: one page, an editor, the given
 * extension and every tool configured.
 */
#include "shell/ButtonRules.h"

#include <gtest/gtest.h>

namespace {

// The eleven build buttons, which all depend on the compiler being configured.
const QStringList kBuildButtons = {"MakeBtn", "OptimizeBtn", "CompBtn", "SyntaxBtn", "GoBtn", "SimBtn",
                                   "DebugBtn", "AsmBtn", "RomSimBtn", "OptBtn", "OptFBtn"};
const QSet<QString> kAllTools = {"Compiler", "Make", "MakeOpt", "PostProc", "Simulator", "Debugger",
                                 "Assembler", "RomSim", "Optimiser", "DisAsm"};

// The extension defaults to ".PAS", which is a Pascal file, so the build and format rules apply.
ButtonInput editorOpen(const QString& ext = ".PAS")
{
    ButtonInput in;
    in.pageCount = 1;
    in.haveEditor = true;
    in.currentExt = ext;
    in.configuredTools = kAllTools;
    return in;
}

// Each build button is enabled with its tool, disabled without it, and disabled when there is no
// editor.
TEST(ButtonRulesTest, EachBuildButtonFollowsItsTool)
{
    struct Case {
        const char* button;
        const char* tool;
    };
    const Case cases[] = {{"MakeBtn", "Make"},         {"OptimizeBtn", "MakeOpt"}, {"CompBtn", "Compiler"},
                          {"SyntaxBtn", "Compiler"},   {"GoBtn", "PostProc"},      {"SimBtn", "Simulator"},
                          {"DebugBtn", "Debugger"},    {"AsmBtn", "Assembler"},    {"RomSimBtn", "RomSim"},
                          {"OptBtn", "Optimiser"},     {"OptFBtn", "DisAsm"}};
    for (const Case& c : cases) {
        ButtonInput in = editorOpen();
        EXPECT_TRUE(ComputeButtonStates(in).enabled.value(c.button)) << c.button;
        // Removing the compiler disables every build button, so it cannot show that one button
        // follows it alone. That case is tested below instead.
        if (QString(c.tool) != "Compiler") {
            in.configuredTools.remove(c.tool);
            EXPECT_FALSE(ComputeButtonStates(in).enabled.value(c.button)) << c.button << " without " << c.tool;
        }
        in = editorOpen();
        in.haveEditor = false;
        EXPECT_FALSE(ComputeButtonStates(in).enabled.value(c.button)) << c.button << " without editor";
    }
}

TEST(ButtonRulesTest, MissingCompilerDisablesAllElevenBuildButtons)
{
    ButtonInput in = editorOpen();
    in.configuredTools.remove("Compiler");
    const ButtonOutput out = ComputeButtonStates(in);
    for (const QString& name : kBuildButtons) {
        // contains is checked first because value() returns false for a missing key, which would
        // let an absent entry pass as disabled.
        ASSERT_TRUE(out.enabled.contains(name)) << qPrintable(name);
        EXPECT_FALSE(out.enabled.value(name)) << qPrintable(name);
    }
}

TEST(ButtonRulesTest, EditorDependentControls)
{
    ButtonInput none;
    ButtonOutput out = ComputeButtonStates(none);
    // The default of true makes a missing key fail, so each control must be present in the map and
    // disabled when nothing is open.
    for (const char* name : {"SaveBtn", "FindItem", "Replace", "Gotoline1", "FindBtn", "ReplaceBtn", "Findnext1",
                             "UndoBtn", "InsertFile1", "CutBtn", "SaveBlock", "SaveBlockItem", "FormatBtn"})
        EXPECT_FALSE(out.enabled.value(name, true)) << name;

    ButtonInput in = editorOpen();
    out = ComputeButtonStates(in);
    EXPECT_TRUE(out.enabled.value("SaveBtn"));
    EXPECT_TRUE(out.enabled.value("FindBtn"));
    EXPECT_FALSE(out.enabled.value("Findnext1")); // no search text yet
    EXPECT_FALSE(out.enabled.value("UndoBtn"));
    EXPECT_FALSE(out.enabled.value("CutBtn"));
    // With an editor open, SaveBlockItem is left out of the map, while with nothing open it is
    // present and false.
    EXPECT_FALSE(out.enabled.contains("SaveBlockItem")); // left as the File menu sets it

    // The chained assignment turns on search text, undo and selection at once, which enables the
    // controls that depend on them.
    in.findHasText = in.canUndo = in.hasSelection = true;
    out = ComputeButtonStates(in);
    EXPECT_TRUE(out.enabled.value("Findnext1"));
    EXPECT_TRUE(out.enabled.value("UndoBtn"));
    EXPECT_TRUE(out.enabled.value("CutBtn"));
    EXPECT_TRUE(out.enabled.value("SaveBlock"));

    // A page without an editor control still allows saving.
    ButtonInput pageOnly;
    // A page counts for saving even when haveEditor is false.
    pageOnly.pageCount = 1;
    EXPECT_TRUE(ComputeButtonStates(pageOnly).enabled.value("SaveBtn"));
}

TEST(ButtonRulesTest, BeautifierAndByteCountOnlyForPascalFiles)
{
    struct Case {
        const char* ext;
        bool pascal;
    };
    // Only .PAS, .PPAS and .INC count as Pascal here. For those, the formatter button is enabled
    // and the byte count is shown. Other extensions, including an empty one, show "---".
    for (const Case& c : {Case{".PAS", true}, Case{".PPAS", true}, Case{".INC", true}, Case{".TXT", false},
                          Case{"", false}, Case{".PPRO", false}}) {
        EXPECT_EQ(ComputeButtonStates(editorOpen(c.ext)).enabled.value("FormatBtn"), c.pascal) << c.ext;
        EditorStatus s;
        s.currentExt = c.ext;
        s.charCount = 42;
        EXPECT_EQ(ComputeStatusTexts(&s).panel6, c.pascal ? QString("Bytes: 42") : QString("Bytes: ---")) << c.ext;
    }
}

// selVertDown is a separate field, not a map entry, and simply mirrors columnSelection.
TEST(ButtonRulesTest, SelectionModeButtonsFollowTheEditor)
{
    ButtonInput in = editorOpen();
    EXPECT_FALSE(ComputeButtonStates(in).selVertDown);
    in.columnSelection = true;
    EXPECT_TRUE(ComputeButtonStates(in).selVertDown);
}

TEST(StatusTextsTest, PanelsWithAndWithoutEditor)
{
    // Without an editor, panels 2, 4, 6 and 7 are cleared, and errorCount is returned empty.
    const StatusTexts empty = ComputeStatusTexts(nullptr);
    EXPECT_TRUE(empty.panel2.isEmpty() && empty.panel4.isEmpty() && empty.panel6.isEmpty() && empty.panel7.isEmpty());
    EXPECT_TRUE(empty.errorCount.isEmpty()); // unchanged

    EditorStatus s;
    s.caretLine = 12;
    s.caretColumn = 5;
    s.modified = true;
    s.lineCount = 300;
    s.firstVisibleLine = 7;
    s.overwrite = true;
    s.errorCount = 3;
    s.currentExt = ".INC";
    s.charCount = 1000;
    const StatusTexts t = ComputeStatusTexts(&s);
    // The caret position is shown as line:column. panel3 is empty unless the text is modified, and
    // panel7 switches between Overwrite and Insert.
    EXPECT_EQ(t.panel2, QString("12:5"));
    EXPECT_EQ(t.panel3, QString("Modified"));
    EXPECT_EQ(t.panel4, QString("Lines: 300"));
    EXPECT_EQ(t.panel5, QString("Top: 7"));
    EXPECT_EQ(t.panel6, QString("Bytes: 1000"));
    EXPECT_EQ(t.panel7, QString("Overwrite"));
    EXPECT_EQ(t.errorCount, QString("Errors: 3"));
    s.modified = s.overwrite = false;
    EXPECT_EQ(ComputeStatusTexts(&s).panel3, QString());
    EXPECT_EQ(ComputeStatusTexts(&s).panel7, QString("Insert"));
}

} // namespace
