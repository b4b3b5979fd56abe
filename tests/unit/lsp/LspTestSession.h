/*
 * Gives each test a temporary folder holding a copy of the Blinky sample that SetUp has already
 * built, plus a language server whose outgoing messages are parsed and appended to m_sent in the
 * order they are sent. A test calls initialise first, then open or openFromDisk, then request or
 * notify. Both go through send into handleMessage. request expects the server's reply to be in
 * m_sent by the time handleMessage returns. notifications takes a start index, so a test can
 * record m_sent.size() before an action and read only what followed. TearDown clears the program
 * folder that SetUp points at the distribution.
 */
#pragma once
// A language server on a fresh copy of the bundled Blinky sample, built once with the stand-in
// compiler, driven message by message as a client would; everything the server sends is kept.
#include "build/HeadlessBuild.h"
#include "kit/Paths.h"
#include "lsp/DocumentStore.h"
#include "lsp/LanguageServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace lsptest {

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array rather than a failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Objects and arrays come out as compact JSON with keys in sorted order, since QJsonObject keeps
// its keys sorted; this is why tests can search for substrings such as
// "start":{"character":0,"line":9}. A null value becomes the text "null".
inline QString compact(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return v.isNull() ? QStringLiteral("null") : v.toVariant().toString();
}

class Session : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here ends the whole test before any folder or server exists.
        if (!QFileInfo(QStringLiteral(QUARN_TOOLS_DIR "/pcompile")).isExecutable())
            GTEST_SKIP() << "the stand-in compiler is not built";
        ASSERT_TRUE(m_dir.isValid());
        kit::setProgramDirForTesting(QStringLiteral(QUARN_DIST_DIR));
        // Only the sample's top-level files are copied, because the iterator is not given the
        // Subdirectories flag.
        QDirIterator it(QStringLiteral(QUARN_DATA_DIR "/Samples/Pelmor/Blinky"), QDir::Files);
        while (it.hasNext()) {
            it.next();
            ASSERT_TRUE(QFile::copy(it.filePath(), m_dir.filePath(it.fileName())));
        }
        // The build log is printed only when the build is not clean, which keeps failures
        // explainable.
        ASSERT_EQ(make(), build::HeadlessClean) << m_makeLog.toStdString();
        // A body that is not a JSON object is stored as an empty object, so every message the
        // server sends keeps its place in m_sent.
        m_server = std::make_unique<lsp::LanguageServer>([this](const QByteArray& body) {
            m_sent.push_back(QJsonDocument::fromJson(body).object());
        });
    }
    void TearDown() override { kit::setProgramDirForTesting(QString()); }

    int make()
    {
        QString out;
        QTextStream o(&out), log(&m_makeLog);
        // The build's normal output is thrown away; only the log stream feeds m_makeLog.
        return build::RunHeadlessBuild({build::HeadlessRequest::Kind::Make, m_dir.filePath("Blinky.ppro"), {}}, o, log);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString uri(const QString& name) const { return lsp::uriFromPath(path(name)); }
    // "@" in a JSON text stands for the sample folder's URI.
    QJsonObject params(QString json) const
    {
        // Every '@' is replaced, so "@/Blinky.pas" becomes the URI of the copied file.
        json.replace(QLatin1Char('@'), lsp::uriFromPath(m_dir.path()));
        const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
        EXPECT_TRUE(doc.isObject()) << json.toStdString();
        return doc.object();
    }

    // Sends a request; the server's response to it.
    QJsonObject request(const QString& method, const QJsonObject& params)
    {
        // Ids start at 1 and rise with each request, so no two requests share an id.
        const int id = ++m_lastId;
        send(QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        // Responses are found by id and by the absence of "method"; a message from the server that
        // carries a method is a request or notification of its own and is not a reply.
        for (const QJsonObject& m : m_sent)
            if (m.value("id") == QJsonValue(id) && !m.contains("method"))
                return m;
        ADD_FAILURE() << "no response to " << method.toStdString();
        return {};
    }
    void notify(const QString& method, const QJsonObject& params)
    {
        send(QJsonObject{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    void send(const QJsonObject& message) { m_server->handleMessage(QJsonDocument(message).toJson(QJsonDocument::Compact)); }

    void initialise()
    {
        const QJsonObject reply = request("initialize", params(R"({"processId":null,"rootUri":"@","capabilities":{}})"));
        ASSERT_TRUE(reply.value("result").isObject()) << compact(reply).toStdString();
        // The initialized notification follows only after the reply has been read, which is the
        // handshake order the protocol requires.
        m_capabilities = reply.value("result")["capabilities"].toObject();
        notify("initialized", {});
    }
    void open(const QString& name, const QString& text, int version = 1)
    {
        notify("textDocument/didOpen", QJsonObject{{"textDocument", QJsonObject{{"uri", uri(name)}, {"languageId", "pascal"},
                                                                               {"version", version}, {"text", text}}}});
    }
    void openFromDisk(const QString& name) { open(name, QString::fromUtf8(readFile(path(name)))); }

    // The notifications of one method sent since `from` (an index into everything sent).
    std::vector<QJsonObject> notifications(const QString& method, size_t from = 0) const
    {
        std::vector<QJsonObject> out;
        // A start index at or past the end gives an empty list.
        for (size_t i = from; i < m_sent.size(); ++i)
            if (m_sent[i].value("method").toString() == method)
                out.push_back(m_sent[i].value("params").toObject());
        return out;
    }

    QTemporaryDir m_dir;
    QString m_makeLog;
    std::unique_ptr<lsp::LanguageServer> m_server;
    std::vector<QJsonObject> m_sent;
    int m_lastId = 0;
    QJsonObject m_capabilities; // of the last initialize
};

} // namespace lsptest
