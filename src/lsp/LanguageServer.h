#pragma once
// The language server: the protocol's life cycle (initialize, shutdown, exit), the open documents,
// and each request handed to the piece that answers it. Messages come in as bodies already cut
// from the stream; everything the server says goes out through `send`, one body at a time.
// Nothing a client sends makes it stop working: a bad message gets an error reply.
#include "build/HeadlessBuild.h"
#include "lsp/DocumentStore.h"
#include "lsp/JsonRpc.h"
#include "lsp/MessageFraming.h"
#include "lsp/ServerProject.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <variant>

namespace lsp {

class LanguageServer {
public:
    using Send = std::function<void(const QByteArray& body)>;
    explicit LanguageServer(Send send);

    void handleMessage(const QByteArray& body);
    // A problem of the framing (a message too large, a header that cannot be read).
    void handleFramingProblem(const FramedItem& item);

    // "exit" was received: the caller ends with exitCode().
    bool exitRequested() const { return m_exitRequested; }
    int exitCode() const { return m_shutdownRequested ? 0 : 1; }

private:
    using Reply = std::variant<QJsonValue, RequestError>;
    using RequestHandler = Reply (LanguageServer::*)(const QJsonValue& params);
    using NotificationHandler = void (LanguageServer::*)(const QJsonValue& params);

    void handleRequest(const IncomingMessage& m);
    void handleNotification(const IncomingMessage& m);
    void notify(const QString& method, const QJsonValue& params);
    void showMessage(int type, const QString& text);
    void passOnReadMessages();

    // The open document and position a request names, or the error for its reply.
    struct DocumentAt {
        const TextDocument* document = nullptr;
        TextPosition position;
        std::optional<RequestError> error;
    };
    DocumentAt documentAt(const QJsonValue& params, bool withPosition) const;

    Reply initialize(const QJsonValue& params);
    Reply shutdown(const QJsonValue& params);
    Reply hover(const QJsonValue& params);
    Reply definition(const QJsonValue& params);
    Reply completion(const QJsonValue& params);
    Reply documentSymbol(const QJsonValue& params);
    Reply workspaceSymbol(const QJsonValue& params);
    Reply semanticTokensFull(const QJsonValue& params);
    Reply executeCommand(const QJsonValue& params);

    void initialized(const QJsonValue& params);
    void exit(const QJsonValue& params);
    void didOpen(const QJsonValue& params);
    void didChange(const QJsonValue& params);
    void didSave(const QJsonValue& params);
    void didClose(const QJsonValue& params);

    // Runs the check and publishes its diagnostics, clearing files that no longer have any.
    void publishDiagnostics(const build::HeadlessRequest& request);

    Send m_send;
    QHash<QString, RequestHandler> m_requests;
    QHash<QString, NotificationHandler> m_notifications;
    DocumentStore m_documents;
    std::unique_ptr<ServerProject> m_project;
    QString m_projectProblem; // why there is no project
    bool m_syntaxOnSave = false;
    QSet<QString> m_published; // URIs whose last published diagnostics were not empty
    bool m_initialized = false;
    bool m_shutdownRequested = false;
    bool m_exitRequested = false;
};

} // namespace lsp
