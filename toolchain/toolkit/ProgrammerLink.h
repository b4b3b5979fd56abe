#pragma once
// The device programmer's side of the local-socket link with the IDE, written from the wire
// format alone (the IDE has its own code for it; golden bytes in the tests hold both to it).
//
// One message per connection: key (quint32, little endian), byte count (quint32, little
// endian), that many payload bytes. The receiver answers one byte: 1 when it took the message.
// The payload of key 0x2004B is the argument list as one command line: an argument holding a
// blank or a quote stands in quotes, a quote inside as three quotes; empty arguments are dropped.
#include <QByteArray>
#include <QObject>
#include <QStringList>

class QLocalServer;

namespace tools {

constexpr quint32 kKeyArguments = 0x2004B;
constexpr quint32 kKeyClose = 0x0010;
constexpr quint32 kKeyActivate = 0x0006;

QByteArray encodeArguments(const QStringList& args);
QStringList decodeArguments(const QByteArray& payload);
QByteArray encodeMessage(quint32 key, const QByteArray& payload);
// Takes one complete message off the front of `buffer`; false while it is incomplete (a count
// beyond any argument string empties the buffer: that is damage).
bool takeMessage(QByteArray& buffer, quint32* key, QByteArray* payload);

// Hands `payload` under `key` to the receiver listening on `name`; true when it took it.
bool sendMessage(const QString& name, quint32 key, const QByteArray& payload, int timeoutMs);
// True when a receiver listens on `name`.
bool receiverListens(const QString& name, int timeoutMs);

class ProgrammerListener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Listens on `name`, taking over a socket a crashed receiver left behind.
    bool listen(const QString& name);

signals:
    void received(quint32 key, const QByteArray& payload);

private:
    QLocalServer* m_server = nullptr;
};

} // namespace tools
