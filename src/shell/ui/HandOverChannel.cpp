/*
 * Both ends of the hand-over socket. HandOverListener accepts each connection on a QLocalServer,
 * collects the bytes until the message ends with a blank line or passes MaxHandOverBytes, decodes
 * them with DecodeHandOver, answers one byte (1 taken, 0 not) and emits filesHanded for a
 * non-empty list. A peer that is silent for kReadLimitMs gets 0; one that hangs up is dropped
 * without an answer. HandFilesTo is the sending side: it retries the connection every 100 ms,
 * writes EncodeHandOver(files) and waits for the answer byte, all within one deadline.
 */
#include "shell/ui/HandOverChannel.h"

#include "shell/HandOver.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <memory>
#include <unistd.h>

namespace shell {

namespace {

constexpr int kReadLimitMs = 5000; // a peer that stops half-way is dropped after this

// Complete when the blank line that ends every message has arrived.
bool isComplete(const QByteArray& received) { return received.endsWith("\n\n"); }

} // namespace

HandOverListener::HandOverListener(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    // Access to the socket is limited to the user running the program.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            take(socket);
    });
}

bool HandOverListener::Listen(const QString& path)
{
    // The single-instance lock is ours, so a socket at this path is a dead copy's leftover.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

QString HandOverListener::ErrorString() const { return m_server->errorString(); }

void HandOverListener::take(QLocalSocket* socket)
{
    socket->setParent(this);
    // Shared, so every call of the readyRead handler adds to the same buffer.
    auto received = std::make_shared<QByteArray>();
    auto* limit = new QTimer(socket);
    limit->setSingleShot(true);
    // Disconnecting the socket's signals first keeps the disconnected handler and the timer from
    // running again after the answer is sent.
    const auto finish = [socket, limit](char answer) {
        limit->stop();
        socket->disconnect();
        socket->write(&answer, 1);
        socket->flush();
        socket->disconnectFromServer();
        socket->deleteLater();
    };
    connect(limit, &QTimer::timeout, socket, [finish] { finish(0); });
    // A peer that hangs up before a full message is cleaned up without an answer, and no files are
    // emitted.
    connect(socket, &QLocalSocket::disconnected, socket, [socket, limit] {
        limit->stop();
        socket->disconnect();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received, finish] {
        *received += socket->read(MaxHandOverBytes + 1 - received->size());
        if (!isComplete(*received) && received->size() <= MaxHandOverBytes)
            return; // more to come
        const std::optional<QStringList> files = DecodeHandOver(*received);
        // The answer is sent before the signal is emitted; an empty but valid list is answered 1
        // and emits nothing.
        finish(files ? 1 : 0);
        if (files && !files->isEmpty())
            emit filesHanded(*files);
    });
    // The limit covers the whole message from the moment of connection, not each read.
    limit->start(kReadLimitMs);
}

HandOverResult HandFilesTo(const QString& path, const QStringList& files, int timeoutMs)
{
    // One deadline covers connecting, writing and waiting for the answer.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        // Only a socket of our own user is a copy of ours; anything else gets no file names.
        const QFileInfo info(path);
        // A socket file that is missing or owned by another user is not connected to; the loop
        // waits and tries again until the deadline.
        if (info.exists() && info.ownerId() == uint(getuid())) {
            socket.connectToServer(path);
            // The wait is at least 1 ms, also when the deadline is reached or has no end (a
            // remaining time of -1).
            if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        if (deadline.hasExpired())
            return HandOverResult::NoAnswer;
        QThread::msleep(100);
    }
    socket.write(EncodeHandOver(files));
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return HandOverResult::NoAnswer;
    // Waits until at least the one answer byte is there.
    while (socket.bytesAvailable() < 1)
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return HandOverResult::NoAnswer;
    char answer = 0;
    socket.read(&answer, 1);
    // Any byte other than 1 counts as refused.
    return answer == 1 ? HandOverResult::Taken : HandOverResult::Refused;
}

} // namespace shell
