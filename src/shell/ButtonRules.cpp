#include "shell/ButtonRules.h"

bool IsPascalExt(const QString& upperExt)
{
    return upperExt == QLatin1String(".PAS") || upperExt == QLatin1String(".PPAS")
        || upperExt == QLatin1String(".INC");
}

ButtonOutput ComputeButtonStates(const ButtonInput& in)
{
    ButtonOutput out;
    auto& e = out.enabled;
    const bool ed = in.haveEditor;
    auto tool = [&](const char* key) { return ed && in.configuredTools.contains(QLatin1String(key)); };

    e[QStringLiteral("SaveBtn")] = in.pageCount > 0;
    for (const char* name : {"FindItem", "Replace", "Gotoline1", "FindBtn", "ReplaceBtn", "InsertFile1"})
        e[QLatin1String(name)] = ed;
    e[QStringLiteral("Findnext1")] = ed && in.findHasText;
    e[QStringLiteral("UndoBtn")] = ed && in.canUndo;
    e[QStringLiteral("CutBtn")] = ed && in.hasSelection;
    e[QStringLiteral("SaveBlock")] = ed && in.hasSelection;
    if (!ed)
        e[QStringLiteral("SaveBlockItem")] = false;

    e[QStringLiteral("MakeBtn")] = tool("Make");
    e[QStringLiteral("OptimizeBtn")] = tool("MakeOpt");
    e[QStringLiteral("CompBtn")] = tool("Compiler");
    e[QStringLiteral("SyntaxBtn")] = tool("Compiler");
    e[QStringLiteral("GoBtn")] = tool("PostProc");
    e[QStringLiteral("SimBtn")] = tool("Simulator");
    e[QStringLiteral("DebugBtn")] = tool("Debugger");
    e[QStringLiteral("AsmBtn")] = tool("Assembler");
    e[QStringLiteral("RomSimBtn")] = tool("RomSim");
    e[QStringLiteral("OptBtn")] = tool("Optimiser");
    e[QStringLiteral("OptFBtn")] = tool("DisAsm");
    // Without a compiler none of the build steps can run.
    if (!in.configuredTools.contains(QStringLiteral("Compiler")))
        for (const char* name : {"MakeBtn", "OptimizeBtn", "CompBtn", "SyntaxBtn", "GoBtn", "SimBtn",
                                 "DebugBtn", "AsmBtn", "RomSimBtn", "OptBtn", "OptFBtn"})
            e[QLatin1String(name)] = false;

    e[QStringLiteral("FormatBtn")] = ed && IsPascalExt(in.currentExt);
    out.selVertDown = ed && in.columnSelection;
    return out;
}

StatusTexts ComputeStatusTexts(const EditorStatus* s)
{
    StatusTexts t;
    if (!s)
        return t;
    t.panel2 = QStringLiteral("%1:%2").arg(s->caretLine).arg(s->caretColumn);
    t.panel3 = s->modified ? QStringLiteral("Modified") : QString();
    t.panel4 = QStringLiteral("Lines: %1").arg(s->lineCount);
    t.panel5 = QStringLiteral("Top: %1").arg(s->firstVisibleLine);
    t.panel6 = IsPascalExt(s->currentExt) ? QStringLiteral("Bytes: %1").arg(s->charCount)
                                          : QStringLiteral("Bytes: ---");
    t.panel7 = s->overwrite ? QStringLiteral("Overwrite") : QStringLiteral("Insert");
    t.errorCount = QStringLiteral("Errors: %1").arg(s->errorCount);
    return t;
}
