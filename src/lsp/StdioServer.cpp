/*
 * Runs the language server over the process's standard streams. Standard output is kept for the
 * protocol under a new descriptor, and descriptor 1 is pointed at standard error. Input is then
 * read in chunks and fed to a MessageReader, and each complete item goes to the server until exit,
 * end of input or a failed write.
 */
#include "lsp/StdioServer.h"

#include "lsp/LanguageServer.h"
#include "lsp/MessageFraming.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define read _read
#define write _write
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lsp {
namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write cut short by a signal is retried, short writes loop for the rest, and zero or an
        // error ends the loop.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool WantsLanguageServer(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--lsp") == 0)
            return true;
    return false;
}

int RunStdioLanguageServer()
{
    // Flushed first so output already buffered reaches the real standard output before descriptor
    // 1 is redirected.
    std::fflush(stdout);
#ifdef Q_OS_WIN
    const int out = ::dup(1);
#else
    // The tools a make starts must not inherit the protocol's channel.
    const int out = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
#endif
    if (out < 0 || ::dup2(2, 1) < 0) {
        std::fprintf(stderr, "quarn --lsp: standard output cannot be taken over\n");
        return 1;
    }
    bool outputGone = false;
    // After one failed write the flag stops all further writes and ends the read loop.
    LanguageServer server([&](const QByteArray& body) {
        if (!outputGone && !writeAll(out, frameMessage(body)))
            outputGone = true;
    });
    MessageReader reader;
    char buffer[65536];
    while (!server.exitRequested() && !outputGone) {
        const auto n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the client went away without "exit"
        reader.feed(QByteArrayView(buffer, n));
        // Every complete item already buffered is handled before reading again; items after exit
        // are left unhandled.
        while (!server.exitRequested()) {
            const std::optional<FramedItem> item = reader.next();
            if (!item)
                break;
            if (item->kind == FramedItem::Kind::Message)
                server.handleMessage(item->body);
            else
                server.handleFramingProblem(*item);
        }
    }
    return server.exitRequested() ? server.exitCode() : 1;
}

} // namespace lsp
