// The update server's start document: the published revision and checksums, and the decisions
// taken from them against an installed revision.
#include "FuzzSupport.h"
#include "update/UpdateLogic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString document = fuzz::textOf(fuzz::bytesOf(data, size));
    const std::optional<QString> server = update::FindServerRevision(document);
    if (server)
        fuzz::check(server->size() <= 7); // fewer when the document ends early

    for (const QString& installed : {QStringLiteral("5.12.01"), QStringLiteral("0.00.00"), QString()}) {
        const update::CheckOutcome outcome = update::CompareRevisions(server, installed);
        fuzz::check(server || outcome == update::CheckOutcome::NotFound);
        if (server)
            update::ChoosePackage(*server, installed);
    }

    for (const QString& package : {QStringLiteral("PelmorUpdate.run"), QString()}) {
        const std::optional<QByteArray> sha = update::FindPublishedSha256(document, package);
        if (sha) {
            // A published checksum is 64 lower-case hex digits, the form Sha256Hex gives.
            fuzz::check(sha->size() == 64);
            for (const char c : *sha)
                fuzz::check((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        }
    }
    return 0;
}
