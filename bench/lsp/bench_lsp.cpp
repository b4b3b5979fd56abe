// The language server's answer time for hover and completion on a project whose symbol file has
// 10^5 lines, against reading that symbol file once in the same run. The server keeps the symbol
// database between requests, so an answer should cost a small fraction of a reading.
#include "BenchTiming.h"
#include "SymbolFileGenerator.h"
#include "lsp/DocumentStore.h"
#include "lsp/LanguageServer.h"
#include "symbols/ReadSymbols.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Returns true only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString main = dir.filePath("Main.pas");
    const QByteArray source = "program Main;\nbegin\n  U1G2R.F1 := U1G2K;\n  U1G2Pro\nend.\n";
    if (!writeFile(dir.filePath("Main.ppro"), "[MainParams]\nMainFile=Main.pas\nCPUname=mega128\n")
        || !writeFile(main, source) || !writeFile(dir.filePath("Main.u"), generateSymbolFile(100000))) {
        std::fprintf(stderr, "cannot write the project\n");
        return 1;
    }

    SymbolDatabase db;
    // Reads into a local database separate from the server's one, giving the baseline each answer
    // is compared with.
    const double readMs = bench::bestCpuMs(3, [&] { ReadSymbols(db, {"Main", main, "mega128"}); });

    int id = 0;
    QJsonObject last;
    // The server's reply callback keeps only the most recent body, parsed, in last.
    lsp::LanguageServer server([&](const QByteArray& body) { last = QJsonDocument::fromJson(body).object(); });
    // Each call takes a fresh id and returns last right after handleMessage, so the answer is
    // taken to be sent during that call.
    const auto request = [&](const char* method, const QJsonObject& params) {
        server.handleMessage(QJsonDocument(QJsonObject{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", method}, {"params", params}})
                                 .toJson(QJsonDocument::Compact));
        return last;
    };
    const QString uri = lsp::uriFromPath(main);
    request("initialize", {{"rootUri", lsp::uriFromPath(dir.path())}});
    // didOpen is a notification, with no id and no answer, so it is sent directly without going
    // through request.
    server.handleMessage(QJsonDocument(QJsonObject{{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                                                   {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", 1}, {"text", QString::fromUtf8(source)}}}}}})
                             .toJson(QJsonDocument::Compact));
    // Builds a position request for the opened document.
    const auto at = [&](int line, int character) {
        return QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}},
                           {"position", QJsonObject{{"line", line}, {"character", character}}}};
    };
    // The first request reads the symbol file; the ones measured find the database kept.
    const double firstMs = bench::bestCpuMs(1, [&] { request("textDocument/hover", at(2, 4)); });
    // Proves the hover position finds a symbol before any timing counts.
    if (!last.value("result").isObject()) {
        std::fprintf(stderr, "hover found nothing: %s\n", QJsonDocument(last).toJson().constData());
        return 1;
    }
    const int runs = 50;
    const double hoverMs = bench::bestCpuMs(runs, [&] { request("textDocument/hover", at(2, 4)); });
    const double fieldsMs = bench::bestCpuMs(runs, [&] { request("textDocument/completion", at(2, 9)); });
    const double routinesMs = bench::bestCpuMs(runs, [&] { request("textDocument/completion", at(3, 9)); });
    // last holds only the routine completion's answer, so only that request is checked here.
    if (last.value("result")["items"].toArray().isEmpty()) {
        std::fprintf(stderr, "completion found nothing\n");
        return 1;
    }
    std::printf("%-28s %10.2f\n", "read symbol file cpu ms", readMs);
    std::printf("%-28s %10.2f\n", "first hover cpu ms", firstMs);
    std::printf("%-28s %10.3f\n", "hover cpu ms", hoverMs);
    std::printf("%-28s %10.3f\n", "field completion cpu ms", fieldsMs);
    std::printf("%-28s %10.3f\n", "routine completion cpu ms", routinesMs);
    std::printf("ratio_lsp_hover_vs_read_1e5 %.4f (goal <= 0.05)\n", hoverMs / readMs);
    // The slower of the two completion kinds decides the ratio.
    std::printf("ratio_lsp_completion_vs_read_1e5 %.4f (goal <= 0.05)\n", std::max(fieldsMs, routinesMs) / readMs);
    return 0;
}
