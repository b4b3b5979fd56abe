#include "kit/ui/MessageBox.h"
#include "shell/SingleInstance.h"
#include "shell/ui/TIdeMainForm.h"
#include "shell/ui/TQuarnApplication.h"
#include "shell/ui/ToolIcons.h"

#include <QScreen>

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
    InitIconTheme();

    TIdeMainForm w;
    // Without a window manager "maximised" is only a wish: fill the screen ourselves.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    w.LoadSettings(app.arguments().mid(1));
    return app.exec();
}
