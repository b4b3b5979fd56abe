/*
 * Each helper calls the host's function when it is set and otherwise falls back to the Qt file
 * dialogs or the application beep, so tests can answer the dialogs by filling in the host.
 */
#include "archive/ui/ArchiveHost.h"

#include <QApplication>
#include <QFileDialog>

namespace archive::ui {

QString chooseFolder(const ArchiveHost& host, QWidget* parent, const QString& title, const QString& dir)
{
    if (host.chooseFolder)
        return host.chooseFolder(parent, title, dir);
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

QString chooseSaveFile(const ArchiveHost& host, QWidget* parent, const QString& title, const QString& dir,
                       const QString& name)
{
    if (host.chooseSaveFile)
        return host.chooseSaveFile(parent, title, dir, name);
    // The platform dialog starts at dir + name, so dir needs its trailing separator; only .ppro
    // files are offered.
    return QFileDialog::getSaveFileName(parent, title, dir + name, QStringLiteral("Project files (*.ppro)"));
}

void beep(const ArchiveHost& host)
{
    if (host.beep)
        host.beep();
    else
        QApplication::beep();
}

} // namespace archive::ui
