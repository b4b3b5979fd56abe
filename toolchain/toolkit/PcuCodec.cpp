/*
 * Packs unit text as a single gzip member whose two identification bytes are replaced by the
 * password's bytes, or kept as gzip's own when the password is disabled. unpackUnit reverses this
 * for one or more such members placed back to back. It checks each member's identification against
 * the same password, then restores gzip's bytes so zlib can inflate it.
 */
#include "PcuCodec.h"

#include <zlib.h>

namespace tools {
namespace {

constexpr int kGzipWindow = 15 + 16; // deflate window with the gzip wrapper

QByteArray idBytes(quint16 password, bool enabled)
{
    QByteArray id(2, '\0');
    // Low byte first: password 0x1234 gives 0x34, 0x12.
    id[0] = char(enabled ? (password & 0xFF) : 0x1F);
    id[1] = char(enabled ? (password >> 8) : 0x8B);
    return id;
}

} // namespace

QByteArray packUnit(const QByteArray& text, quint16 password, bool passwordEnabled)
{
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(text.size()))) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    zs.avail_in = uInt(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const int produced = int(zs.total_out);
    deflateEnd(&zs);
    // An empty array signals that compression did not finish.
    if (rc != Z_STREAM_END)
        return {};
    out.truncate(produced);
    out.replace(0, 2, idBytes(password, passwordEnabled));
    return out;
}

ValueResult<QByteArray> unpackUnit(const QByteArray& packed, quint16 password, bool passwordEnabled)
{
    const QByteArray id = idBytes(password, passwordEnabled);
    QByteArray result;
    QByteArray rest = packed;
    bool first = true;
    while (!rest.isEmpty()) {
        // 18 bytes is the smallest gzip member, a 10-byte header plus an 8-byte trailer. A short
        // or mismatched start is a failure only for the first member.
        if (rest.size() < 18 || rest.left(2) != id) {
            if (first)
                return ValueResult<QByteArray>::failure(QStringLiteral("not a compiled unit"));
            break; // trailing bytes after the last member are ignored
        }
        first = false;
        // zlib only knows the standard identification; put it back for inflation.
        rest[0] = char(0x1F);
        rest[1] = char(0x8B);
        z_stream zs{};
        if (inflateInit2(&zs, kGzipWindow) != Z_OK)
            return ValueResult<QByteArray>::failure(QStringLiteral("inflate failed"));
        zs.next_in = reinterpret_cast<Bytef*>(rest.data());
        zs.avail_in = uInt(rest.size());
        char buf[16384];
        int rc = Z_OK;
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(buf);
            zs.avail_out = sizeof buf;
            rc = inflate(&zs, Z_NO_FLUSH);
            result.append(buf, int(sizeof buf - zs.avail_out));
            // Output beyond 64 MiB in total is reported as damage instead of being allowed to keep
            // growing.
            if (result.size() > (64 << 20))
                rc = Z_MEM_ERROR;
        }
        const qsizetype used = qsizetype(zs.total_in);
        inflateEnd(&zs);
        if (rc != Z_STREAM_END)
            return ValueResult<QByteArray>::failure(QStringLiteral("damaged compiled unit"));
        // total_in counts only the bytes of this member, so what is left starts at the next
        // member.
        rest = rest.mid(used);
    }
    return ValueResult<QByteArray>::success(result);
}

} // namespace tools
