#include "kit/ui/Keyring.h"

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace kit {

// Jobs are never deleted: the keyring library may call back into a job after it has reported
// its end (seen when no session bus answers), so a deleted job would crash the program. They
// are few (one per password read or saved) and small. Each job's end is taken once; the
// connections end with this object.
Keyring::Keyring(const QString& service, QObject* parent) : QObject(parent), m_service(service) {}

void Keyring::read(const QString& key, std::function<void(const QString&)> done)
{
    if (!m_available) {
        done(m_thisRun.value(key));
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(false);
    job->setKey(key);
    auto answered = std::make_shared<bool>(false);
    connect(job, &QKeychain::Job::finished, this, [this, key, answered, done = std::move(done)](QKeychain::Job* j) {
        if (std::exchange(*answered, true))
            return;
        auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(j);
        if (j->error() == QKeychain::NoError)
            m_thisRun.insert(key, readJob->textData());
        else if (j->error() != QKeychain::EntryNotFound)
            noteFailure(j->errorString());
        done(m_thisRun.value(key));
    });
    job->start();
}

void Keyring::write(const QString& key, const QString& password)
{
    if (password.isEmpty())
        m_thisRun.remove(key);
    else
        m_thisRun.insert(key, password);
    if (!m_available)
        return;
    QKeychain::Job* job = nullptr;
    if (password.isEmpty()) {
        auto* remove = new QKeychain::DeletePasswordJob(m_service);
        remove->setKey(key);
        job = remove;
    } else {
        auto* store = new QKeychain::WritePasswordJob(m_service);
        store->setKey(key);
        store->setTextData(password);
        job = store;
    }
    job->setAutoDelete(false);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* j) {
        if (j->error() != QKeychain::NoError && j->error() != QKeychain::EntryNotFound)
            noteFailure(j->errorString());
    });
    job->start();
}

void Keyring::noteFailure(const QString& reason)
{
    if (!m_available)
        return;
    m_available = false;
    emit unavailable(QStringLiteral("No keyring answered (%1): passwords are kept only until QUARN ends.").arg(reason));
}

} // namespace kit
