// The language server's input: a byte stream cut into framed messages (fed in pieces of any
// size), each body read as JSON-RPC and handed to a server without a project, which opens,
// edits and asks about documents as the input says. Every reply must be well-formed JSON.
#include "FuzzSupport.h"
#include "lsp/LanguageServer.h"
#include "lsp/MessageFraming.h"

#include <QJsonDocument>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const qsizetype limit = fdp.ConsumeIntegralInRange<qsizetype>(0, 4096);
    lsp::MessageReader reader(limit);
    lsp::LanguageServer server([](const QByteArray& body) {
        fuzz::check(!QJsonDocument::fromJson(body).isNull());
    });
    // Most inputs should get past the life cycle's first step.
    server.handleMessage(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})");
    server.handleMessage(R"({"jsonrpc":"2.0","method":"initialized","params":{}})");
    while (fdp.remaining_bytes() > 0 && !server.exitRequested()) {
        const std::string piece = fdp.ConsumeRandomLengthString(512);
        reader.feed(QByteArrayView(piece.data(), qsizetype(piece.size())));
        fuzz::check(reader.buffered() <= limit + lsp::kMaxHeaderBytes + 512 + 4);
        while (std::optional<lsp::FramedItem> item = reader.next()) {
            if (item->kind == lsp::FramedItem::Kind::Message) {
                fuzz::check(item->body.size() <= limit);
                server.handleMessage(item->body);
            } else {
                server.handleFramingProblem(*item);
            }
        }
    }
    return 0;
}
