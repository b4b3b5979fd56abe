/*
 * Switches the application palette between a fixed dark palette and the desktop's own palette.
 * darkPalette sets every colour role, and muted text marks disabled entries.
 * ApplyApplicationScheme captures the desktop palette once in a function-local static, so
 * switching back restores it however often dark was chosen.
 */
#include "shell/ui/AppScheme.h"

#include <QApplication>
#include <QPalette>
#include <optional>

namespace {

QPalette darkPalette()
{
    const QColor window(0x2d, 0x2d, 0x30), base(0x1e, 0x1e, 0x1e), text(0xdc, 0xdc, 0xdc), muted(0x80, 0x80, 0x80);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x48));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x33));
    p.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x26, 0x4f, 0x78));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x6c, 0xb6, 0xff));
    p.setColor(QPalette::LinkVisited, QColor(0xb4, 0x8e, 0xff));
    // Only the Disabled group of these three text roles differs; every other role has one colour
    // in all groups.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, muted);
    return p;
}

} // namespace

void ApplyApplicationScheme(bool dark)
{
    // The desktop's palette, as it was before the first switch.
    static std::optional<QPalette> desktop;
    // The capture happens on the first call before anything is set, so the dark palette is never
    // stored as the desktop's.
    if (!desktop)
        desktop = QApplication::palette();
    QApplication::setPalette(dark ? darkPalette() : *desktop);
}
