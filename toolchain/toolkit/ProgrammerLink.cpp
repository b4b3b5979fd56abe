/*
 * Carries tool arguments to a running device programmer over a local socket. encodeArguments and
 * decodeArguments turn an argument list into one command line and back, and encodeMessage and
 * takeMessage add and strip the key and byte-count header. sendMessage writes one message and
 * waits for a one-byte answer. ProgrammerListener keeps a buffer per connection, answers 1 for
 * each complete message, then emits received.
 */
#include "ProgrammerLink.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <memory>

namespace tools {

namespace {
constexpr int kHeader = 8;
constexpr quint32 kMaxPayload = 64 * 1024;

bool needsQuotes(const QString& arg)
{
    for (QChar c : arg)
        if (c.isSpace() || c == u'"')
            return true;
    return arg.isEmpty();
}
} // namespace

QByteArray encodeArguments(const QStringList& args)
{
    QStringList words;
    for (const QString& a : args)
        words << (needsQuotes(a) ? u'"' + QString(a).replace(u'"', QStringLiteral("\"\"\"")) + u'"' : a);
    return words.join(u' ').toUtf8();
}

QStringList decodeArguments(const QByteArray& payload)
{
    // Blanks separate words outside quotes; a quote opens or closes a quoted stretch, and three
    // quotes in a row inside one stand for a quote.
    const QString text = QString::fromUtf8(payload);
    QStringList out;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            if (quoted && text.mid(i, 3) == QLatin1String("\"\"\"")) {
                word += u'"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord && !word.isEmpty())
                out << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord && !word.isEmpty())
        out << word;
    return out;
}

QByteArray encodeMessage(quint32 key, const QByteArray& payload)
{
    QByteArray out(kHeader, '\0');
    qToLittleEndian<quint32>(key, out.data());
    qToLittleEndian<quint32>(quint32(payload.size()), out.data() + 4);
    return out + payload;
}

bool takeMessage(QByteArray& buffer, quint32* key, QByteArray* payload)
{
    if (buffer.size() < kHeader)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(buffer.constData() + 4);
    // An oversized count clears everything buffered and returns false, so any later bytes are read
    // as the start of a new header.
    if (count > kMaxPayload) {
        buffer.clear();
        return false;
    }
    // Example: a count of 5 needs 13 bytes, so with 12 buffered the message waits for more data.
    if (buffer.size() < kHeader + qsizetype(count))
        return false;
    *key = qFromLittleEndian<quint32>(buffer.constData());
    *payload = buffer.mid(kHeader, count);
    buffer.remove(0, kHeader + count);
    return true;
}

bool receiverListens(const QString& name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    const bool ok = socket.waitForConnected(timeoutMs);
    socket.abort();
    return ok;
}

bool sendMessage(const QString& name, quint32 key, const QByteArray& payload, int timeoutMs)
{
    // One clock spans connecting, writing and waiting for the answer, so the later waits get only
    // what is left of timeoutMs.
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeMessage(key, payload));
    while (socket.bytesToWrite() > 0 && clock.elapsed() < timeoutMs)
        if (!socket.waitForBytesWritten(int(timeoutMs - clock.elapsed())))
            break;
    // qMax keeps the wait at 1 ms or more, since a negative timeout would make waitForReadyRead
    // wait without limit.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, timeoutMs - clock.elapsed()))))
        return false;
    return socket.read(1) == QByteArray(1, '\1');
}

bool ProgrammerListener::listen(const QString& name)
{
    delete m_server;
    m_server = new QLocalServer(this);
    if (!m_server->listen(name)) {
        // removeServer deletes a leftover socket name so the second try can take it.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            // The buffer is shared with the readyRead handler and lives as long as that
            // connection, so a message split across reads is joined.
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
                *buffer += s->readAll();
                quint32 key = 0;
                QByteArray payload;
                while (takeMessage(*buffer, &key, &payload)) {
                    // The answer is flushed before the signal, so the sender's wait ends whatever
                    // the slot then does.
                    s->write(QByteArray(1, '\1'));
                    s->flush();
                    emit received(key, payload);
                }
            });
        }
    });
    return true;
}

} // namespace tools
