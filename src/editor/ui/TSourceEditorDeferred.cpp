#include "editor/ui/TSourceEditor.h"

#include <QShowEvent>

void TSourceEditor::materialize()
{
    if (!m_deferredLoad)
        return;
    // Taken first: the load may show the page, which asks again.
    std::function<bool(TSourceEditor*)> load = std::move(m_deferredLoad);
    m_deferredLoad = nullptr;
    if (!load(this) && !m_deferredLoad)
        m_deferredLoad = std::move(load);
}

void TSourceEditor::showEvent(QShowEvent* e)
{
    materialize();
    QsciScintilla::showEvent(e);
}
