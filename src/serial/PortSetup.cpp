/*
 * Reads the serial speed a Pascal main file defines, after blanking its brace, (* *) and line
 * comments. It also gives the fixed list of standard speeds and turns port failures into sentences
 * for the user.
 */
#include "serial/PortSetup.h"

#include <QRegularExpression>

namespace serial {

namespace {

// The text without Pascal comments, so a commented-out define does not count.
QString withoutComments(const QString& text)
{
    // Each comment becomes a space so tokens on either side stay apart; DotMatchesEverything lets
    // a (* *) comment span lines, and the lazy .*? ends it at the first closing.
    static const QRegularExpression comments(QStringLiteral(R"(\{[^}]*\}|\(\*.*?\*\)|//[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString(text).replace(comments, QStringLiteral(" "));
}

} // namespace

int DefaultBaudRate(const QString& mainFileText)
{
    static const QRegularExpression define(QStringLiteral(R"(\b(Uart(?:[A-F]?[0-9])?)\s*=\s*([0-9]+)\s*;)"),
                                           QRegularExpression::CaseInsensitiveOption);
    int first = 0;
    int uart = 0;
    auto it = define.globalMatch(withoutComments(mainFileText));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int rate = m.captured(2).toInt(&ok);
        // A number too large for int fails toInt and, like zero, is passed over.
        if (!ok || rate <= 0)
            continue;
        const QString name = m.captured(1).toUpper();
        // UART0 wins at once; otherwise the first plain UART, else the first define of any kind.
        // Example: "UartC0 = 19200; Uart = 57600;" gives 57600.
        if (name == QLatin1String("UART0"))
            return rate;
        if (name == QLatin1String("UART") && !uart)
            uart = rate;
        if (!first)
            first = rate;
    }
    return uart ? uart : first ? first : FallbackBaudRate;
}

QList<int> StandardBaudRates()
{
    return {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
}

QString PortFaultText(PortFault fault, const QString& port, const QString& detail)
{
    switch (fault) {
    case PortFault::NotFound:
        return QStringLiteral("Port %1 not found. Is the board plugged in?").arg(port);
    case PortFault::Permission:
        return QStringLiteral("Permission denied for %1. Your user must be in the \"dialout\" group: "
                              "sudo usermod -aG dialout $USER, then log out and in again.")
            .arg(port);
    case PortFault::Busy:
        return QStringLiteral("Port %1 is busy: another program uses it.").arg(port);
    case PortFault::Gone:
        return QStringLiteral("Port %1 was lost (unplugged?). Disconnected.").arg(port);
    // Other leaves the switch for the generic sentence carrying the system's detail.
    case PortFault::Other: break;
    }
    return QStringLiteral("Port %1: %2").arg(port, detail);
}

} // namespace serial
