/*
 * Returns the colours the editor shows: an unchanged copy of the stored options, or, with
 * DarkScheme set, each listed foreground and background colour passed through the dark mapping.
 */
#include "shell/EditorLook.h"

#include "editor/ColorScheme.h"

EditorOptions EditorLook(const EditorOptions& e)
{
    EditorOptions look = e;
    if (!e.DarkScheme)
        return look;
    // A colour field left out of both lists keeps its stored value even in the dark scheme.
    for (auto text : {&EditorOptions::TextColor, &EditorOptions::HighLightCol, &EditorOptions::ErrorColor,
                      &EditorOptions::CmtColor, &EditorOptions::StringColor, &EditorOptions::NumberColor,
                      &EditorOptions::WrProtColor})
        look.*text = editor::darkForeground(e.*text);
    for (auto back : {&EditorOptions::TextBack, &EditorOptions::HighLightBack, &EditorOptions::ErrLineColor,
                      &EditorOptions::ReadOnlyColor, &EditorOptions::RightEdgeColor})
        look.*back = editor::darkBackground(e.*back);
    return look;
}
