#pragma once
// The program's own mark (desktop/quarn.svg, also installed for the desktop entry).
#include <QIcon>

QIcon ProgramIcon();
