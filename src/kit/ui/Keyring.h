#pragma once
// Passwords the user asked to keep ("save settings"): held in the desktop's keyring (the Secret
// Service) under the service "QUARN", never in a file. Where no keyring answers, a password is
// kept only while the program runs, and `unavailable` is emitted once so the user can be told.
// The keyring answers asynchronously; reads call back when it has answered.
#include <QHash>
#include <QObject>
#include <functional>

namespace kit {

class Keyring : public QObject {
    Q_OBJECT
public:
    explicit Keyring(const QString& service = QStringLiteral("QUARN"), QObject* parent = nullptr);

    // Calls `done` with the password kept under `key` (empty when none is kept).
    void read(const QString& key, std::function<void(const QString&)> done);
    // Keeps `password` under `key`; an empty one removes what is kept.
    void write(const QString& key, const QString& password);

    // False once the keyring failed to answer; passwords then live only in this run.
    bool available() const { return m_available; }

signals:
    void unavailable(const QString& message);

private:
    void noteFailure(const QString& reason);

    QString m_service;
    QHash<QString, QString> m_thisRun;
    bool m_available = true;
};

} // namespace kit
