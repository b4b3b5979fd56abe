/*
 * Sends short keyed messages between running programs over local sockets and receives them. A
 * sender connects to the socket named after the receiver, writes an eight-byte header plus payload
 * and waits for a one-byte answer. The receiving side buffers bytes per connection, takes off
 * every complete message, answers it and emits signals. EncodeArguments and DecodeArguments turn
 * an argument list into a payload string and back. One timeout, kept between 100 and 2000 ms,
 * bounds connecting, writing and waiting for the answer.
 */
#include "kit/ui/TAppMessenger.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {
constexpr int HeaderSize = 8;
constexpr quint32 MaxPayload = 64 * 1024; // an argument string; anything larger is damage
} // namespace

TAppMessenger::TAppMessenger(QObject* parent) : QObject(parent) {}

void TAppMessenger::SetWinMsgTimeout(int ms)
{
    // For example, 50 becomes 100 and 5000 becomes 2000.
    m_timeout = qBound(100, ms, 2000);
}

QByteArray TAppMessenger::EncodeArguments(const QStringList& args)
{
    QStringList words;
    for (const QString& a : args) {
        // An argument stays bare only when it is non-empty and holds no whitespace and no quote;
        // otherwise each quote is tripled and the whole is wrapped in quotes, so a"b becomes
        // "a"""b" and an empty argument becomes "".
        const bool plain = !a.isEmpty() && std::none_of(a.begin(), a.end(), [](QChar c) { return c.isSpace() || c == u'"'; });
        words << (plain ? a : u'"' + QString(a).replace(u'"', QStringLiteral("\"\"\"")) + u'"');
    }
    return words.join(u' ').toUtf8();
}

QStringList TAppMessenger::DecodeArguments(const QByteArray& payload)
{
    return QProcess::splitCommand(QString::fromUtf8(payload));
}

QByteArray TAppMessenger::EncodeMessage(quint32 key, const QByteArray& payload)
{
    // Key in bytes 0 to 3 and payload size in bytes 4 to 7: key 6 with a 3-byte payload gives 06
    // 00 00 00 03 00 00 00, then the payload.
    QByteArray out(HeaderSize, '\0');
    qToLittleEndian<quint32>(key, out.data());
    qToLittleEndian<quint32>(quint32(payload.size()), out.data() + 4);
    return out + payload;
}

bool TAppMessenger::DecodeMessage(QByteArray& buffer, quint32* key, QByteArray* payload)
{
    if (buffer.size() < HeaderSize)
        return false;
    // The size is checked before the key is read: a header announcing more than 64 KiB empties the
    // whole buffer and yields no message.
    const quint32 count = qFromLittleEndian<quint32>(buffer.constData() + 4);
    if (count > MaxPayload) {
        buffer.clear();
        return false;
    }
    // An incomplete message leaves the buffer untouched, so the next read appends to it and
    // decoding is tried again.
    if (buffer.size() < HeaderSize + qsizetype(count))
        return false;
    *key = qFromLittleEndian<quint32>(buffer.constData());
    *payload = buffer.mid(HeaderSize, count);
    // Only the consumed message is removed, so a second message that arrived in the same read is
    // taken off by the next call.
    buffer.remove(0, HeaderSize + count);
    return true;
}

bool TAppMessenger::ClassExists(const QString& className) const
{
    // Connects and drops the connection at once; true only when the connection succeeds within the
    // timeout.
    QLocalSocket socket;
    socket.connectToServer(className);
    const bool ok = socket.waitForConnected(m_timeout);
    socket.abort();
    return ok;
}

TAppMessenger::SendResult TAppMessenger::send(const QString& className, const QByteArray& payload, quint32 key) const
{
    // The clock starts before connecting, so writing and waiting for the answer get only what
    // remains of the timeout once the connection stands.
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(className);
    if (!socket.waitForConnected(m_timeout))
        return SendResult::NoReceiver;
    socket.write(EncodeMessage(key, payload));
    // Writes until everything is sent or the time is used up; a failed wait ends the loop early
    // and the answer is still awaited.
    while (socket.bytesToWrite() > 0 && clock.elapsed() < m_timeout) {
        if (!socket.waitForBytesWritten(int(m_timeout - clock.elapsed())))
            break;
    }
    // An answer already buffered skips the wait; qMax keeps the wait at 1 ms or more, since a
    // negative wait in Qt means waiting without limit.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, m_timeout - clock.elapsed()))))
        return SendResult::NoAnswer;
    const QByteArray answer = socket.read(1);
    socket.disconnectFromServer();
    // Only a single byte 1 counts as taken; a 0 or any other byte is a refusal.
    return answer == QByteArray(1, '\1') ? SendResult::Taken : SendResult::Refused;
}

bool TAppMessenger::SendToClass(const QString& className, const QByteArray& text, quint32 key, int count)
{
    // A negative count sends an empty payload and a count beyond the text sends it whole; no
    // answer and a refusal both still return true.
    return send(className, text.left(qMax(0, count)), key) != SendResult::NoReceiver;
}

bool TAppMessenger::SendAndConfirm(const QString& className, const QByteArray& text, quint32 key, int count)
{
    // True only when the receiver answered byte 1 within the timeout.
    return send(className, text.left(qMax(0, count)), key) == SendResult::Taken;
}

bool TAppMessenger::Listen(const QString& className)
{
    // Any previous server is closed first, so calling Listen again replaces it.
    StopListening();
    m_server = new QLocalServer(this);
    if (!m_server->listen(className)) {
        // A receiver that crashed leaves its socket file behind.
        QLocalServer::removeServer(className);
        // The second attempt is the last; on failure no server is kept and m_server stays null.
        if (!m_server->listen(className)) {
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            // Each connection has its own buffer, shared with its read handler, so partial
            // messages from different senders never mix.
            auto buffer = std::make_shared<QByteArray>();
            // The socket deletes itself once the sender disconnects.
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
                *buffer += s->readAll();
                quint32 key = 0;
                QByteArray payload;
                while (DecodeMessage(*buffer, &key, &payload)) {
                    // Every complete message is answered with byte 1 before its signals are
                    // emitted; this side writes no 0.
                    s->write(QByteArray(1, '\1'));
                    s->flush();
                    emit OnWindowMsg(key, payload);
                    // OnWindowMsg is always emitted; OnBroadcastMsg is added only while
                    // EnableInput is set, with the payload size as its count.
                    if (EnableInput)
                        emit OnBroadcastMsg(payload, int(payload.size()), key);
                }
            });
        }
    });
    return true;
}

void TAppMessenger::StopListening()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}
