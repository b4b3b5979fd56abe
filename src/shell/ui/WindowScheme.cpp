#include "shell/ui/WindowScheme.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace shell {
namespace {

QPalette darkPalette()
{
    const QColor window(0x2B, 0x2B, 0x2B);
    const QColor base(0x1E, 0x1E, 0x1E);
    const QColor text(0xE0, 0xE0, 0xE0);
    const QColor dimmed(0x80, 0x80, 0x80);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dimmed);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF, 0x60, 0x60));
    p.setColor(QPalette::Light, QColor(0x4A, 0x4A, 0x4A));
    p.setColor(QPalette::Midlight, QColor(0x3E, 0x3E, 0x3E));
    p.setColor(QPalette::Mid, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    p.setColor(QPalette::Shadow, QColor(0x0A, 0x0A, 0x0A));
    p.setColor(QPalette::Highlight, QColor(0x2F, 0x5F, 0xB0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x7A, 0xB0, 0xFF));
    p.setColor(QPalette::LinkVisited, QColor(0xB0, 0x90, 0xFF));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x40, 0x40, 0x40));
    return p;
}

// What the desktop gave before the dark scheme was first turned on.
struct DesktopLook {
    bool saved = false;
    bool darkApplied = false;
    QPalette palette;
    QString styleName;
};

DesktopLook& desktopLook()
{
    static DesktopLook look;
    return look;
}

} // namespace

void applyWindowScheme(QApplication& app, bool dark)
{
    DesktopLook& desktop = desktopLook();
    if (!dark && !desktop.darkApplied)
        return; // the desktop's look is still in place
    if (!desktop.saved) {
        desktop.saved = true;
        desktop.palette = QApplication::palette();
        desktop.styleName = app.style()->name();
    }
    // Some desktop styles draw with their own colours and ignore the palette; Fusion follows it.
    const QString wanted = dark ? QStringLiteral("fusion") : desktop.styleName;
    if (app.style()->name().compare(wanted, Qt::CaseInsensitive) != 0)
        if (QStyle* style = QStyleFactory::create(wanted))
            QApplication::setStyle(style);
    QApplication::setPalette(dark ? darkPalette() : desktop.palette);
    desktop.darkApplied = dark;
    // A widget with a style sheet of its own takes the palette only when it is polished again.
    for (QWidget* w : QApplication::allWidgets())
        if (!w->styleSheet().isEmpty())
            w->setStyleSheet(w->styleSheet());
}

} // namespace shell
