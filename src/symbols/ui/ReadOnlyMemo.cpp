/*
 * Creates the memo as a child of the given window and puts it alone in a new margin-free vertical
 * layout on that window, which then owns it; the caller gets the memo to fill.
 */
#include "symbols/ui/ReadOnlyMemo.h"

#include <QVBoxLayout>

QPlainTextEdit* makeReadOnlyMemo(QWidget* window, int pixelSize)
{
    auto* memo = new QPlainTextEdit(window);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    memo->setFont(font);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    return memo;
}
