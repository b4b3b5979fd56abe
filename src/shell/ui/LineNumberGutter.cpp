#include "shell/ui/LineNumberGutter.h"

#include <Qsci/qsciscintilla.h>

LineNumberGutter::LineNumberGutter(QsciScintilla* editor) : QObject(editor), m_editor(editor)
{
    connect(editor, &QsciScintilla::linesChanged, this, &LineNumberGutter::fit);
}

void LineNumberGutter::Show(QsciScintilla* editor, bool on)
{
    auto* gutter = editor->findChild<LineNumberGutter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!gutter)
        gutter = new LineNumberGutter(editor);
    gutter->m_on = on;
    gutter->fit();
}

void LineNumberGutter::fit()
{
    if (!m_on) {
        m_editor->setMarginWidth(0, 0);
        return;
    }
    m_editor->setMarginType(0, QsciScintilla::NumberMargin);
    // Room for at least three digits, so the gutter does not jump while a small file grows.
    const int digits = qMax(3, int(QString::number(qMax(1, m_editor->lines())).size()));
    m_editor->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}
