// The language server against the Blinky sample built by the stand-in compiler: a table of
// requests and what their answers must (and must not) hold, the life cycle, bad input, and the
// diagnostics of a broken edit.
#include "LspTestSession.h"
#include "lsp/JsonRpc.h"

using lsptest::compact;

namespace {

// A document that is not on disk, for positions the sample has no line for.
const char* const kScratch = "  DMA\n"
                             "  EEprom\n"
                             "  Current^.\n"
                             "  History[1 + 1].Mo\n";

// One row of the table. Its name becomes the test's name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct Exchange {
    const char* name;
    const char* method;
    const char* params; // "@" stands for the sample folder's URI
    int error;          // expected error code; 0 for a result
    // Substrings looked for in the compact text of the result. A result of null is the text
    // "null".
    std::vector<const char*> contains;
    std::vector<const char*> lacks;
};

// Each row runs on a fresh Session, so every row gets its own freshly built copy of the sample.
class Exchanges : public lsptest::Session, public testing::WithParamInterface<Exchange> {};

TEST_P(Exchanges, AnswerFromTheLastBuild)
{
    const Exchange& c = GetParam();
    // Defs.inc is never opened here, which is why the documentNotOpen row expects InvalidParams.
    initialise();
    openFromDisk("Blinky.pas");
    openFromDisk("Leds.pas");
    // Scratch.pas exists only in the client's memory, not on disk.
    open("Scratch.pas", kScratch);
    const QJsonObject reply = request(c.method, params(c.params));
    // Rows that expect an error check only the code and that no result came with it; their
    // contains and lacks lists are not used.
    if (c.error) {
        EXPECT_EQ(reply.value("error")["code"].toInt(), c.error) << compact(reply).toStdString();
        EXPECT_FALSE(reply.contains("result"));
        return;
    }
    ASSERT_TRUE(reply.contains("result")) << compact(reply).toStdString();
    // A null result compacts to "null", which the hoverOnNothing and
    // definitionOfASystemRoutineHasNoSource rows look for.
    const QString result = compact(reply.value("result"));
    for (const char* text : c.contains)
        EXPECT_TRUE(result.contains(QString::fromUtf8(text))) << "missing " << text << " in " << result.toStdString();
    for (const char* text : c.lacks)
        EXPECT_FALSE(result.contains(QString::fromUtf8(text))) << "unexpected " << text << " in " << result.toStdString();
}

// Positions are 0-based: Blinky.pas line 37 is "  Inc(Ticks);", 53 "    LedsOn(Pattern[i]);",
// 61 "  History[0].Value := Ticks;", 66 "    Step := NextStep(Step);"; Leds.pas line 9 declares LedsOn.
INSTANTIATE_TEST_SUITE_P(
    Table, Exchanges,
    testing::Values(
        Exchange{"hoverVariable", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":37,"character":7}})", 0,
                 {"Ticks", "$0101", "size: 2 bytes", "as of build 1"}, {"changed since", "nsaved"}},
        Exchange{"hoverRoutineOfAUnit", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":53,"character":8}})", 0,
                 {"LedsOn(mask: Byte)"}, {}},
        Exchange{"hoverInUnit", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Leds.pas"},"position":{"line":6,"character":4}})", 0,
                 {"LedMask", "15"}, {}},
        Exchange{"hoverOnNothing", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":2,"character":0}})", 0, {"null"}, {}},
        Exchange{"definitionAcrossUnits", "textDocument/definition",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":53,"character":6}})", 0,
                 {"/Leds.pas\"", R"("start":{"character":0,"line":9})"}, {}},
        Exchange{"definitionInIncludeFile", "textDocument/definition",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":42,"character":12}})", 0,
                 {"/Defs.inc\"", R"("line":2)"}, {}},
        Exchange{"definitionOfTheUnitName", "textDocument/definition",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":7,"character":6}})", 0,
                 {"/Leds.pas\"", R"("line":0)"}, {}},
        Exchange{"definitionInTheSameFile", "textDocument/definition",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":66,"character":14}})", 0,
                 {"/Blinky.pas\"", R"("line":40)"}, {}},
        Exchange{"definitionOfASystemRoutineHasNoSource", "textDocument/definition",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":37,"character":3}})", 0, {"null"}, {}},
        Exchange{"completionOfFieldsAfterIndexAndDot", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":61,"character":13}})", 0,
                 {R"("label":"Mode")", R"("label":"Name")", R"("label":"Value")"}, {"LedsOn"}},
        Exchange{"completionOfFieldsThroughAPointer", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Scratch.pas"},"position":{"line":2,"character":11}})", 0,
                 {R"("label":"Mode")", R"("label":"Value")", "Current^.Value"}, {}},
        Exchange{"completionOfFieldsWithComputedIndex", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Scratch.pas"},"position":{"line":3,"character":19}})", 0,
                 {R"("label":"Mode")"}, {"EEpromRead"}},
        Exchange{"completionOfRoutinesByPrefix", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":53,"character":8}})", 0,
                 {R"("label":"LedsOn")", R"("label":"LedsInit")", "Procedure LedsOn(mask: Byte);"}, {"NextStep", "Abs"}},
        Exchange{"completionOfTheFunctionList", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Scratch.pas"},"position":{"line":1,"character":8}})", 0,
                 {R"("label":"EEpromRead")", R"("label":"EEpromWrite")"}, {}},
        Exchange{"completionLeavesOutTheOtherFamily", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Scratch.pas"},"position":{"line":0,"character":5}})", 0,
                 {R"("items":[])"}, {"DMA_Start"}},
        Exchange{"documentSymbolsOfAUnit", "textDocument/documentSymbol", R"({"textDocument":{"uri":"@/Leds.pas"}})", 0,
                 {R"("name":"Leds")", R"("name":"LedMask")", R"("name":"LedsOn")", R"("name":"LedsState")"},
                 {"NextStep"}},
        Exchange{"documentSymbolsOfTheProgram", "textDocument/documentSymbol",
                 R"({"textDocument":{"uri":"@/Blinky.pas"}})", 0,
                 {R"("name":"NextStep")", R"("name":"TSample")", R"("name":"Ticks")", R"("name":"Blinky")"},
                 {R"("name":"LedsOn")", R"("name":"MaxStep")", R"("name":"PORTB")"}},
        Exchange{"workspaceSymbols", "workspace/symbol", R"({"query":"NextSt"})", 0,
                 {R"("name":"NextStep")", "/Blinky.pas\"", R"("line":40)"}, {}},
        Exchange{"linePastTheEnd", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":999,"character":0}})",
                 lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"characterPastTheLine", "textDocument/definition",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":0,"character":500}})",
                 lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"negativeLine", "textDocument/completion",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":-1,"character":0}})",
                 lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"hugeLine", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":1e300,"character":0}})",
                 lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"positionNotANumber", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":"1","character":0}})",
                 lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"documentNotOpen", "textDocument/hover",
                 R"({"textDocument":{"uri":"@/Defs.inc"},"position":{"line":0,"character":0}})",
                 lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"noDocument", "textDocument/semanticTokens/full", R"({})", lsp::ErrorCode::InvalidParams, {}, {}},
        Exchange{"unknownMethod", "textDocument/rename", R"({})", lsp::ErrorCode::MethodNotFound, {}, {}},
        Exchange{"unknownCommand", "workspace/executeCommand", R"({"command":"rm -rf"})", lsp::ErrorCode::InvalidParams,
                 {}, {}}),
    [](const testing::TestParamInfo<Exchange>& info) { return std::string(info.param.name); });

using LanguageServer = lsptest::Session;

TEST_F(LanguageServer, MalformedMessagesGetErrorsAndTheConversationGoesOn)
{
    initialise();
    openFromDisk("Blinky.pas");
    // body is the raw message, code is the error expected, and id is the id the reply must echo.
    // The id is null when the message has no readable id.
    struct Bad {
        QByteArray body;
        int code;
        QJsonValue id;
    };
    // Valid JSON that is not an object, or an object with a bad field, is an InvalidRequest. In
    // that case a usable id, such as 7, 8, "s" or 9, is still echoed. An id of {} is not usable
    // and gives null.
    const Bad cases[] = {
        {"{", lsp::ErrorCode::ParseError, QJsonValue::Null},
        {"", lsp::ErrorCode::ParseError, QJsonValue::Null},
        {"\xff\xfe{}", lsp::ErrorCode::ParseError, QJsonValue::Null},
        {QByteArray(200000, '[') + QByteArray(200000, ']'), lsp::ErrorCode::ParseError, QJsonValue::Null},
        {"[1,2]", lsp::ErrorCode::InvalidRequest, QJsonValue::Null},
        {"42", lsp::ErrorCode::ParseError, QJsonValue::Null},
        {R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})", lsp::ErrorCode::InvalidRequest, QJsonValue::Null},
        {R"({"jsonrpc":"2.0","id":7,"method":5})", lsp::ErrorCode::InvalidRequest, 7},
        {R"({"jsonrpc":"1.0","id":8,"method":"shutdown"})", lsp::ErrorCode::InvalidRequest, 8},
        {R"({"jsonrpc":"2.0","id":"s","method":"textDocument/hover","params":"x"})", lsp::ErrorCode::InvalidRequest, "s"},
        {R"({"jsonrpc":"2.0","id":9})", lsp::ErrorCode::InvalidRequest, 9},
    };
    for (const Bad& c : cases) {
        const size_t before = m_sent.size();
        m_server->handleMessage(c.body);
        // Each bad body must produce exactly one reply. left(40) keeps the 400000-byte bracket
        // body out of failure messages.
        ASSERT_EQ(m_sent.size(), before + 1) << c.body.left(40).toStdString();
        const QJsonObject reply = m_sent.back();
        EXPECT_EQ(reply.value("error")["code"].toInt(), c.code) << c.body.left(40).toStdString();
        EXPECT_EQ(reply.value("id"), c.id) << c.body.left(40).toStdString();
    }
    // A message over the size limit is reported as InvalidRequest, and its text names the limit.
    m_server->handleFramingProblem({lsp::FramedItem::Kind::TooLarge, {}, "message of 99 bytes is above the limit"});
    EXPECT_EQ(m_sent.back().value("error")["code"].toInt(), lsp::ErrorCode::InvalidRequest);
    EXPECT_TRUE(m_sent.back().value("error")["message"].toString().contains("limit"));

    // The same hover as the table's first row proves the server still answers after every bad
    // message above.
    const QJsonObject hover = request("textDocument/hover", params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":37,"character":7}})"));
    EXPECT_TRUE(compact(hover.value("result")).contains("Ticks"));
}

TEST_F(LanguageServer, LifeCycle)
{
    // A request sent before initialize gets ServerNotInitialized.
    EXPECT_EQ(request("textDocument/hover", params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":0,"character":0}})"))
                  .value("error")["code"].toInt(),
              lsp::ErrorCode::ServerNotInitialized);
    initialise();
    for (const char* provider : {"hoverProvider", "definitionProvider", "completionProvider", "documentSymbolProvider",
                                 "workspaceSymbolProvider", "semanticTokensProvider"})
        EXPECT_TRUE(m_capabilities.contains(provider)) << provider;
    // A second initialize is refused.
    EXPECT_EQ(request("initialize", params(R"({"rootUri":"@"})")).value("error")["code"].toInt(), lsp::ErrorCode::InvalidRequest);
    EXPECT_TRUE(request("shutdown", {}).value("result").isNull());
    // After shutdown, every further request is refused with InvalidRequest.
    EXPECT_EQ(request("workspace/symbol", params(R"({"query":"x"})")).value("error")["code"].toInt(),
              lsp::ErrorCode::InvalidRequest);
    EXPECT_FALSE(m_server->exitRequested());
    notify("exit", {});
    EXPECT_TRUE(m_server->exitRequested());
    // Exit after shutdown gives exit code 0.
    EXPECT_EQ(m_server->exitCode(), 0);

    // A separate server with a callback that drops everything it is given. Exit sent without
    // shutdown gives exit code 1.
    lsp::LanguageServer abrupt([](const QByteArray&) {});
    abrupt.handleMessage(R"({"jsonrpc":"2.0","method":"exit"})");
    EXPECT_TRUE(abrupt.exitRequested());
    EXPECT_EQ(abrupt.exitCode(), 1) << "exit without shutdown";
}

TEST_F(LanguageServer, AWorkspaceWithoutAProjectSaysSoAndStillColours)
{
    QTemporaryDir empty;
    // The root is an empty folder with no project. The document below is still opened under the
    // sample folder's URI.
    ASSERT_TRUE(request("initialize", QJsonObject{{"rootUri", lsp::uriFromPath(empty.path())}}).contains("result"));
    notify("initialized", {});
    // Read from index 0, so exactly one showMessage may have been sent in the whole session.
    const std::vector<QJsonObject> shown = notifications("window/showMessage");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].value("message").toString().contains(".ppro"));
    open("Blinky.pas", "program P;\n");
    // Hover has nothing to give, but semantic tokens still return data for the same text.
    EXPECT_TRUE(request("textDocument/hover", params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":0,"character":9}})"))
                    .value("result").isNull());
    EXPECT_FALSE(request("textDocument/semanticTokens/full", params(R"({"textDocument":{"uri":"@/Blinky.pas"}})"))
                     .value("result")["data"].toArray().isEmpty());
}

// Replaces lines [from, to) of an open document with `text`, as an editor's incremental change.
QJsonObject lineEdit(const QString& uri, int version, int from, int to, const QString& text)
{
    // Both ends sit at column 0. With from == to, text is inserted before line from; with to ==
    // from + 1 and empty text, line from is deleted.
    const QJsonObject range{{"start", QJsonObject{{"line", from}, {"character", 0}}},
                            {"end", QJsonObject{{"line", to}, {"character", 0}}}};
    return {{"textDocument", QJsonObject{{"uri", uri}, {"version", version}}},
            {"contentChanges", QJsonArray{QJsonObject{{"range", range}, {"text", text}}}}};
}

TEST_F(LanguageServer, ABrokenEditIsDiagnosedOnSaveAndTheFixClearsIt)
{
    initialise();
    openFromDisk("Blinky.pas");
    const QString blinky = uri("Blinky.pas");
    const QJsonObject hoverTicks = params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":38,"character":7}})");

    notify("textDocument/didChange", lineEdit(blinky, 2, 25, 25, "  Bad : NoSuchType;\n"));
    const QString edited = compact(request("textDocument/hover", hoverTicks).value("result"));
    EXPECT_TRUE(edited.contains("Ticks")) << "the client's text is what the word is read from";
    EXPECT_TRUE(edited.contains("Unsaved: Blinky.pas")) << edited.toStdString();

    // The client saves its text, then tells the server.
    QFile file(path("Blinky.pas"));
    QByteArray bytes = lsptest::readFile(path("Blinky.pas"));
    bytes.insert(bytes.indexOf("  Ticks   : Word;"), "  Bad : NoSuchType;\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // Only messages sent after this index count as answers to the save.
    size_t mark = m_sent.size();
    notify("textDocument/didSave", QJsonObject{{"textDocument", QJsonObject{{"uri", blinky}}}});
    std::vector<QJsonObject> published = notifications("textDocument/publishDiagnostics", mark);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].value("uri").toString(), blinky);
    const QJsonArray diagnostics = published[0].value("diagnostics").toArray();
    ASSERT_EQ(diagnostics.size(), 1);
    EXPECT_EQ(diagnostics[0]["range"]["start"]["line"].toInt(), 25);
    // Severity 1 is Error in the protocol.
    EXPECT_EQ(diagnostics[0]["severity"].toInt(), 1);
    EXPECT_TRUE(diagnostics[0]["message"].toString().contains("NoSuchType")) << compact(diagnostics).toStdString();
    EXPECT_FALSE(notifications("window/logMessage", mark).empty()) << "the tool's output goes to the client's log";
    const QString stale = compact(request("textDocument/hover", hoverTicks).value("result"));
    // After the failed build, hover says the sources changed since the last good build.
    EXPECT_TRUE(stale.contains("Sources changed since: Blinky.pas")) << stale.toStdString();

    notify("textDocument/didChange", lineEdit(blinky, 3, 25, 26, ""));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The copy keeps bytes as it is; the file on disk goes back to the sample's text.
    file.write(QByteArray(bytes).replace("  Bad : NoSuchType;\n", ""));
    file.close();
    mark = m_sent.size();
    notify("textDocument/didSave", QJsonObject{{"textDocument", QJsonObject{{"uri", blinky}}}});
    published = notifications("textDocument/publishDiagnostics", mark);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].value("uri").toString(), blinky);
    // An empty diagnostics array for the same URI clears the error published before.
    EXPECT_TRUE(published[0].value("diagnostics").toArray().isEmpty());
    const QString rebuilt = compact(request("textDocument/hover", params(R"({"textDocument":{"uri":"@/Blinky.pas"},"position":{"line":37,"character":7}})"))
                                        .value("result"));
    // The count reaches 2, not 3, so the failed build of the first save did not advance it.
    EXPECT_TRUE(rebuilt.contains("as of build 2")) << rebuilt.toStdString();
    EXPECT_FALSE(rebuilt.contains("since")) << rebuilt.toStdString();
}

TEST_F(LanguageServer, AFailedCheckSaysSoAndKeepsTheLastDiagnostics)
{
    QTemporaryDir program;
    QFile ctrl(program.filePath("Pelmor.Ctrl"));
    ASSERT_TRUE(ctrl.open(QIODevice::WriteOnly));
    // The Make line names a compiler inside a folder that does not exist.
    ctrl.write("[Controls]\nMake=" + program.filePath("nowhere/pcompile").toUtf8() + " %Proj -M\nErrorFile=%Mp/%Mb.err\n");
    ctrl.close();
    // This overrides the distribution folder that SetUp set; TearDown clears it again.
    kit::setProgramDirForTesting(program.path());
    initialise();
    // The command still gets a result even though the build cannot start.
    const QJsonObject reply = request("workspace/executeCommand", QJsonObject{{"command", "quarn.make"}});
    EXPECT_TRUE(reply.contains("result"));
    // Nothing is published, so any earlier diagnostics stay as they were.
    EXPECT_TRUE(notifications("textDocument/publishDiagnostics").empty());
    const std::vector<QJsonObject> shown = notifications("window/showMessage");
    ASSERT_EQ(shown.size(), 1u);
    // Type 1 is Error in the protocol.
    EXPECT_EQ(shown[0].value("type").toInt(), 1);
    EXPECT_TRUE(shown[0].value("message").toString().contains("not found")) << compact(shown[0]).toStdString();
}

} // namespace
