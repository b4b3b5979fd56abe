/*
 * Turns a ButtonInput snapshot into enabled flags, keyed by command object name, and an
 * EditorStatus into status bar texts. Editing commands follow haveEditor. Build tools need an
 * editor and their key in configuredTools. A missing "Compiler" key then forces every build button
 * off, overriding the earlier entries.
 */
#include "shell/ButtonRules.h"

#include "commands/CommandIds.h"

bool IsPascalExt(const QString& upperExt)
{
    // The comparison is exact, so the caller must pass the extension upper-cased with its dot;
    // ".pas" gives false.
    return upperExt == QLatin1String(".PAS") || upperExt == QLatin1String(".PPAS")
        || upperExt == QLatin1String(".INC");
}

ButtonOutput ComputeButtonStates(const ButtonInput& in)
{
    ButtonOutput out;
    auto& e = out.enabled;
    const bool ed = in.haveEditor;
    // A tool button is on only with an editor and a non-empty command line for that key.
    auto tool = [&](const char* key) { return ed && in.configuredTools.contains(QLatin1String(key)); };

    // Save depends on the page count alone, not on whether an editor exists.
    e[QLatin1String(commands::SaveBtn)] = in.pageCount > 0;
    for (const char* name : {commands::FindItem, commands::Replace, commands::Gotoline1, commands::FindBtn,
                             commands::ReplaceBtn, commands::InsertFile1})
        e[QLatin1String(name)] = ed;
    e[QLatin1String(commands::Findnext1)] = ed && in.findHasText;
    e[QLatin1String(commands::UndoBtn)] = ed && in.canUndo;
    e[QLatin1String(commands::CutBtn)] = ed && in.hasSelection;
    e[QLatin1String(commands::SaveBlock)] = ed && in.hasSelection;
    // This item is only ever set to false. With an editor it is absent from the map and so left as
    // it is.
    if (!ed)
        e[QLatin1String(commands::SaveBlockItem)] = false;

    e[QLatin1String(commands::MakeBtn)] = tool("Make");
    e[QLatin1String(commands::OptimizeBtn)] = tool("MakeOpt");
    e[QLatin1String(commands::CompBtn)] = tool("Compiler");
    e[QLatin1String(commands::SyntaxBtn)] = tool("Compiler");
    e[QLatin1String(commands::GoBtn)] = tool("PostProc");
    e[QLatin1String(commands::SimBtn)] = tool("Simulator");
    e[QLatin1String(commands::DebugBtn)] = tool("Debugger");
    e[QLatin1String(commands::AsmBtn)] = tool("Assembler");
    e[QLatin1String(commands::RomSimBtn)] = tool("RomSim");
    e[QLatin1String(commands::OptBtn)] = tool("Optimiser");
    e[QLatin1String(commands::OptFBtn)] = tool("DisAsm");
    // Without a compiler none of the build steps can run.
    if (!in.configuredTools.contains(QStringLiteral("Compiler")))
        for (const char* name : {commands::MakeBtn, commands::OptimizeBtn, commands::CompBtn, commands::SyntaxBtn, commands::GoBtn, commands::SimBtn,
                                 commands::DebugBtn, commands::AsmBtn, commands::RomSimBtn, commands::OptBtn, commands::OptFBtn})
            e[QLatin1String(name)] = false;

    // The formatter button is offered only for Pascal sources.
    e[QLatin1String(commands::FormatBtn)] = ed && IsPascalExt(in.currentExt);
    out.selVertDown = ed && in.columnSelection;
    return out;
}

StatusTexts ComputeStatusTexts(const EditorStatus* s)
{
    StatusTexts t;
    // Null gives all-empty texts, and an empty errorCount means the error panel is left as it is.
    if (!s)
        return t;
    t.panel2 = QStringLiteral("%1:%2").arg(s->caretLine).arg(s->caretColumn);
    t.panel3 = s->modified ? QStringLiteral("Modified") : QString();
    t.panel4 = QStringLiteral("Lines: %1").arg(s->lineCount);
    t.panel5 = QStringLiteral("Top: %1").arg(s->firstVisibleLine);
    // The byte count is shown only for Pascal sources; other files get "---".
    t.panel6 = IsPascalExt(s->currentExt) ? QStringLiteral("Bytes: %1").arg(s->charCount)
                                          : QStringLiteral("Bytes: ---");
    t.panel7 = s->overwrite ? QStringLiteral("Overwrite") : QStringLiteral("Insert");
    t.errorCount = QStringLiteral("Errors: %1").arg(s->errorCount);
    return t;
}
