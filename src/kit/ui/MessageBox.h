#pragma once
// Message boxes placed the way the workspace places them (offset from the owner's top-left corner)
// and with "\r" line breaks of the program's texts turned into real line breaks.
#include <QMessageBox>
#include <QPoint>
#include <QString>

namespace kit {

// "\r\n", "\n\r" and a lone "\r" become one line break each.
QString displayText(const QString& text);

// Offset used by the main window's boxes.
inline QPoint mainBoxOffset() { return {150, 150}; }
// Offset used by most dialogs' boxes.
inline QPoint dialogBoxOffset() { return {80, 50}; }

QMessageBox::StandardButton messageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QPoint offset = mainBoxOffset(), const QString& title = QString());

} // namespace kit
