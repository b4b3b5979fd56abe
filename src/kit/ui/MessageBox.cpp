/*
 * Normalises line breaks in texts and shows modal message boxes placed at an offset from their
 * owner's top-left corner.
 */
#include "kit/ui/MessageBox.h"

#include <QApplication>
#include <QRegularExpression>

namespace kit {

QString displayText(const QString& text)
{
    // The two-character pairs come before the lone "\r", so "\r\n" becomes one break rather than
    // two; a lone "\n" is left as it is.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\r"));
    QString t = text;
    return t.replace(breaks, QStringLiteral("\n"));
}

QMessageBox::StandardButton messageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                       QMessageBox::StandardButtons buttons, QPoint offset, const QString& title)
{
    QMessageBox box(icon, title.isEmpty() ? QStringLiteral("Nordax QUARN") : title, displayText(text),
                    buttons, owner);
    if (owner) {
        box.adjustSize();
        box.move(owner->mapToGlobal(QPoint(0, 0)) + offset);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace kit
