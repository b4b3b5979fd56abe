/*
 * Finds the calculator program. A setting wins: an absolute path counts only if it is an
 * executable file, and a bare name is looked up on PATH. A named calculator that is not found
 * gives an empty result, with no fallback. Without a setting, the first listed calculator found on
 * PATH is returned.
 */
#include "shell/Calculator.h"

#include <QFileInfo>
#include <QStandardPaths>

QString FindCalculator(const QString& setting)
{
    const QString named = setting.trimmed();
    if (!named.isEmpty()) {
        const QFileInfo fi(named);
        if (fi.isAbsolute())
            return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
        return QStandardPaths::findExecutable(named);
    }
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "qalculate-qt",
                             "mate-calc", "speedcrunch", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}
