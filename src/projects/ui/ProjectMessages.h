#pragma once
// Message boxes of the project dialogs. Texts use "\r" as line break (as stored in the logic layer);
// they are shown with real line breaks.
#include <QMessageBox>
#include <QString>

namespace projects::ui {

QString boxText(const QString& message);
void errorBox(QWidget* parent, const QString& message, QMessageBox::StandardButton button = QMessageBox::Abort);
void warningBox(QWidget* parent, const QString& message);
void infoBox(QWidget* parent, const QString& message);
// Yes/No confirmation; true for Yes.
bool confirm(QWidget* parent, const QString& message);

// Beeps that sound only while message beeps are on (the IDE option); the shell sets the switch.
void setMessageBeeps(bool on);
void beep();

} // namespace projects::ui
