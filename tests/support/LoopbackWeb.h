#pragma once
// A few HTTP servers on loopback addresses (127.0.0.0/8 only) with a table of answers per origin,
// for tests of where requests go: redirects, challenges, and a server that also answers as an
// HTTP proxy, so that a request for a far host ends here and is recorded instead of leaving the
// machine. Every request is kept with the credentials it carried.
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

namespace testsupport {

class LoopbackWeb : public QObject {
public:
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray headers;          // extra header lines, each ending with "\r\n"
        QByteArray body;
        QByteArray credentials;      // "user:password" the request must carry, else 401 with a challenge
    };
    struct Request {
        QString origin;              // "http://host:port" the request was meant for
        QByteArray method;
        QByteArray path;
        QByteArray authorization;    // the header's value, empty when there was none
        bool viaProxy = false;       // sent to us as to a proxy (absolute address)
    };

    QList<Request> requests;

    // Listens on `address` (a loopback address); returns its origin, empty on failure.
    QString listen(const QHostAddress& address)
    {
        auto server = std::make_unique<QTcpServer>();
        if (!address.isLoopback() || !server->listen(address))
            return {};
        const QString origin = QStringLiteral("http://%1:%2").arg(address.toString()).arg(server->serverPort());
        QTcpServer* s = server.get();
        connect(s, &QTcpServer::newConnection, this, [this, s, origin] {
            while (QTcpSocket* socket = s->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, origin] { serve(socket, origin); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_servers.push_back(std::move(server));
        return origin;
    }
    // What `origin` + `path` answers; anything else is 404. A far host is named with its port
    // ("http://update.example:80").
    void route(const QString& origin, const QByteArray& path, const Answer& answer) { m_routes[origin.toLatin1() + path] = answer; }
    static Answer redirect(const QString& to, const QByteArray& status = "302 Found")
    {
        return {status, "Location: " + to.toLatin1() + "\r\n", {}, {}};
    }
    QList<Request> requestsFor(const QString& origin) const
    {
        QList<Request> out;
        for (const Request& r : requests)
            if (r.origin == origin)
                out << r;
        return out;
    }
    bool anyCredentials() const
    {
        for (const Request& r : requests)
            if (!r.authorization.isEmpty())
                return true;
        return false;
    }

private:
    void serve(QTcpSocket* socket, const QString& ownOrigin)
    {
        QByteArray& buf = m_buffers[socket];
        buf += socket->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        buf.remove(0, end + 4);
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request r;
        r.method = first.value(0);
        r.path = first.value(1);
        r.origin = ownOrigin;
        if (r.path.startsWith("http://")) { // a request to a proxy names the whole address
            const QUrl url(QString::fromLatin1(r.path));
            r.origin = QStringLiteral("http://%1:%2").arg(url.host()).arg(url.port(80));
            r.path = url.path(QUrl::FullyEncoded).toLatin1();
            r.viaProxy = true;
        }
        for (const QByteArray& l : lines)
            if (l.toLower().startsWith("authorization:"))
                r.authorization = l.mid(14).trimmed();
        requests << r;

        Answer a{"404 Not Found", {}, {}, {}};
        if (auto it = m_routes.constFind(r.origin.toLatin1() + r.path); it != m_routes.constEnd())
            a = *it;
        if (!a.credentials.isEmpty() && r.authorization != "Basic " + a.credentials.toBase64())
            a = {"401 Unauthorized", "WWW-Authenticate: Basic realm=\"update\"\r\n", "denied", {}};
        socket->write("HTTP/1.1 " + a.status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n" + a.headers + "\r\n");
        if (r.method != "HEAD")
            socket->write(a.body);
        socket->disconnectFromHost();
    }

    std::vector<std::unique_ptr<QTcpServer>> m_servers;
    QHash<QByteArray, Answer> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace testsupport
