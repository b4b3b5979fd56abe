#include "shell/ui/TIdeMainForm.h"

TIdeMainForm::TIdeMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Nordax QUARN []"));
    resize(1214, 757);
}
