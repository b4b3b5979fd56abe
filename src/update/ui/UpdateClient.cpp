#include "update/ui/UpdateClient.h"

#include "update/UpdateLogic.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace update {

QNetworkProxy ProxySettings::toProxy() const
{
    if (!used || name.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, name, port, user, password);
}

UpdateClient::UpdateClient(QObject* parent) : QObject(parent), m_net(new QNetworkAccessManager(this))
{
    m_net->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // The server's answer to a wrong password is final: it is reported, not retried.
    connect(m_net, &QNetworkAccessManager::authenticationRequired, this, [](QNetworkReply*, QAuthenticator*) {});
}

void UpdateClient::SetProxy(const ProxySettings& proxy)
{
    m_net->setProxy(proxy.toProxy());
}

void UpdateClient::SetCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

QNetworkRequest UpdateClient::request(const QUrl& url) const
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("QUARN update"));
    r.setRawHeader("Accept", "text/html, text/plain, application/octet-stream, */*");
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setTransferTimeout(30000);
    if (!m_user.isEmpty())
        r.setRawHeader("Authorization", "Basic " + (m_user + u':' + m_password).toUtf8().toBase64());
    return r;
}

Transfer UpdateClient::Get(const QUrl& url)
{
    if (!IsAllowedAddress(url))
        return Transfer{false, false, 0, QStringLiteral("not a secure address: ") + url.toString(), {}, -1};
    return run(m_net->get(request(url)), kMaxPackageBytes, {});
}

Transfer UpdateClient::Head(const QUrl& url)
{
    if (!IsAllowedAddress(url))
        return Transfer{false, false, 0, QStringLiteral("not a secure address: ") + url.toString(), {}, -1};
    return run(m_net->head(request(url)), 0, {});
}

Transfer UpdateClient::Download(const QUrl& url, qint64 maxBytes, const std::function<void(qint64, qint64)>& progress)
{
    if (!IsAllowedAddress(url))
        return Transfer{false, false, 0, QStringLiteral("not a secure address: ") + url.toString(), {}, -1};
    return run(m_net->get(request(url)), maxBytes, progress);
}

void UpdateClient::Cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

Transfer UpdateClient::run(QNetworkReply* reply, qint64 maxBytes, const std::function<void(qint64, qint64)>& progress)
{
    Transfer t;
    m_reply = reply;
    m_cancelled = false;
    emit busyChanged(true);
    QEventLoop loop;
    bool tooLarge = false;
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Read as it arrives so that the size limit holds before the body is all in memory.
        const QByteArray block = reply->readAll();
        if (t.data.size() + block.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        t.data += block;
        if (progress)
            progress(t.data.size(), reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                                        ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                                        : -1);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (!tooLarge && reply->bytesAvailable() > 0 && t.data.size() + reply->bytesAvailable() <= maxBytes)
        t.data += reply->readAll();
    t.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    t.contentLength = length.isValid() ? length.toLongLong() : -1;
    t.cancelled = m_cancelled;
    t.ok = !tooLarge && !m_cancelled && reply->error() == QNetworkReply::NoError && t.status >= 200 && t.status < 300;
    if (!t.ok)
        t.error = tooLarge ? QStringLiteral("the download is larger than allowed") : reply->errorString();
    reply->deleteLater();
    m_reply = nullptr;
    emit busyChanged(false);
    return t;
}

} // namespace update
