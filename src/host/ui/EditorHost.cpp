#include "host/ui/EditorHost.h"

#include <Qsci/qsciscintilla.h>

namespace host {

// A null editor gives an empty name instead of a property read.
QString EditorHost::EditorFileName(const QsciScintilla* editor)
{
    return editor ? editor->property("FileName").toString() : QString();
}

} // namespace host
