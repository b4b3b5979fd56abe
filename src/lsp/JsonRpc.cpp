/*
 * Parses one framed JSON-RPC body into an IncomingMessage and serialises the server's replies and
 * notifications. parseMessage checks the body in order (valid JSON, an object, a usable id, the
 * version, then method and params) and at the first failure returns an Invalid message with the
 * error code and text, keeping the id once it is known to be usable. The three builders share
 * serialise, which adds the version member and writes compact JSON.
 */
#include "lsp/JsonRpc.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace lsp {
namespace {

IncomingMessage invalid(int code, QString text, QJsonValue id = QJsonValue::Null)
{
    IncomingMessage m;
    m.errorCode = code;
    m.errorText = std::move(text);
    m.id = std::move(id);
    return m;
}

QByteArray serialise(QJsonObject object)
{
    object.insert(QStringLiteral("jsonrpc"), QStringLiteral("2.0"));
    // The compact form writes the object without line breaks or indentation.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

IncomingMessage parseMessage(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return invalid(ErrorCode::ParseError, QStringLiteral("malformed JSON at offset %1: %2")
                                                  .arg(error.offset).arg(error.errorString()));
    if (!doc.isObject())
        return invalid(ErrorCode::InvalidRequest, QStringLiteral("a message must be a JSON object"));
    const QJsonObject o = doc.object();
    const QJsonValue id = o.value(QStringLiteral("id"));
    const bool hasId = o.contains(QStringLiteral("id"));
    // An id of any other type is rejected, and its error reply carries a null id.
    if (hasId && !id.isString() && !id.isDouble() && !id.isNull())
        return invalid(ErrorCode::InvalidRequest, QStringLiteral("id must be a number or a string"));
    // From here on the id is known to be usable and goes into the error reply.
    if (o.value(QStringLiteral("jsonrpc")).toString() != QLatin1String("2.0"))
        return invalid(ErrorCode::InvalidRequest, QStringLiteral("jsonrpc must be \"2.0\""), id);

    IncomingMessage m;
    // A missing id and an explicit null id both read as Null, but only hasId decides between
    // request and notification, so a method with "id": null is a request.
    m.id = hasId ? id : QJsonValue(QJsonValue::Null);
    const QJsonValue method = o.value(QStringLiteral("method"));
    if (method.isUndefined()) {
        // A message without method is a response only when it has an id and a result or an error;
        // anything else is invalid.
        if (hasId && (o.contains(QStringLiteral("result")) || o.contains(QStringLiteral("error")))) {
            m.kind = IncomingMessage::Kind::Response;
            return m;
        }
        return invalid(ErrorCode::InvalidRequest, QStringLiteral("message without method"), m.id);
    }
    if (!method.isString())
        return invalid(ErrorCode::InvalidRequest, QStringLiteral("method must be a string"), m.id);
    m.method = method.toString();
    m.params = o.value(QStringLiteral("params"));
    // Missing params are allowed; params that are neither an object nor an array are not.
    if (!m.params.isUndefined() && !m.params.isObject() && !m.params.isArray())
        return invalid(ErrorCode::InvalidRequest, QStringLiteral("params must be an object or an array"), m.id);
    m.kind = hasId ? IncomingMessage::Kind::Request : IncomingMessage::Kind::Notification;
    return m;
}

QByteArray resultMessage(const QJsonValue& id, const QJsonValue& result)
{
    return serialise({{QStringLiteral("id"), id}, {QStringLiteral("result"), result}});
}

QByteArray errorMessage(const QJsonValue& id, int code, const QString& text)
{
    return serialise({{QStringLiteral("id"), id},
                      {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), code},
                                                            {QStringLiteral("message"), text}}}});
}

QByteArray notificationMessage(const QString& method, const QJsonValue& params)
{
    return serialise({{QStringLiteral("method"), method}, {QStringLiteral("params"), params}});
}

} // namespace lsp
