#include "kit/ui/MessageBox.h"
#include "shell/SingleInstance.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TQuarnApplication.h"
#include "shell/ui/ToolIcons.h"

int main(int argc, char* argv[])
{
    TQuarnApplication app(argc, argv);
    TSingleInstance guard;
    if (!guard.TryAcquire()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("QUARN"), QStringLiteral("QUARN already running!"),
                        QMessageBox::Abort);
        box.exec();
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("QUARN"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nordax QUARN"));
    InitIconTheme();

    TIdeMainForm w;
    w.showMaximized();
    w.LoadSettings(app.arguments().mid(1));
    return app.exec();
}
