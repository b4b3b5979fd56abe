#pragma once
// The byte stream of a language client cut into messages: a header block ("Content-Length: N",
// other fields ignored) ended by an empty line, then N bytes of body. A body above the size limit
// is skipped as it arrives, never held; a header block that cannot be read is dropped up to the
// next "Content-Length", so one bad message does not end the conversation.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace lsp {

constexpr qsizetype kDefaultMessageLimit = 32 * 1024 * 1024;
constexpr qsizetype kMaxHeaderBytes = 4096;

struct FramedItem {
    enum class Kind { Message, TooLarge, BadHeader };
    Kind kind = Kind::Message;
    QByteArray body;  // Message only
    QString problem;  // TooLarge and BadHeader: what was wrong, for the error reply
};

class MessageReader {
public:
    explicit MessageReader(qsizetype messageLimit = kDefaultMessageLimit) : m_limit(messageLimit) {}

    void feed(QByteArrayView bytes);
    // The next complete message or problem; nothing until more bytes are fed.
    std::optional<FramedItem> next();
    // Bytes held for an unfinished message (at most its header or the limit).
    qsizetype buffered() const { return m_buffer.size(); }

private:
    std::optional<FramedItem> readHeader();
    // After a header that could not be read: drops the bytes before the next "Content-Length"
    // (all of them when there is none); a partial name at the end is kept for the next bytes.
    void resynchronise();

    qsizetype m_limit;
    QByteArray m_buffer;
    qsizetype m_bodyLength = -1; // body awaited after a header that was read
    qsizetype m_skipping = 0;    // bytes of a too large body still to be thrown away
    bool m_resynchronising = false;
};

// A body with its header, ready to write.
QByteArray frameMessage(const QByteArray& body);

} // namespace lsp
