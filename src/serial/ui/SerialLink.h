#pragma once
// The monitor's connection to a port: opens it with the chosen settings, hands over what arrives,
// sends, and turns every failure (no such port, no permission, busy, unplugged) into a sentence
// for the user. The port can be lent to the device programmer and taken back afterwards.
#include <QObject>
#include <QSerialPort>
#include <QString>

class QTimer;

namespace serial {

struct PortSettings {
    QString port; // a name from the port list ("ttyUSB0") or a path ("/dev/pts/3")
    int baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

class SerialLink : public QObject {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // False when the port did not open; problem() has said why.
    bool open(const PortSettings& settings);
    void close();
    bool isOpen() const;
    const PortSettings& settings() const { return m_settings; }
    // Bytes queued for sending; false (with a problem()) when the port is not open or refuses.
    bool send(const QByteArray& bytes);

    // The device programmer needs the port: closed now, opened again by resume(). A port that
    // does not come back at once (the board restarts) is tried again for a few seconds.
    void suspend();
    void resume();
    bool isSuspended() const { return m_suspended; }

signals:
    void received(const QByteArray& bytes);
    void problem(const QString& message);
    // Opened or closed, by the user, by a failure or for the programmer.
    void stateChanged(bool open);

private:
    void readAll();
    void onError(QSerialPort::SerialPortError error);
    QString faultText(QSerialPort::SerialPortError error) const;
    void retryResume();
    bool hungUp() const;
    // The port went away while open: closed, and the user told.
    void lost();

    QSerialPort* m_port;
    PortSettings m_settings;
    QTimer* m_retry;
    QTimer* m_watch; // notices a port that hung up without an error
    int m_retriesLeft = 0;
    bool m_connected = false; // opened by the user and not failed since
    bool m_suspended = false;
};

} // namespace serial
