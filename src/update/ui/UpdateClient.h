#pragma once
// HTTP transfers of the update: GET into memory, HEAD for a size, GET of a package with progress
// and basic authentication. Each call waits in a local event loop, so the window keeps painting
// and answering; Cancel() ends the running transfer. Only HTTPS addresses are contacted (plain
// HTTP to this machine only), with certificate verification left on; every redirect hop is held
// to the same rule and may not fall from HTTPS to HTTP. Credentials answer the challenge of the
// address they were given for, never another host a redirect leads to.
#include <QByteArray>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace update {

struct Transfer {
    bool ok = false;          // finished with status 2xx
    bool cancelled = false;
    int status = 0;           // HTTP status; 0 when no answer came
    QString error;            // the network layer's text when not ok
    QByteArray data;          // the body (GET)
    qint64 contentLength = -1; // HEAD: the announced length, -1 when none
};

struct ProxySettings {
    bool used = false;
    QString name;
    quint16 port = 0;
    QString user;
    QString password;
    QNetworkProxy toProxy() const;
};

class UpdateClient : public QObject {
    Q_OBJECT
public:
    explicit UpdateClient(QObject* parent = nullptr);

    void SetProxy(const ProxySettings& proxy);
    // Credentials for the following requests (empty user: none); sent only when the requested
    // address itself asks for them.
    void SetCredentials(const QString& user, const QString& password);

    Transfer Get(const QUrl& url);
    Transfer Head(const QUrl& url);
    // GET of a package: `progress` is called with the bytes received so far and the total (-1
    // when unknown); a body larger than `maxBytes` ends the transfer as failed.
    Transfer Download(const QUrl& url, qint64 maxBytes, const std::function<void(qint64, qint64)>& progress);

    void Cancel();
    bool Busy() const { return m_reply != nullptr; }

signals:
    void busyChanged(bool busy);

private:
    QNetworkRequest request(const QUrl& url) const;
    Transfer run(QNetworkReply* reply, qint64 maxBytes, const std::function<void(qint64, qint64)>& progress);

    QNetworkAccessManager* m_net;
    QPointer<QNetworkReply> m_reply;
    QString m_user;
    QString m_password;
    QUrl m_origin;                   // the address the running request was made for
    QUrl m_hop;                      // where its redirects have led
    bool m_answeredChallenge = false; // the credentials were sent once for it
    bool m_cancelled = false;
};

} // namespace update
