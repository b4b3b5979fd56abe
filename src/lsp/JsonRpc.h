#pragma once
// JSON-RPC 2.0 as the language protocol uses it: one object per message, a request carries an id
// and a method, a notification only a method, a response an id and a result or an error.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace lsp {

namespace ErrorCode {
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
constexpr int ServerNotInitialized = -32002;
constexpr int RequestFailed = -32803;
} // namespace ErrorCode

struct IncomingMessage {
    enum class Kind { Request, Notification, Response, Invalid };
    Kind kind = Kind::Invalid;
    QJsonValue id = QJsonValue::Null; // requests and responses; Null when it could not be read
    QString method;
    QJsonValue params;
    int errorCode = 0;  // Invalid: ParseError or InvalidRequest
    QString errorText;  // Invalid: why
};

IncomingMessage parseMessage(const QByteArray& body);

QByteArray resultMessage(const QJsonValue& id, const QJsonValue& result);
QByteArray errorMessage(const QJsonValue& id, int code, const QString& text);
QByteArray notificationMessage(const QString& method, const QJsonValue& params);

// A failed request: the code and text of its error reply.
struct RequestError {
    int code = ErrorCode::InvalidParams;
    QString text;
};

} // namespace lsp
