#pragma once
// Text of the message shown for an error that reached the event loop.
#include <QString>

// `senderName` empty: the sender is not a named component, only its class is given.
QString AppExceptionMessage(const QString& message, const QString& errorType, const QString& senderName,
                            const QString& senderClass, bool senderIsComponent);
