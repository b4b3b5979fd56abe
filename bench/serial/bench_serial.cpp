// A board printing 10 MB as fast as a pseudo-terminal takes it (text lines and lines of numbers),
// watched by the serial monitor, against `cat` of the same port to /dev/null in the same run.
// Figures: the time until everything arrived, as a ratio to cat's, and the longest time the
// window's event loop went without running a 10 ms timer meanwhile (goal: well under 100 ms, so
// the window keeps painting and answering).
#include "PtyPair.h"
#include "serial/ui/SerialLink.h"
#include "serial/ui/TSerialMonitor.h"
#include "serial/ui/TSerialTextView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qsizetype kBurstBytes = 10 * 1024 * 1024;

QByteArray burst()
{
    QByteArray out;
    out.reserve(kBurstBytes + 100);
    for (int i = 0; out.size() < kBurstBytes; ++i) {
        if (i % 2)
            out += "temp:" + QByteArray::number(20 + i % 7) + " hum:" + QByteArray::number(40 + i % 11) + "\r\n";
        else
            out += "sample " + QByteArray::number(i) + " of the board's log, with some words after it\r\n";
    }
    out.truncate(kBurstBytes);
    out.chop(1);
    out += '\n';
    return out;
}

// cat reads the port to /dev/null; the time until the board's last write was taken.
double catMs(const QByteArray& data)
{
    testsupport::PtyPair pty;
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    cat.start(QStringLiteral("cat"), {pty.name()});
    if (!cat.waitForStarted())
        return -1;
    QThread::msleep(100); // cat has opened the port
    QElapsedTimer t;
    t.start();
    pty.print(data);
    const double ms = t.nsecsElapsed() / 1e6;
    cat.kill();
    cat.waitForFinished();
    return ms;
}

struct MonitorRun {
    double ms = -1;
    double longestStallMs = 0;
    bool lastLineShown = false;
};

MonitorRun monitorMs(const QByteArray& data)
{
    MonitorRun run;
    testsupport::PtyPair pty;
    serial::TSerialMonitor monitor;
    monitor.resize(900, 500);
    monitor.show();
    serial::PortSettings settings;
    settings.port = pty.name();
    settings.baudRate = 115200;
    if (!monitor.link().open(settings))
        return run;
    qsizetype received = 0;
    QObject::connect(&monitor.link(), &serial::SerialLink::received, [&](const QByteArray& b) { received += b.size(); });

    QElapsedTimer tick;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestStallMs = std::max(run.longestStallMs, tick.nsecsElapsed() / 1e6);
        tick.restart();
    });
    QElapsedTimer t;
    t.start();
    tick.start();
    ticker.start();
    QThread* writer = QThread::create([&pty, &data] { pty.print(data); });
    writer->start();
    while (received < data.size() && t.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    run.ms = t.nsecsElapsed() / 1e6;
    writer->wait();
    delete writer;
    // The view catches up on its timer.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    const QString shown = monitor.textView()->toPlainText();
    const QByteArray last = data.left(data.size() - 1).mid(data.left(data.size() - 1).lastIndexOf('\n') + 1);
    run.lastLineShown = shown.endsWith(QString::fromLatin1(last.trimmed()) + u'\n');
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray data = burst();
    double catBest = 1e18;
    MonitorRun best;
    best.ms = 1e18;
    for (int r = 0; r < 3; ++r) {
        catBest = std::min(catBest, catMs(data));
        const MonitorRun m = monitorMs(data);
        if (m.ms >= 0 && m.ms < best.ms)
            best = m;
        best.longestStallMs = std::max(best.longestStallMs, m.longestStallMs);
    }
    std::printf("burst: %.1f MB\n", data.size() / 1048576.0);
    std::printf("cat to /dev/null: %.0f ms\n", catBest);
    std::printf("serial monitor:   %.0f ms (last line shown: %s)\n", best.ms, best.lastLineShown ? "yes" : "NO");
    std::printf("longest event loop stall: %.0f ms\n", best.longestStallMs);
    std::printf("ratio_serial_10mb_burst_vs_cat %.2f (goal <= 3)\n", best.ms / catBest);
    std::printf("serial_10mb_longest_stall_ms %.0f (goal < 100)\n", best.longestStallMs);
    return best.lastLineShown ? 0 : 1;
}
