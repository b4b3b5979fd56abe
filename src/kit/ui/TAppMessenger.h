#pragma once
// Hands a short message to another running program: a local socket named after the receiver's
// "window class" (the device programmer listens on "tProgMain").
//
// Wire format, one message per connection: key (quint32, little endian), byte count (quint32,
// little endian), then that many payload bytes (UTF-8). The receiver answers one byte: 1 when it
// took the message, 0 otherwise.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class TAppMessenger : public QObject {
    Q_OBJECT
public:
    // Keys understood by the stand-in tools.
    static constexpr quint32 KeyArguments = 0x2004B; // payload: the new argument string
    static constexpr quint32 KeyClose = 0x0010;      // end the program
    static constexpr quint32 KeyActivate = 0x0006;   // come to the front

    explicit TAppMessenger(QObject* parent = nullptr);

    bool EnableInput = false;
    int WinMsgTimeout() const { return m_timeout; }
    // Below 100 ms is raised to 100; above 2000 ms is cut to 2000 so a hung receiver cannot stall us.
    void SetWinMsgTimeout(int ms);

    // True when a receiver of that class is listening.
    bool ClassExists(const QString& className) const;
    // Sends to the receiver of `className`: false when there is none, true otherwise (whatever it
    // answered), as a window found by class always takes the message.
    bool SendToClass(const QString& className, const QByteArray& text, quint32 key, int count);
    // Sends and reports whether the receiver answered that it took the message.
    bool SendAndConfirm(const QString& className, const QByteArray& text, quint32 key, int count);

    // The receiving side (the stand-in tools and tests use it). Messages arrive as OnWindowMsg.
    bool Listen(const QString& className);
    void StopListening();

    // The payload of KeyArguments: the arguments as one command line, each holding a blank or a
    // quote put in quotes (a quote inside as three quotes), which QProcess::splitCommand takes
    // apart again; empty arguments are dropped on the way.
    static QByteArray EncodeArguments(const QStringList& args);
    static QStringList DecodeArguments(const QByteArray& payload);

    static QByteArray EncodeMessage(quint32 key, const QByteArray& payload);
    // Takes one complete message off the front of `buffer`; false while it is incomplete.
    static bool DecodeMessage(QByteArray& buffer, quint32* key, QByteArray* payload);

signals:
    void OnWindowMsg(quint32 key, const QByteArray& payload);
    void OnBroadcastMsg(const QByteArray& payload, int count, quint32 key);

private:
    enum class SendResult { NoReceiver, NoAnswer, Refused, Taken };
    SendResult send(const QString& className, const QByteArray& payload, quint32 key) const;

    int m_timeout = 100;
    QLocalServer* m_server = nullptr;
};
