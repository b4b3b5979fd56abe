#include "shell/ui/TIdeMainForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TIdeMainForm w;
    w.showMaximized();
    return app.exec();
}
