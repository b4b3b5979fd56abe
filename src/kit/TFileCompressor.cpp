#include "kit/TFileCompressor.h"

#include "kit/AtomicFile.h"

#include <QFile>
#include <zlib.h>

namespace {

// Shared by every instance (see the header).
quint8 g_id1 = TFileCompressor::GzipId1;
quint8 g_id2 = TFileCompressor::GzipId2;

constexpr int kFlagHeaderCrc = 0x02;
constexpr int kFlagExtra = 0x04;
constexpr int kFlagName = 0x08;
constexpr int kFlagComment = 0x10;
constexpr int kFlagReserved = 0xE0;

// The source read in chunks, so a large or damaged file never makes us hold more than a chunk
// beyond what the output limit lets through.
class ChunkReader {
public:
    explicit ChunkReader(QFile& file) : m_file(file) {}

    bool ioError() const { return m_ioError; }

    // Next byte, or -1 at the end of the file (or on a read error).
    int byte()
    {
        if (m_pos >= m_data.size() && !fill())
            return -1;
        return quint8(m_data[m_pos++]);
    }
    bool skip(qint64 count)
    {
        for (; count > 0; --count)
            if (byte() < 0)
                return false;
        return true;
    }
    bool skipZeroTerminated()
    {
        for (int c = byte(); c != 0; c = byte())
            if (c < 0)
                return false;
        return true;
    }
    bool readLe32(quint32* value)
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = byte();
            if (c < 0)
                return false;
            v |= quint32(c) << (8 * i);
        }
        *value = v;
        return true;
    }
    // Unread bytes of the current chunk, refilled when it is used up.
    bool available(const char** data, qsizetype* size)
    {
        if (m_pos >= m_data.size() && !fill())
            return false;
        *data = m_data.constData() + m_pos;
        *size = m_data.size() - m_pos;
        return true;
    }
    void consume(qsizetype count) { m_pos += count; }

private:
    bool fill()
    {
        m_data = m_file.read(65536);
        m_pos = 0;
        if (m_data.isEmpty() && m_file.error() != QFileDevice::NoError)
            m_ioError = true;
        return !m_data.isEmpty();
    }

    QFile& m_file;
    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_ioError = false;
};

enum class MemberEnd { Complete, LimitReached, Damaged, ReadError };

// The header after the identification bytes; false when it is damaged or cut short.
bool skipHeader(ChunkReader& in)
{
    const int method = in.byte();
    const int flags = in.byte();
    if (method != Z_DEFLATED || flags < 0 || (flags & kFlagReserved))
        return false;
    if (!in.skip(6)) // modification time, extra flags, operating system
        return false;
    if (flags & kFlagExtra) {
        const int lo = in.byte();
        const int hi = in.byte();
        if (lo < 0 || hi < 0 || !in.skip(lo | (hi << 8)))
            return false;
    }
    if ((flags & kFlagName) && !in.skipZeroTerminated())
        return false;
    if ((flags & kFlagComment) && !in.skipZeroTerminated())
        return false;
    if ((flags & kFlagHeaderCrc) && !in.skip(2))
        return false;
    return true;
}

// Inflates one member's deflate data onto `out`, at most up to `limit` bytes in all, and checks
// its CRC-32 and length when the member was read to its end.
MemberEnd inflateMember(ChunkReader& in, QByteArray& out, qsizetype limit)
{
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return MemberEnd::Damaged;
    uLong crc = crc32(0L, Z_NULL, 0);
    quint32 length = 0;
    char chunk[16384];
    int rc = Z_OK;
    MemberEnd end = MemberEnd::Complete;
    while (rc != Z_STREAM_END) {
        const char* data = nullptr;
        qsizetype size = 0;
        if (!in.available(&data, &size)) {
            end = in.ioError() ? MemberEnd::ReadError : MemberEnd::Damaged; // cut short
            break;
        }
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        zs.avail_in = uInt(qMin<qsizetype>(size, 1 << 30));
        const qsizetype room = limit - out.size();
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = uInt(qMin<qsizetype>(sizeof chunk, room));
        rc = inflate(&zs, Z_NO_FLUSH);
        const uInt produced = uInt(qMin<qsizetype>(sizeof chunk, room)) - zs.avail_out;
        in.consume(size - qsizetype(zs.avail_in));
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            end = MemberEnd::Damaged;
            break;
        }
        out.append(chunk, produced);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk), produced);
        length += produced;
        if (out.size() >= limit && rc != Z_STREAM_END) {
            end = MemberEnd::LimitReached;
            break;
        }
    }
    inflateEnd(&zs);
    if (end != MemberEnd::Complete)
        return end;
    quint32 storedCrc = 0, storedLength = 0;
    if (!in.readLe32(&storedCrc) || !in.readLe32(&storedLength))
        return in.ioError() ? MemberEnd::ReadError : MemberEnd::Damaged;
    if (storedCrc != quint32(crc) || storedLength != length)
        return MemberEnd::Damaged;
    return MemberEnd::Complete;
}

} // namespace

void TFileCompressor::setPassWord(quint16 password)
{
    m_passWord = password;
    if (m_enablePassWord)
        setEnablePassWord(true);
}

void TFileCompressor::setEnablePassWord(bool on)
{
    m_enablePassWord = on;
    g_id1 = on ? quint8(m_passWord & 0xFF) : GzipId1;
    g_id2 = on ? quint8(m_passWord >> 8) : GzipId2;
}

QByteArray TFileCompressor::IdentificationBytes()
{
    QByteArray id(2, '\0');
    id[0] = char(g_id1);
    id[1] = char(g_id2);
    return id;
}

QByteArrayView TFileCompressor::GetBuffer() const
{
    return m_buffer.isEmpty() ? QByteArrayView() : QByteArrayView(m_buffer.constData(), m_buffer.size());
}

void TFileCompressor::fail(const QString& message) const
{
    if (WindowOnError && ShowError)
        ShowError(message);
}

int TFileCompressor::Uncompress()
{
    m_buffer.clear();
    QFile file(FileSource);
    if (FileSource.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Can't open: ") + FileSource);
        return ucSourceError;
    }
    ChunkReader in(file);
    const int id1 = in.byte();
    const int id2 = in.byte();
    if (in.ioError()) {
        fail(QStringLiteral("Can't open: ") + FileSource);
        return ucSourceError;
    }
    if (id1 != g_id1 || id2 != g_id2)
        return ucNotCompressed;

    // A file is written whole at the end, so the output is bounded the same way in both modes.
    QByteArray out;
    for (bool member = true; member;) {
        if (!skipHeader(in)) {
            fail(QStringLiteral("close Error."));
            return in.ioError() ? ucSourceError : ucCloseError;
        }
        const MemberEnd end = inflateMember(in, out, OutputLimit);
        if (end == MemberEnd::ReadError)
            return ucSourceError;
        if (end == MemberEnd::Damaged) {
            fail(QStringLiteral("close Error."));
            return ucCloseError;
        }
        if (end == MemberEnd::LimitReached)
            break;
        // Another member follows when the next bytes are the identification again; anything
        // else after a complete member is not ours and is left unread.
        const int next1 = in.byte();
        member = next1 >= 0 && next1 == g_id1 && in.byte() == g_id2;
    }
    file.close();

    if (unComptoBuff) {
        m_buffer = std::move(out); // QByteArray keeps a zero byte after its data
    } else if (!kit::writeFileAtomically(FileDestination, out)) {
        fail(QStringLiteral("Can't write: ") + FileDestination);
        return ucDestinationError;
    }
    if (DeleteSource)
        QFile::remove(FileSource);
    return ucOk;
}
