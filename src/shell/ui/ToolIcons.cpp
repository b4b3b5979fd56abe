/*
 * Supplies tool bar and menu icons. ToolIcon first has InitIconTheme pick an icon theme, then
 * returns the named theme icon when the theme has it. Otherwise DrawnIcon paints a rounded tile
 * with a colour gradient and the label in bold white, at five sizes.
 */
#include "shell/ui/ToolIcons.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void InitIconTheme()
{
    // The static flag makes the theme search run once per process, however often ToolIcon is
    // called.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString current = QIcon::themeName();
    // A desktop theme other than the bare hicolor fallback is kept as it is.
    if (!current.isEmpty() && current != QLatin1String("hicolor"))
        return;
    // The first listed theme found under any search path wins, so the list order sets the
    // preference.
    for (const char* theme : {"Adwaita", "breeze", "oxygen", "Tango", "gnome"}) {
        for (const QString& base : QIcon::themeSearchPaths()) {
            if (QDir(base + QLatin1Char('/') + QLatin1String(theme)).exists()) {
                QIcon::setThemeName(QLatin1String(theme));
                return;
            }
        }
    }
}

QIcon DrawnIcon(const QString& label, const QColor& color)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal m = size * 0.06;
        path.addRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size * 0.18, size * 0.18);
        QLinearGradient g(0, 0, 0, size);
        g.setColorAt(0, color.lighter(135));
        g.setColorAt(1, color.darker(115));
        p.fillPath(path, g);
        p.setPen(QPen(color.darker(150), qMax(1.0, size / 24.0)));
        p.drawPath(path);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The text shrinks with label length: at 24 px, one letter is 14 px, two are 11 px and
        // three or more are 8 px; the result is never below 6 px.
        f.setPixelSize(qMax(6, int(size * (label.size() <= 1 ? 0.62 : label.size() == 2 ? 0.46 : 0.34))));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, label);
        // The painter must be ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon ToolIcon(const QString& themeName, const QString& label, const QColor& color)
{
    InitIconTheme();
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return DrawnIcon(label, color);
}
