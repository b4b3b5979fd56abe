/*
 * Dispatches protocol messages to their handlers and keeps the session's state. handleMessage
 * parses a body, routes requests through m_requests and notifications through m_notifications, and
 * after each message passes on the project's read messages as warnings. Requests other than
 * initialize are refused until initialize has run, and all are refused after shutdown; initialize
 * opens the project and answers with the capabilities. Document notifications keep the
 * DocumentStore in step with the client, while didSave and the quarn commands run the headless
 * check and publish its diagnostics, clearing files whose errors went away.
 */
#include "lsp/LanguageServer.h"

#include "lsp/Completion.h"
#include "lsp/Definition.h"
#include "lsp/Diagnostics.h"
#include "lsp/DocumentSymbols.h"
#include "lsp/Hover.h"
#include "lsp/SemanticTokens.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <exception>

namespace lsp {
namespace {

// The command names announced in executeCommandProvider and accepted by executeCommand.
const QString kMakeCommand = QStringLiteral("quarn.make");
const QString kSyntaxCommand = QStringLiteral("quarn.syntax");

// LSP MessageType values.
constexpr int kErrorMessage = 1;
constexpr int kWarningMessage = 2;
constexpr int kLogMessage = 4;

QString uriOf(const QJsonValue& params)
{
    // Missing members give an empty string, which callers treat as no URI.
    return params[QStringLiteral("textDocument")][QStringLiteral("uri")].toString();
}

// The folder a client opened: "rootUri", else the first workspace folder, else "rootPath".
QString rootFolderOf(const QJsonValue& params)
{
    // A rootUri of another scheme gives an empty path and falls through to the workspace folders.
    if (const QString root = pathFromUri(params[QStringLiteral("rootUri")].toString()); !root.isEmpty())
        return root;
    const QJsonArray folders = params[QStringLiteral("workspaceFolders")].toArray();
    if (!folders.isEmpty())
        if (const QString root = pathFromUri(folders.first()[QStringLiteral("uri")].toString()); !root.isEmpty())
            return root;
    // rootPath is used as a plain path, without URI decoding.
    return params[QStringLiteral("rootPath")].toString();
}

RequestError notInitialised()
{
    return {ErrorCode::ServerNotInitialized, QStringLiteral("the server was not initialised")};
}

} // namespace

LanguageServer::LanguageServer(Send send) : m_send(std::move(send))
{
    // Method names not listed here get MethodNotFound as requests and are ignored as
    // notifications.
    m_requests = {
        {QStringLiteral("initialize"), &LanguageServer::initialize},
        {QStringLiteral("shutdown"), &LanguageServer::shutdown},
        {QStringLiteral("textDocument/hover"), &LanguageServer::hover},
        {QStringLiteral("textDocument/definition"), &LanguageServer::definition},
        {QStringLiteral("textDocument/completion"), &LanguageServer::completion},
        {QStringLiteral("textDocument/documentSymbol"), &LanguageServer::documentSymbol},
        {QStringLiteral("textDocument/semanticTokens/full"), &LanguageServer::semanticTokensFull},
        {QStringLiteral("workspace/symbol"), &LanguageServer::workspaceSymbol},
        {QStringLiteral("workspace/executeCommand"), &LanguageServer::executeCommand},
    };
    m_notifications = {
        {QStringLiteral("initialized"), &LanguageServer::initialized},
        {QStringLiteral("exit"), &LanguageServer::exit},
        {QStringLiteral("textDocument/didOpen"), &LanguageServer::didOpen},
        {QStringLiteral("textDocument/didChange"), &LanguageServer::didChange},
        {QStringLiteral("textDocument/didSave"), &LanguageServer::didSave},
        {QStringLiteral("textDocument/didClose"), &LanguageServer::didClose},
    };
}

void LanguageServer::handleMessage(const QByteArray& body)
{
    const IncomingMessage m = parseMessage(body);
    switch (m.kind) {
    case IncomingMessage::Kind::Invalid:
        // An unreadable message is answered with its error; its id is Null unless a usable id was
        // read before the fault.
        m_send(errorMessage(m.id, m.errorCode, m.errorText));
        break;
    case IncomingMessage::Kind::Request:
        handleRequest(m);
        break;
    case IncomingMessage::Kind::Notification:
        handleNotification(m);
        break;
    case IncomingMessage::Kind::Response:
        break; // the server sends no requests of its own
    }
    // Runs after every message, invalid ones included, so the project's messages reach the client
    // promptly.
    passOnReadMessages();
}

void LanguageServer::handleFramingProblem(const FramedItem& item)
{
    // An oversized frame counts as an invalid request and any other framing problem as a parse
    // error; the reply's id is null since no message was read.
    const int code = item.kind == FramedItem::Kind::TooLarge ? ErrorCode::InvalidRequest : ErrorCode::ParseError;
    m_send(errorMessage(QJsonValue::Null, code, item.problem));
}

void LanguageServer::handleRequest(const IncomingMessage& m)
{
    const auto handler = m_requests.constFind(m.method);
    Reply reply;
    // An unknown method is reported as such even after shutdown or before initialize; a known one
    // is refused after shutdown, then before initialize unless it is initialize itself.
    if (handler == m_requests.constEnd())
        reply = RequestError{ErrorCode::MethodNotFound, QStringLiteral("unknown method ") + m.method};
    else if (m_shutdownRequested)
        reply = RequestError{ErrorCode::InvalidRequest, QStringLiteral("the server is shutting down")};
    else if (!m_initialized && m.method != QLatin1String("initialize"))
        reply = notInitialised();
    else {
        try {
            // A std::exception from a handler becomes an InternalError reply with its text, so the
            // request is still answered.
            reply = (this->**handler)(m.params);
        } catch (const std::exception& e) {
            reply = RequestError{ErrorCode::InternalError, QString::fromLocal8Bit(e.what())};
        }
    }
    // A Reply holds either an error or a result, and exactly one message goes out for it.
    if (const RequestError* error = std::get_if<RequestError>(&reply))
        m_send(errorMessage(m.id, error->code, error->text));
    else
        m_send(resultMessage(m.id, std::get<QJsonValue>(reply)));
}

void LanguageServer::handleNotification(const IncomingMessage& m)
{
    // Unknown notifications ("$/cancelRequest", "$/setTrace", ...) are ignored, as the protocol
    // allows; so is everything but "exit" before "initialize".
    const auto handler = m_notifications.constFind(m.method);
    // Known notifications other than exit are dropped before initialize.
    if (handler == m_notifications.constEnd() || (!m_initialized && m.method != QLatin1String("exit")))
        return;
    try {
        (this->**handler)(m.params);
    } catch (const std::exception& e) {
        // A notification has no reply, so a failure is shown to the user instead.
        showMessage(kErrorMessage, m.method + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
    }
}

void LanguageServer::notify(const QString& method, const QJsonValue& params)
{
    m_send(notificationMessage(method, params));
}

void LanguageServer::showMessage(int type, const QString& text)
{
    notify(QStringLiteral("window/showMessage"), QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("message"), text}});
}

void LanguageServer::passOnReadMessages()
{
    // Before initialize there is no project and nothing to pass on.
    if (!m_project)
        return;
    for (const QString& text : m_project->takeReadMessages())
        showMessage(kWarningMessage, text);
}

LanguageServer::DocumentAt LanguageServer::documentAt(const QJsonValue& params, bool withPosition) const
{
    DocumentAt at;
    const QString uri = uriOf(params);
    if (uri.isEmpty()) {
        at.error = RequestError{ErrorCode::InvalidParams, QStringLiteral("textDocument.uri is missing")};
        return at;
    }
    // The store looks the URI up by the same key as didOpen, so other spellings of one file's URI
    // match.
    at.document = m_documents.find(uri);
    if (!at.document) {
        at.error = RequestError{ErrorCode::InvalidParams, QStringLiteral("document %1 is not open").arg(uri)};
        return at;
    }
    if (!withPosition)
        return at;
    const std::optional<TextPosition> position = readPosition(params[QStringLiteral("position")]);
    if (!position) {
        at.error = RequestError{ErrorCode::InvalidParams, QStringLiteral("position is missing")};
        return at;
    }
    at.position = *position;
    // The position is stored even when check fails; callers look at the error first.
    at.error = at.document->check(at.position);
    return at;
}

// ---------------------------------------------------------------- life cycle

LanguageServer::Reply LanguageServer::initialize(const QJsonValue& params)
{
    // A second initialize is refused and leaves the first session's project in place.
    if (m_initialized)
        return RequestError{ErrorCode::InvalidRequest, QStringLiteral("initialize was already received")};
    const QJsonValue options = params[QStringLiteral("initializationOptions")];
    // Any check option other than "syntax" keeps the full make on save.
    m_syntaxOnSave = options[QStringLiteral("check")].toString() == QLatin1String("syntax");
    QString projectFile = options[QStringLiteral("project")].toString();
    const QString root = rootFolderOf(params);
    // A relative project option is taken relative to the root folder; without a root it is used as
    // given.
    if (!projectFile.isEmpty() && QFileInfo(projectFile).isRelative() && !root.isEmpty())
        projectFile = root + QLatin1Char('/') + projectFile;
    // Without a project option, the project file is looked for in the root.
    if (projectFile.isEmpty() && !root.isEmpty())
        projectFile = findProjectFile(root);

    // A ServerProject is created even when no project file is found or opening fails, so later
    // handlers can dereference m_project and ask isOpen().
    m_project = std::make_unique<ServerProject>();
    if (projectFile.isEmpty())
        m_projectProblem = QStringLiteral("QUARN: no project file (.ppro) in %1").arg(root.isEmpty() ? QStringLiteral("the workspace") : root);
    else if (const Result opened = m_project->open(projectFile); !opened)
        m_projectProblem = QStringLiteral("QUARN: ") + opened.message;
    // Initialisation succeeds even when the project failed to open; the problem is shown on
    // initialized and returned by executeCommand.
    m_initialized = true;

    // Incremental changes (2) are asked for, which TextDocument::apply handles by range; didSave
    // needs only the URI, so no text is requested.
    const QJsonObject capabilities{
        {QStringLiteral("positionEncoding"), QStringLiteral("utf-16")},
        {QStringLiteral("textDocumentSync"),
         QJsonObject{{QStringLiteral("openClose"), true}, {QStringLiteral("change"), 2},
                     {QStringLiteral("save"), QJsonObject{{QStringLiteral("includeText"), false}}}}},
        {QStringLiteral("hoverProvider"), true},
        {QStringLiteral("definitionProvider"), true},
        {QStringLiteral("completionProvider"), QJsonObject{{QStringLiteral("triggerCharacters"), QJsonArray{QStringLiteral(".")}}}},
        {QStringLiteral("documentSymbolProvider"), true},
        {QStringLiteral("workspaceSymbolProvider"), true},
        {QStringLiteral("semanticTokensProvider"),
         QJsonObject{{QStringLiteral("legend"), semanticTokensLegend()}, {QStringLiteral("full"), true}}},
        {QStringLiteral("executeCommandProvider"),
         QJsonObject{{QStringLiteral("commands"), QJsonArray{kMakeCommand, kSyntaxCommand}}}},
    };
    QJsonObject serverInfo{{QStringLiteral("name"), QStringLiteral("QUARN")}};
    // The version is reported only when the application set one.
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty())
        serverInfo.insert(QStringLiteral("version"), version);
    return QJsonObject{{QStringLiteral("capabilities"), capabilities}, {QStringLiteral("serverInfo"), serverInfo}};
}

void LanguageServer::initialized(const QJsonValue&)
{
    if (!m_projectProblem.isEmpty())
        showMessage(kWarningMessage, m_projectProblem);
}

LanguageServer::Reply LanguageServer::shutdown(const QJsonValue&)
{
    m_shutdownRequested = true;
    // After this every request is refused; exit only sets m_exitRequested.
    return QJsonValue(QJsonValue::Null);
}

void LanguageServer::exit(const QJsonValue&)
{
    m_exitRequested = true;
}

// ---------------------------------------------------------------- documents

void LanguageServer::didOpen(const QJsonValue& params)
{
    const QJsonValue doc = params[QStringLiteral("textDocument")];
    const QString uri = doc[QStringLiteral("uri")].toString();
    // A didOpen without URI is ignored; a missing version reads as 0.
    if (!uri.isEmpty())
        m_documents.open(uri, doc[QStringLiteral("text")].toString(), doc[QStringLiteral("version")].toInt());
}

void LanguageServer::didChange(const QJsonValue& params)
{
    const QString uri = uriOf(params);
    // A change for a document that is not open is dropped; change returns false then.
    m_documents.change(uri, params[QStringLiteral("contentChanges")].toArray(),
                       params[QStringLiteral("textDocument")][QStringLiteral("version")].toInt());
}

void LanguageServer::didSave(const QJsonValue& params)
{
    const QString uri = uriOf(params);
    m_documents.saved(uri);
    // The store is marked saved before the check, and no check runs without an open project.
    if (!m_project->isOpen())
        return;
    build::HeadlessRequest request;
    request.projectFile = m_project->projectFile();
    // In syntax mode only the saved file is checked; otherwise the whole project is made.
    if (m_syntaxOnSave) {
        request.kind = build::HeadlessRequest::Kind::Syntax;
        request.workFile = pathFromUri(uri);
    }
    publishDiagnostics(request);
}

void LanguageServer::didClose(const QJsonValue& params)
{
    m_documents.close(uriOf(params));
}

// ---------------------------------------------------------------- requests

LanguageServer::Reply LanguageServer::hover(const QJsonValue& params)
{
    // Hover, definition and completion need a valid position; documentSymbol and semanticTokens
    // need only an open document.
    const DocumentAt at = documentAt(params, true);
    if (at.error)
        return *at.error;
    return hoverAt(*m_project, *at.document, at.position, m_documents.unsavedFiles());
}

LanguageServer::Reply LanguageServer::definition(const QJsonValue& params)
{
    const DocumentAt at = documentAt(params, true);
    if (at.error)
        return *at.error;
    return definitionAt(*m_project, *at.document, at.position);
}

LanguageServer::Reply LanguageServer::completion(const QJsonValue& params)
{
    const DocumentAt at = documentAt(params, true);
    if (at.error)
        return *at.error;
    return completionAt(*m_project, *at.document, at.position);
}

LanguageServer::Reply LanguageServer::documentSymbol(const QJsonValue& params)
{
    const DocumentAt at = documentAt(params, false);
    if (at.error)
        return *at.error;
    return documentSymbols(*m_project, *at.document);
}

LanguageServer::Reply LanguageServer::workspaceSymbol(const QJsonValue& params)
{
    // A missing query reads as empty and goes to the filter as is.
    return workspaceSymbols(*m_project, params[QStringLiteral("query")].toString());
}

LanguageServer::Reply LanguageServer::semanticTokensFull(const QJsonValue& params)
{
    const DocumentAt at = documentAt(params, false);
    if (at.error)
        return *at.error;
    // Tokens come from the stored lines, so they follow unsaved edits.
    return QJsonObject{{QStringLiteral("data"), semanticTokens(at.document->lines(), &m_project->dictionary())}};
}

LanguageServer::Reply LanguageServer::executeCommand(const QJsonValue& params)
{
    const QString command = params[QStringLiteral("command")].toString();
    // The command is checked before the project, so an unknown command is InvalidParams even
    // without a project.
    if (command != kMakeCommand && command != kSyntaxCommand)
        return RequestError{ErrorCode::InvalidParams, QStringLiteral("unknown command ") + command};
    if (!m_project->isOpen())
        return RequestError{ErrorCode::RequestFailed, m_projectProblem};
    build::HeadlessRequest request;
    request.projectFile = m_project->projectFile();
    if (command == kSyntaxCommand) {
        request.kind = build::HeadlessRequest::Kind::Syntax;
        // The first argument must be a file URI; a missing argument or another scheme gives an
        // empty path.
        request.workFile = pathFromUri(params[QStringLiteral("arguments")][0].toString());
        if (request.workFile.isEmpty())
            return RequestError{ErrorCode::InvalidParams, QStringLiteral("quarn.syntax needs the file URI as its argument")};
    }
    publishDiagnostics(request);
    // The null result goes out only after publishDiagnostics has returned.
    return QJsonValue(QJsonValue::Null);
}

void LanguageServer::publishDiagnostics(const build::HeadlessRequest& request)
{
    const DiagnosticsRun run = runDiagnostics(request);
    // The tools' output goes to the client's log whatever the outcome.
    if (!run.log.isEmpty())
        notify(QStringLiteral("window/logMessage"), QJsonObject{{QStringLiteral("type"), kLogMessage},
                                                                {QStringLiteral("message"), run.log}});
    if (run.exitCode != build::HeadlessClean && run.exitCode != build::HeadlessErrors) {
        // Nothing the run left is its result: the last diagnostics stay as they were.
        const QStringList lines = run.log.trimmed().split(QLatin1Char('\n'));
        // An empty log splits into one empty line, so last() always has an element.
        showMessage(kErrorMessage, QStringLiteral("QUARN: the check failed: ") + lines.last());
        return;
    }
    QSet<QString> now;
    for (auto it = run.byUri.cbegin(); it != run.byUri.cend(); ++it) {
        now.insert(it.key());
        notify(QStringLiteral("textDocument/publishDiagnostics"),
               QJsonObject{{QStringLiteral("uri"), it.key()}, {QStringLiteral("diagnostics"), it.value()}});
    }
    // Files published last time that have no diagnostics now get an empty list, which clears their
    // old ones in the client.
    for (const QString& uri : std::as_const(m_published))
        if (!now.contains(uri))
            notify(QStringLiteral("textDocument/publishDiagnostics"),
                   QJsonObject{{QStringLiteral("uri"), uri}, {QStringLiteral("diagnostics"), QJsonArray{}}});
    // Only the files with diagnostics in this run are remembered for the next.
    m_published = now;
}

} // namespace lsp
