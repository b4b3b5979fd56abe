#pragma once
// Icons of the tool bar and menus: the desktop's icon theme when it has the icon, else a small
// icon drawn here (a coloured tile with a short label), so every button has a clear picture.
#include <QColor>
#include <QIcon>
#include <QString>

// Chooses a usable icon theme once (the desktop's, else a freedesktop theme found on the system).
void InitIconTheme();
QIcon ToolIcon(const QString& themeName, const QString& label, const QColor& color);
QIcon DrawnIcon(const QString& label, const QColor& color);
