/*
 * Builds the go-to-line question and turns the typed text into a line number that lies inside the
 * text.
 */
#include "search/GotoLine.h"

#include <algorithm>

namespace search {

QString GotoLinePrompt(int lineCount)
{
    return QStringLiteral("Enter Line Number (1 to ") + QString::number(lineCount) + QLatin1Char(')');
}

std::optional<int> GotoLineTarget(const QString& typed, int lineCount)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp(n, 1, std::max(1, lineCount));
}

} // namespace search
