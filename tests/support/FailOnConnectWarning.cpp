// A connection Qt refuses at run time only prints a warning, and the feature behind it silently
// does nothing. In the GUI tests such a warning ends the test program with the message.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_previous = nullptr;

void failOnConnectWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previous)
        g_previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QObject::connect"))) {
        std::fprintf(stderr, "FAIL: run-time connection warning: %s\n", qPrintable(message));
        std::fflush(stderr);
        std::abort();
    }
}

// Qt Test installs its own message handler when the tests start; ours goes in front of whichever
// handler is current at the next event, and passes every message on to it.
class HandlerKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QtMessageHandler current = qInstallMessageHandler(failOnConnectWarning);
        if (current != failOnConnectWarning)
            g_previous = current;
        return QObject::eventFilter(watched, event);
    }
};

void installKeeper()
{
    static HandlerKeeper keeper;
    QCoreApplication::instance()->installEventFilter(&keeper);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installKeeper)
