/*
 * Shows the project dialogs' message boxes through kit::messageBox, each with a fixed title for
 * its kind and the shared dialog offset. Asks for existing files with a QFileDialog unless a test
 * chooser has been installed, and sounds beeps only while one global switch is on.
 */
#include "projects/ui/ProjectMessages.h"

#include "kit/ui/MessageBox.h"

#include <QApplication>
#include <QFileDialog>

namespace projects::ui {
namespace {
// Beeps stay on until setMessageBeeps(false).
bool g_beeps = true;
// While this is set, chooseFiles shows no dialog at all.
std::function<QStringList(const FileRequest&)> g_chooser;

int show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& message,
         QMessageBox::StandardButtons buttons)
{
    // Returns the button that was pressed, which confirm compares against Yes.
    return kit::messageBox(parent, icon, message, buttons, kit::dialogBoxOffset(), title);
}
} // namespace

void errorBox(QWidget* parent, const QString& message, QMessageBox::StandardButton button)
{
    show(parent, QMessageBox::Critical, QStringLiteral("Error"), message, button);
}

void warningBox(QWidget* parent, const QString& message)
{
    show(parent, QMessageBox::Warning, QStringLiteral("Warning"), message, QMessageBox::Ok);
}

void infoBox(QWidget* parent, const QString& message)
{
    show(parent, QMessageBox::Information, QStringLiteral("Information"), message, QMessageBox::Ok);
}

bool confirm(QWidget* parent, const QString& message)
{
    // Any answer other than Yes gives false.
    return show(parent, QMessageBox::Question, QStringLiteral("Confirm"), message, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void setMessageBeeps(bool on) { g_beeps = on; }

void beep()
{
    if (g_beeps)
        QApplication::beep();
}

} // namespace projects::ui

namespace projects::ui {

QStringList chooseFiles(QWidget* parent, const FileRequest& request)
{
    if (g_chooser)
        return g_chooser(request);
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    // An out-of-range filterIndex leaves the dialog's own first filter; with three filters, index
    // 2 picks the third.
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters[request.filterIndex]);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancelled dialog gives an empty list, and callers then add nothing.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void setFileChooserForTesting(std::function<QStringList(const FileRequest&)> chooser) { g_chooser = std::move(chooser); }

} // namespace projects::ui
