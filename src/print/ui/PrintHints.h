#pragma once
// Hints are written "short|long": the short part is the tool tip, the long one the status text.
#include <QString>
#include <QWidget>

namespace print {

inline void setHint(QWidget* w, const QString& hint)
{
    const qsizetype bar = hint.indexOf('|');
    QString shortPart = bar < 0 ? hint : hint.left(bar);
    shortPart.replace('\r', '\n');
    w->setToolTip(shortPart);
    w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

} // namespace print
