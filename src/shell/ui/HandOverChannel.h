#pragma once
// The local socket through which a second copy of the program hands its command line's files to
// the running copy (see shell/HandOver.h for the message). The socket lives beside the
// single-instance lock and only its owner may connect to it.
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace shell {

class HandOverListener : public QObject {
    Q_OBJECT
public:
    explicit HandOverListener(QObject* parent = nullptr);
    // Listens at `path`; a socket left there by a copy that crashed is replaced. False (see
    // ErrorString()) when it cannot listen: the program runs on, a second copy is then refused.
    bool Listen(const QString& path);
    QString ErrorString() const;

signals:
    void filesHanded(const QStringList& files);

private:
    void take(QLocalSocket* socket);
    QLocalServer* m_server;
};

enum class HandOverResult {
    Taken,    // the running copy opens the files
    Refused,  // it answered, but did not take them
    NoAnswer, // nobody listens there (or not its owner), or no answer in time
};
// Hands `files` (absolute paths) to the copy listening at `path`. It may be starting still, so a
// refused connection is tried again until `timeoutMs` has passed.
HandOverResult HandFilesTo(const QString& path, const QStringList& files, int timeoutMs = 3000);

} // namespace shell
