#include "serial/ui/TSerialTextView.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>

namespace serial {

TSerialTextView::TSerialTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("SerialText"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The lines kept and the line still coming.
    setMaximumBlockCount(ReceivedText::DefaultMaxLines + 1);
}

bool TSerialTextView::atEnd() const
{
    const QScrollBar* bar = verticalScrollBar();
    return bar->value() >= bar->maximum();
}

QString TSerialTextView::linesText(const ReceivedText& text, int from) const
{
    QString out;
    for (int i = from; i < text.lineCount(); ++i) {
        out += FormatLine(text.line(i), m_options);
        out += u'\n';
    }
    if (!text.partial().bytes.isEmpty())
        out += FormatLine(text.partial(), m_options);
    return out;
}

void TSerialTextView::rebuild(const ReceivedText& text)
{
    setPlainText(linesText(text, 0));
    m_shown = text.completedTotal();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TSerialTextView::catchUp(const ReceivedText& text)
{
    const quint64 fresh = text.completedTotal() - m_shown;
    if (text.completedTotal() < m_shown || fresh > quint64(text.lineCount())) {
        // More arrived than is kept: what is shown is all gone anyway.
        const bool wasAtEnd = atEnd();
        rebuild(text);
        if (!wasAtEnd)
            verticalScrollBar()->setValue(0);
        return;
    }
    // The last block holds the line that was still coming; it is written again with the new lines.
    const bool wasAtEnd = atEnd();
    showAtEnd(linesText(text, text.lineCount() - int(fresh)), wasAtEnd);
    m_shown = text.completedTotal();
}

void TSerialTextView::showAtEnd(const QString& text, bool wasAtEnd)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
    if (wasAtEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace serial
