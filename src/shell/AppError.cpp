/*
 * Assembles the message for an error that reached the event loop. It gives the message, then the
 * error type, then the sender. A component sender shows as its name with the class in brackets,
 * any other sender as its class alone.
 */
#include "shell/AppError.h"

QString AppExceptionMessage(const QString& message, const QString& errorType, const QString& senderName,
                            const QString& senderClass, bool senderIsComponent)
{
    QString text = QStringLiteral("Es ist folgender Fehler aufgetreten:") + QStringLiteral("\n\r") + message
        + QStringLiteral("\r\n\r\n") + QStringLiteral("Fehlertyp:") + QStringLiteral("\n\r") + errorType
        + QStringLiteral("\n\r\n\r") + QStringLiteral("Sender:") + QStringLiteral("\r\n");
    // The layout of the sender line follows the flag only; senderName is not tested.
    if (senderIsComponent)
        text += senderName + QStringLiteral(" [") + senderClass + QStringLiteral("]");
    else
        text += senderClass;
    return text;
}
