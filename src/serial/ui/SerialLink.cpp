/*
 * Wraps a QSerialPort with a connected flag and a suspended flag. open() and retryResume() set
 * connected; close(), suspend() and lost() clear it. onError() and the watch timer route a
 * vanished port to lost(), and the retry timer drives resume() through repeated open attempts.
 * faultText() maps Qt's error codes onto the PortFault sentences, checking the device file where
 * the code alone is ambiguous.
 */
#include "serial/ui/SerialLink.h"

#include "serial/PortSetup.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace serial {

namespace {
// One immediate try and 19 more at 250 ms keep resume() trying for about 4.75 seconds.
constexpr int kResumeTries = 20;
constexpr int kResumeIntervalMs = 250;
constexpr int kWatchIntervalMs = 300;
} // namespace

SerialLink::SerialLink(QObject* parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_retry(new QTimer(this)), m_watch(new QTimer(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &SerialLink::readAll);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialLink::onError);
    m_retry->setInterval(kResumeIntervalMs);
    connect(m_retry, &QTimer::timeout, this, &SerialLink::retryResume);
    m_watch->setInterval(kWatchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, [this] {
        if (m_connected && hungUp())
            lost();
    });
}

SerialLink::~SerialLink()
{
    // The port's signals must not reach a half-destroyed link.
    m_port->disconnect(this);
}

bool SerialLink::open(const PortSettings& settings)
{
    // Closing first also cancels a pending resume.
    close();
    m_settings = settings;
    m_port->setPortName(settings.port);
    m_port->setBaudRate(settings.baudRate);
    m_port->setDataBits(settings.dataBits);
    m_port->setParity(settings.parity);
    m_port->setStopBits(settings.stopBits);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    // m_connected is still false here, so onError() ignores the errors this open raises and the
    // text is made here instead. faultText() reads errorString() before clearError() wipes it.
    if (!m_port->open(QIODevice::ReadWrite)) {
        const QString why = faultText(m_port->error());
        m_port->clearError();
        emit problem(why);
        return false;
    }
    m_connected = true;
    m_watch->start();
    emit stateChanged(true);
    return true;
}

void SerialLink::close()
{
    m_retry->stop();
    m_suspended = false;
    // A suspended link is not connected, so it returns here with no stateChanged; a caller closing
    // a suspended link updates its own view.
    if (!m_connected)
        return;
    m_connected = false;
    m_watch->stop();
    m_port->close();
    emit stateChanged(false);
}

bool SerialLink::isOpen() const { return m_connected; }

bool SerialLink::send(const QByteArray& bytes)
{
    if (!m_connected) {
        emit problem(QStringLiteral("Not connected: nothing was sent."));
        return false;
    }
    if (m_port->write(bytes) != bytes.size()) {
        emit problem(PortFaultText(PortFault::Other, m_settings.port, m_port->errorString()));
        return false;
    }
    return true;
}

void SerialLink::suspend()
{
    if (!m_connected)
        return;
    readAll();
    m_connected = false;
    m_watch->stop();
    m_port->close();
    // Set before the signal, so a receiver asking isSuspended() during stateChanged sees true.
    m_suspended = true;
    emit stateChanged(false);
}

void SerialLink::resume()
{
    if (!m_suspended)
        return;
    m_retriesLeft = kResumeTries;
    retryResume();
}

void SerialLink::retryResume()
{
    if (!m_suspended) {
        m_retry->stop();
        return;
    }
    // Only the name is set again; speed and framing stay on the port from open().
    m_port->setPortName(m_settings.port);
    if (m_port->open(QIODevice::ReadWrite)) {
        m_retry->stop();
        m_suspended = false;
        m_connected = true;
        m_watch->start();
        emit stateChanged(true);
        return;
    }
    const QString why = faultText(m_port->error());
    m_port->clearError();
    // Example: m_retriesLeft starts at 20; the first failure leaves 19 and starts the timer, and
    // the twentieth leaves 0 and gives up.
    if (--m_retriesLeft > 0) {
        if (!m_retry->isActive())
            m_retry->start();
        return;
    }
    m_retry->stop();
    // Giving up emits problem but no stateChanged, the link having already reported closed at
    // suspend().
    m_suspended = false;
    emit problem(why);
}

void SerialLink::readAll()
{
    const QByteArray bytes = m_port->readAll();
    if (!bytes.isEmpty())
        emit received(bytes);
}

void SerialLink::onError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !m_connected)
        return; // failures of open() are reported there
    if (error == QSerialPort::TimeoutError)
        return;
    if (error == QSerialPort::ResourceError || error == QSerialPort::DeviceNotFoundError || hungUp()) {
        lost();
        return;
    }
    const QString why = faultText(error);
    m_port->clearError();
    emit problem(why);
}

bool SerialLink::hungUp() const
{
#ifdef Q_OS_UNIX
    // A port whose other side is gone (a pseudo-terminal closed, a device unplugged) reads as end
    // of file without an error Qt would report; poll() tells.
    if (!m_port->isOpen())
        return false;
    pollfd p{int(m_port->handle()), 0, 0};
    // A zero timeout makes this a check, not a wait; POLLHUP, POLLERR and POLLNVAL are reported
    // even with no events requested.
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
#else
    return false;
#endif
}

void SerialLink::lost()
{
    m_connected = false;
    m_watch->stop();
    if (m_port->isOpen()) {
        readAll();
        m_port->close();
    }
    m_port->clearError();
    emit stateChanged(false);
    emit problem(PortFaultText(PortFault::Gone, m_settings.port, {}));
}

QString SerialLink::faultText(QSerialPort::SerialPortError error) const
{
    const QString name = m_settings.port;
    // A path is used as given; a list name is turned into its device path so the file can be
    // checked.
    const QString location = name.startsWith(u'/') ? name : QSerialPortInfo(name).systemLocation();
    const QFileInfo file(location);
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortFaultText(PortFault::NotFound, name, {});
    case QSerialPort::PermissionError:
        // Qt says "permission" for a port another program has locked too; the file's own
        // permissions tell the two apart.
        if (file.exists() && (!file.isReadable() || !file.isWritable()))
            return PortFaultText(PortFault::Permission, name, {});
        return PortFaultText(PortFault::Busy, name, {});
    case QSerialPort::OpenError:
        return PortFaultText(PortFault::Busy, name, {});
    case QSerialPort::ResourceError:
        // While opening, a missing device file means the port never existed rather than went away.
        if (!m_connected && !file.exists())
            return PortFaultText(PortFault::NotFound, name, {});
        return PortFaultText(PortFault::Gone, name, {});
    default:
        return PortFaultText(PortFault::Other, name, m_port->errorString());
    }
}

} // namespace serial
