// "quarn --lsp" as an editor starts it: the real program as a child process, spoken to over its
// standard input and output with framed messages.
#include "LspTestSession.h"
#include "lsp/MessageFraming.h"

#include <QProcess>

namespace {

// Fixture built on lsptest::Session: it starts the built program with "--lsp", reads its output
// through m_reader, and keeps in m_seen any messages that arrive before the awaited response.
class StdioServer : public lsptest::Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        // Nothing is started when the base setup has already skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QFileInfo(QStringLiteral(QUARN_DIST_DIR "/quarn")).isExecutable())
            GTEST_SKIP() << "the program is not built";
        m_child.start(QStringLiteral(QUARN_DIST_DIR "/quarn"), {"--lsp"});
        ASSERT_TRUE(m_child.waitForStarted(10000));
    }
    void TearDown() override
    {
        // A test that ends early can leave the child running, so it is killed here and given up to
        // five seconds to end before the base teardown runs.
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished(5000);
        }
        Session::TearDown();
    }

    void write(const QByteArray& bytes)
    {
        m_child.write(bytes);
        // Blocks until every byte is handed to the child, with each wait lasting up to 30 seconds;
        // a stalled pipe fails with the process's error text.
        while (m_child.bytesToWrite() > 0)
            ASSERT_TRUE(m_child.waitForBytesWritten(30000)) << m_child.errorString().toStdString();
    }
    void writeMessage(const QJsonObject& message)
    {
        write(lsp::frameMessage(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    // Reads messages until one answers `id`; notifications on the way are kept.
    QJsonObject awaitResponse(const QJsonValue& id)
    {
        // Up to 600 rounds of at most 100 ms each. Items already framed are drained first, so a
        // response that came in the same read as an earlier message is found without waiting
        // again.
        for (int rounds = 0; rounds < 600; ++rounds) {
            while (std::optional<lsp::FramedItem> item = m_reader.next()) {
                EXPECT_EQ(item->kind, lsp::FramedItem::Kind::Message) << item->problem.toStdString();
                const QJsonObject m = QJsonDocument::fromJson(item->body).object();
                // A response has no "method" and carries the awaited id; anything else is a
                // notification or another answer, and it is kept.
                if (!m.contains("method") && m.value("id") == id)
                    return m;
                m_seen.push_back(m);
            }
            // Stops early only when no output came and the child has exited; the failure then
            // shows the child's standard error.
            if (!m_child.waitForReadyRead(100) && m_child.state() == QProcess::NotRunning)
                break;
            m_reader.feed(m_child.readAllStandardOutput());
        }
        ADD_FAILURE() << "no response to " << lsptest::compact(id).toStdString() << "; stderr: "
                      << m_child.readAllStandardError().toStdString();
        return {};
    }
    QJsonObject call(int id, const QString& method, const QJsonObject& params)
    {
        writeMessage({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        return awaitResponse(id);
    }

    QProcess m_child;
    // Holds partial bytes between rounds, so a message split over two reads is completed in a
    // later round.
    lsp::MessageReader m_reader;
    std::vector<QJsonObject> m_seen;
};

TEST_F(StdioServer, HoverAndDefinitionOverStandardInputAndOutput)
{
    const QJsonObject init = call(1, "initialize", params(R"({"processId":null,"rootUri":"@","capabilities":{}})"));
    ASSERT_TRUE(init.value("result")["capabilities"]["hoverProvider"].toBool()) << lsptest::compact(init).toStdString();
    writeMessage({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", QJsonObject{}}});
    writeMessage({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                  {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri("Blinky.pas")}, {"languageId", "pascal"},
                                                                      {"version", 1},
                                                                      {"text", QString::fromUtf8(lsptest::readFile(path("Blinky.pas")))}}}}}});

    const QJsonObject hover = call(2, "textDocument/hover",
                                   params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":37,"character":7}})"));
    EXPECT_TRUE(hover.value("result")["contents"]["value"].toString().contains("Ticks")) << lsptest::compact(hover).toStdString();
    const QJsonObject definition = call(3, "textDocument/definition",
                                        params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":53,"character":6}})"));
    EXPECT_EQ(definition.value("result")["uri"].toString(), uri("Leds.pas")) << lsptest::compact(definition).toStdString();
    // Lines and characters in protocol positions count from zero.
    EXPECT_EQ(definition.value("result")["range"]["start"]["line"].toInt(), 9);

    // Damaged input on the wire: a body that is no JSON, then one above the size limit.
    write(lsp::frameMessage("{\"jsonrpc\":"));
    // The body cannot be parsed, so the server cannot know its id and answers with a null id.
    EXPECT_EQ(awaitResponse(QJsonValue::Null).value("error")["code"].toInt(), lsp::ErrorCode::ParseError);
    // The body is one byte above the default limit, and the answer must name the limit; the
    // shutdown call below must still be answered, which shows the server kept reading after
    // skipping this body.
    write(lsp::frameMessage(QByteArray(lsp::kDefaultMessageLimit + 1, ' ')));
    const QJsonObject tooLarge = awaitResponse(QJsonValue::Null);
    EXPECT_EQ(tooLarge.value("error")["code"].toInt(), lsp::ErrorCode::InvalidRequest);
    EXPECT_TRUE(tooLarge.value("error")["message"].toString().contains("limit"));

    EXPECT_TRUE(call(4, "shutdown", {}).value("result").isNull());
    writeMessage({{"jsonrpc", "2.0"}, {"method", "exit"}});
    // After "shutdown" and "exit", the process must end on its own within ten seconds, normally
    // and with code 0.
    ASSERT_TRUE(m_child.waitForFinished(10000));
    EXPECT_EQ(m_child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_child.exitCode(), 0);
}

} // namespace
