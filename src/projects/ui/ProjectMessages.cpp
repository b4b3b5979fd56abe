#include "projects/ui/ProjectMessages.h"

#include <QApplication>

namespace projects::ui {
namespace {
bool g_beeps = true;

int show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& message,
         QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, boxText(message), buttons, parent);
    // Dialog boxes sit 80 pixels right of and 50 below the dialog's corner.
    if (parent)
        box.move(parent->mapToGlobal(QPoint(80, 50)));
    return box.exec();
}
} // namespace

QString boxText(const QString& message)
{
    QString t = message;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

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
