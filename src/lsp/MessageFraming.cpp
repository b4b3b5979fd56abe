/*
 * Cuts a client's byte stream into bodies: feed appends bytes, and next is called until it yields
 * nothing, first reading a header block and then waiting for the body length it announced. The
 * buffer, the awaited length, the bytes left to skip and the resynchronising flag carry a
 * half-read message across feeds; an oversized body or an unreadable header comes out once as a
 * problem item.
 */
#include "lsp/MessageFraming.h"

#include <QList>

namespace lsp {
namespace {

constexpr QByteArrayView kHeaderEnd("\r\n\r\n");
constexpr QByteArrayView kLengthField("content-length");

// The value of "Content-Length" in a header block; -1 when it is missing or not a number.
qsizetype contentLength(QByteArrayView header, QString* problem)
{
    qsizetype length = -1;
    // Lines are split on LF and trimmed, so CR LF endings and stray blanks are both accepted; a
    // repeated Content-Length leaves the last value.
    for (QByteArrayView line : QByteArray(header.toByteArray()).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) {
            *problem = QStringLiteral("header line without ':'");
            return -1;
        }
        if (line.first(colon).trimmed().compare(kLengthField, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const qlonglong value = line.sliced(colon + 1).trimmed().toLongLong(&ok);
        if (!ok || value < 0) {
            *problem = QStringLiteral("Content-Length is not a number");
            return -1;
        }
        length = qsizetype(value);
    }
    // A problem set by an earlier line is kept; otherwise the block simply had no length field.
    if (length < 0 && problem->isEmpty())
        *problem = QStringLiteral("header without Content-Length");
    return length;
}

} // namespace

void MessageReader::feed(QByteArrayView bytes)
{
    // Bytes still owed by an oversized body are dropped before buffering, so such a body never
    // sits in memory.
    if (m_skipping > 0) {
        const qsizetype dropped = std::min(m_skipping, bytes.size());
        m_skipping -= dropped;
        bytes = bytes.sliced(dropped);
    }
    m_buffer.append(bytes);
}

std::optional<FramedItem> MessageReader::next()
{
    // The skip can exceed what was buffered when the header was read, so nothing else is parsed
    // until all of it is gone.
    if (m_skipping > 0) {
        const qsizetype dropped = std::min(m_skipping, m_buffer.size());
        m_skipping -= dropped;
        m_buffer.remove(0, dropped);
        if (m_skipping > 0)
            return std::nullopt;
    }
    if (m_bodyLength < 0) {
        if (std::optional<FramedItem> problem = readHeader())
            return problem;
        if (m_bodyLength < 0)
            return std::nullopt;
    }
    if (m_buffer.size() < m_bodyLength)
        return std::nullopt;
    FramedItem item;
    item.body = m_buffer.left(m_bodyLength);
    m_buffer.remove(0, m_bodyLength);
    m_bodyLength = -1;
    return item;
}

std::optional<FramedItem> MessageReader::readHeader()
{
    if (m_resynchronising) {
        resynchronise();
        // Fewer bytes than the field name may be the start of a name that resynchronise kept, so
        // the reader waits for more before looking for a header end.
        if (m_buffer.size() < kLengthField.size())
            return std::nullopt;
        m_resynchronising = false;
    }
    const qsizetype end = m_buffer.indexOf(kHeaderEnd);
    if ((end < 0 && m_buffer.size() > kMaxHeaderBytes) || end > kMaxHeaderBytes) {
        // Dropping one byte means resynchronising cannot stop at the same Content-Length again, so
        // the reader always moves on.
        m_buffer.remove(0, 1);
        m_resynchronising = true;
        return FramedItem{FramedItem::Kind::BadHeader, {}, QStringLiteral("header longer than %1 bytes").arg(kMaxHeaderBytes)};
    }
    if (end < 0)
        return std::nullopt;
    QString problem;
    const qsizetype length = contentLength(QByteArrayView(m_buffer).first(end), &problem);
    m_buffer.remove(0, end + kHeaderEnd.size());
    if (length < 0) {
        m_resynchronising = true;
        return FramedItem{FramedItem::Kind::BadHeader, {}, problem};
    }
    // Example: with a 32 MiB limit, a 40 MiB length and 1000 bytes buffered, all 1000 go and 40
    // MiB minus 1000 are left in m_skipping.
    if (length > m_limit) {
        const qsizetype dropped = std::min(length, m_buffer.size());
        m_buffer.remove(0, dropped);
        m_skipping = length - dropped;
        return FramedItem{FramedItem::Kind::TooLarge, {},
                          QStringLiteral("message of %1 bytes is above the limit of %2 bytes").arg(length).arg(m_limit)};
    }
    m_bodyLength = length;
    return std::nullopt;
}

void MessageReader::resynchronise()
{
    for (qsizetype from = 0; from < m_buffer.size(); ++from) {
        // OR with 0x20 lowers an ASCII letter, so 'C' and 'c' both start a candidate.
        if ((m_buffer[from] | 0x20) != 'c')
            continue;
        const QByteArrayView rest = QByteArrayView(m_buffer).sliced(from);
        // A candidate cut short by the end of the buffer is compared only as far as it goes and
        // kept, since the rest may come with the next feed.
        const qsizetype n = std::min(rest.size(), kLengthField.size());
        if (rest.first(n).compare(kLengthField.first(n), Qt::CaseInsensitive) == 0) {
            m_buffer.remove(0, from);
            return;
        }
    }
    m_buffer.clear();
}

QByteArray frameMessage(const QByteArray& body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace lsp
