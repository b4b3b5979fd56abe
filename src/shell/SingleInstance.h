#pragma once
// One running copy per user: a lock file named after the program in the user's runtime folder.
// A lock left by a crashed copy is taken over (its process no longer exists).
#include <QLockFile>
#include <QString>
#include <memory>

class TSingleInstance {
public:
    // `dir` empty: the user's runtime folder, else the temporary folder with the user id in the name.
    explicit TSingleInstance(const QString& name = QStringLiteral("QUARN.exe"), const QString& dir = QString());
    bool TryAcquire();
    QString LockPath() const { return m_path; }
    // Where the running copy listens for the files a second copy hands over (beside the lock).
    QString ChannelPath() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
