#pragma once
// Message boxes of the project dialogs. Texts use "\r" as line break (as stored in the logic layer);
// they are shown with real line breaks.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

namespace projects::ui {

void errorBox(QWidget* parent, const QString& message, QMessageBox::StandardButton button = QMessageBox::Abort);
void warningBox(QWidget* parent, const QString& message);
void infoBox(QWidget* parent, const QString& message);
// Yes/No confirmation; true for Yes.
bool confirm(QWidget* parent, const QString& message);

// Asking for existing files to open.
struct FileRequest {
    QString title;
    QString folder;
    QStringList filters;   // "Pascal Units (*.pas *.pcu)", ...
    int filterIndex = 0;   // the filter selected at first
    QString fileName;      // the name field at first ("*.pas;*.pcu")
    bool multiple = false;
};
QStringList chooseFiles(QWidget* parent, const FileRequest& request);
// Tests answer the request instead of a file dialog.
void setFileChooserForTesting(std::function<QStringList(const FileRequest&)> chooser);

// Beeps that sound only while message beeps are on (the IDE option); the shell sets the switch.
void setMessageBeeps(bool on);
void beep();

} // namespace projects::ui
