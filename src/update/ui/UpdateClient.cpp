/*
 * Wraps a QNetworkAccessManager so that each GET or HEAD runs to the end inside run()'s local
 * QEventLoop and comes back as a Transfer value. Get, Head and Download first refuse any address
 * that IsAllowedAddress rejects. They then hand the reply to run(), which records the origin and
 * current hop, checks every redirect with IsAllowedRedirect, caps the body as it arrives and fills
 * in ok, status and error. The authenticationRequired handler reads m_reply, m_origin, m_hop and
 * m_answeredChallenge, which run() resets for each request. Cancel() aborts whichever reply
 * m_reply holds.
 */
#include "update/ui/UpdateClient.h"

#include "update/UpdateLogic.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace update {

// With the box unticked or the host name empty the result is NoProxy, so a ticked box with an
// empty name field still means a direct connection; otherwise the result is an HTTP proxy with the
// given port and login.
QNetworkProxy ProxySettings::toProxy() const
{
    if (!used || name.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, name, port, user, password);
}

UpdateClient::UpdateClient(QObject* parent) : QObject(parent), m_net(new QNetworkAccessManager(this))
{
    // The manager starts with no proxy at all, not the application-wide one, until SetProxy is
    // called.
    m_net->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Credentials go only in answer to a challenge of the address they were given for, and only
    // once per request: the server's answer to a wrong password is final, it is reported, not retried.
    connect(m_net, &QNetworkAccessManager::authenticationRequired, this, [this](QNetworkReply* reply, QAuthenticator* auth) {
        if (reply != m_reply || m_user.isEmpty() || m_answeredChallenge || !IsSameOrigin(m_origin, m_hop)
            || !IsSameOrigin(m_origin, reply->url()))
            return;
        // The flag is set before answering, so a second challenge on the same request (a wrong
        // password) finds it true and gets nothing back; the refusal then reaches run() as a
        // failure.
        m_answeredChallenge = true;
        auth->setUser(m_user);
        auth->setPassword(m_password);
    });
}

void UpdateClient::SetProxy(const ProxySettings& proxy)
{
    m_net->setProxy(proxy.toProxy());
}

void UpdateClient::SetCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
    // Credentials the manager kept from an earlier answer are not sent again on their own.
    m_net->clearAccessCache();
}

QNetworkRequest UpdateClient::request(const QUrl& url) const
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("QUARN update"));
    r.setRawHeader("Accept", "text/html, text/plain, application/octet-stream, */*");
    // Each hop is checked before it is followed (run()).
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // The redirected handler in run() still checks each of these five hops before it is followed.
    r.setMaximumRedirectsAllowed(5);
    // A transfer with no data moving for 30 s is aborted and ends as not ok, with the network
    // layer's text.
    r.setTransferTimeout(30000);
    return r;
}

Transfer UpdateClient::Get(const QUrl& url)
{
    // The address is refused before any reply exists, so status stays 0, contentLength stays -1
    // and busyChanged is never emitted.
    if (!IsAllowedAddress(url))
        return Transfer{false, false, 0, QStringLiteral("not a secure address: ") + url.toString(), {}, -1};
    return run(m_net->get(request(url)), kMaxPackageBytes, {});
}

Transfer UpdateClient::Head(const QUrl& url)
{
    if (!IsAllowedAddress(url))
        return Transfer{false, false, 0, QStringLiteral("not a secure address: ") + url.toString(), {}, -1};
    // HEAD expects no body, so the limit is 0: any non-empty block that did arrive would make
    // run() abort as too large.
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
    // run() clears this flag when it starts, so a Cancel made while no transfer runs does not
    // affect the next one.
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

Transfer UpdateClient::run(QNetworkReply* reply, qint64 maxBytes, const std::function<void(qint64, qint64)>& progress)
{
    Transfer t;
    // Per-request state used by the auth handler and by Cancel: the origin and hop both start at
    // the requested URL, and no challenge has been answered yet.
    m_reply = reply;
    m_origin = m_hop = reply->url();
    m_answeredChallenge = false;
    m_cancelled = false;
    emit busyChanged(true);
    // The local loop keeps delivering events, so the window repaints and a cancel button can call
    // Cancel() while the caller waits here.
    QEventLoop loop;
    bool tooLarge = false;
    QString refusedHop;
    connect(reply, &QNetworkReply::redirected, &loop, [&, reply](const QUrl& target) {
        const QUrl next = m_hop.resolved(target);
        if (!IsAllowedRedirect(m_hop, next)) {
            refusedHop = next.toString();
            reply->abort();
            return;
        }
        m_hop = next;
        emit reply->redirectAllowed();
    });
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Read as it arrives so that the size limit holds before the body is all in memory.
        const QByteArray block = reply->readAll();
        // With maxBytes 100, 60 bytes already held and a block of 50, the sum is 110 > 100, so the
        // reply is aborted and none of the block is kept.
        if (t.data.size() + block.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        t.data += block;
        // The total passed to progress is -1 when the server sent no Content-Length.
        if (progress)
            progress(t.data.size(), reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                                        ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                                        : -1);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished again, so exec() would wait for
    // nothing.
    if (!reply->isFinished())
        loop.exec();
    // Bytes still unread at the end are added only if they fit the limit; if they would not fit,
    // they are left out without setting tooLarge.
    if (!tooLarge && reply->bytesAvailable() > 0 && t.data.size() + reply->bytesAvailable() <= maxBytes)
        t.data += reply->readAll();
    t.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    t.contentLength = length.isValid() ? length.toLongLong() : -1;
    t.cancelled = m_cancelled;
    // ok needs all of these: no limit breach, no refused hop, no cancel, no network error and a
    // 2xx status. A status of 0, meaning no HTTP answer, fails as well.
    t.ok = !tooLarge && refusedHop.isEmpty() && !m_cancelled && reply->error() == QNetworkReply::NoError
        && t.status >= 200 && t.status < 300;
    if (!refusedHop.isEmpty()) {
        // What the refused hop answered is not the document asked for.
        t.data.clear();
        t.status = 0;
        t.error = QStringLiteral("redirected to an address that is not allowed: ") + refusedHop;
    } else if (!t.ok) {
        // Cancels and timeouts end up here with the network layer's text; t.cancelled lets the
        // caller tell a user's cancel apart from other failures.
        t.error = tooLarge ? QStringLiteral("the download is larger than allowed") : reply->errorString();
    }
    // The reply is deleted once control is back in the event loop. Clearing m_reply makes Busy()
    // false and stops Cancel() from aborting a reply that has already ended.
    reply->deleteLater();
    m_reply = nullptr;
    emit busyChanged(false);
    return t;
}

} // namespace update
