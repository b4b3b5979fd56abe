/*
 * Builds a per-user lock file path and keeps one QLockFile on it for the object's whole life.
 * TryAcquire takes that lock without waiting, and ChannelPath derives the socket path beside it by
 * replacing the ".lock" suffix.
 */
#include "shell/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>
#include <unistd.h>

TSingleInstance::TSingleInstance(const QString& name, const QString& dir)
{
    QString folder = dir;
    QString fileName = name + QStringLiteral(".lock");
    if (folder.isEmpty()) {
        folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (folder.isEmpty() || !QDir(folder).exists()) {
            folder = QDir::tempPath();
            fileName = QStringLiteral("%1-%2.lock").arg(name).arg(getuid());
        }
    }
    m_path = QDir(folder).filePath(fileName);
    m_lock = std::make_unique<QLockFile>(m_path);
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
}

bool TSingleInstance::TryAcquire()
{
    // Once this object holds the lock, a second call returns true without locking again;
    // tryLock(0) gives up at once while another live process holds it.
    return m_lock->isLocked() || m_lock->tryLock(0);
}

QString TSingleInstance::ChannelPath() const
{
    QString path = m_path;
    // Both name forms end in ".lock", so "QUARN.exe-1000.lock" becomes "QUARN.exe-1000.socket".
    path.chop(int(qstrlen(".lock")));
    return path + QStringLiteral(".socket");
}
