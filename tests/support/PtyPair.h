#pragma once
// A pseudo-terminal pair standing in for a board on a serial port: the program under test opens
// name() like a port, the test writes what the board prints and reads what was sent to it, and
// closing the board end unplugs it.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

class PtyPair {
public:
    PtyPair()
    {
        char name[256] = {};
        if (openpty(&m_board, &m_port, name, nullptr, nullptr) != 0)
            return;
        m_name = QString::fromLocal8Bit(name);
        termios t{};
        tcgetattr(m_port, &t);
        cfmakeraw(&t); // no echo, no line editing: bytes pass as they are
        tcsetattr(m_port, TCSANOW, &t);
        fcntl(m_board, F_SETFL, fcntl(m_board, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair()
    {
        unplug();
        if (m_port >= 0)
            ::close(m_port);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isValid() const { return m_board >= 0; }
    // The port side, as a user types it in the port box.
    QString name() const { return m_name; }

    // What the board prints; returns once all of it was taken (blocks while the port side lags).
    bool print(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (m_board >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(m_board, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            // The port side has not read yet: wait until there is room.
            pollfd room{m_board, POLLOUT, 0};
            ::poll(&room, 1, 100);
        }
        return done == bytes.size();
    }
    // What reached the board, read until it holds `expected` or `ms` passed (events run meanwhile).
    QByteArray readUntil(const QByteArray& expected, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!m_received.contains(expected) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            char buf[4096];
            const ssize_t n = m_board >= 0 ? ::read(m_board, buf, sizeof buf) : -1;
            if (n > 0)
                m_received.append(buf, n);
            else
                QThread::msleep(5);
        }
        return m_received;
    }
    void forget() { m_received.clear(); }
    // The board is gone: the port side reads an error from now on.
    void unplug()
    {
        if (m_board >= 0)
            ::close(m_board);
        m_board = -1;
    }

private:
    int m_board = -1;
    int m_port = -1;
    QString m_name;
    QByteArray m_received;
};

} // namespace testsupport
