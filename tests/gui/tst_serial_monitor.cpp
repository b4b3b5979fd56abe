// The serial monitor walked in the real main window against a pseudo-terminal standing in for the
// board: "Tools" → "Serial monitor", the port typed in, "Connect", the board's text and numbers
// in the monitor and the plotter, a command sent with each line end, the history, the board
// unplugged, the port lent to the device programmer, and the received bytes saved.
#include "PtyPair.h"
#include "UserSession.h"

#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "kit/ui/TAppMessenger.h"
#include "serial/ui/SerialLink.h"
#include "serial/ui/TSerialController.h"
#include "serial/ui/TSerialMonitor.h"
#include "serial/ui/TSerialPlotter.h"
#include "serial/ui/TSerialTextView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUuid>
#include <QtTest>

using namespace testsupport;
using serial::TSerialMonitor;

class TstSerialMonitor : public QObject {
    Q_OBJECT
private slots:
    void aBoardIsWatchedAndCommanded();
    void sentLinesGetTheChosenLineEnd();
    void unpluggingIsReported();
    void aPortThatIsNotThereIsReported();
    void thePortIsLentToTheProgrammer();
    void theSpeedComesFromTheProject();
    void receivedBytesAreSavedAsTheyCame();
};

namespace {

struct Fixture {
    UserSession session;
    PtyPair board;
    TSerialMonitor* monitor = nullptr;

    template <typename T>
    T* child(const char* name) const { return monitor->findChild<T*>(QLatin1String(name)); }
    QString shownText() const { return monitor->textView()->toPlainText(); }
    QString status() const { return child<QLabel>("SerialStatus")->text(); }
};

bool hasFocus(QWidget* w)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || focus->parentWidget() == w);
}

bool typeIntoPortBox(Fixture& f, const QString& text)
{
    auto* box = f.child<QComboBox>("SerialPortBox");
    for (int i = 0; i < 100 && !hasFocus(box); ++i)
        QTest::qWait(20);
    if (!hasFocus(box))
        return false;
    f.session.keys(QKeySequence(Qt::CTRL | Qt::Key_A));
    f.session.type(text);
    return box->currentText() == text;
}

// Starts the program, opens the monitor from the Tools menu, types the board's port and connects.
bool openAndConnect(Fixture& f)
{
    if (!f.session.error().isEmpty() || !f.board.isValid())
        return false;
    f.session.start();
    if (!f.session.clickMenu(QStringLiteral("SerialMonitorItem")))
        return false;
    auto* controller = f.session.form().subsystems().serial;
    f.monitor = controller ? controller->Monitor() : nullptr;
    if (!f.monitor || !f.monitor->isVisible())
        return false;
    // The keys go to the port box: the user types the pseudo-terminal's path over what it shows.
    if (!typeIntoPortBox(f, f.board.name()))
        return false;
    QTest::mouseClick(f.child<QPushButton>("SerialConnectBtn"), Qt::LeftButton);
    return f.monitor->link().isOpen();
}

bool imageHasColor(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

void TstSerialMonitor::aBoardIsWatchedAndCommanded()
{
    Fixture f;
    QVERIFY(openAndConnect(f));
    QVERIFY2(f.status().contains("Connected to " + f.board.name()), qPrintable(f.status()));
    QCOMPARE(f.child<QPushButton>("SerialConnectBtn")->text(), QString("Disconnect"));

    // Text: a greeting in two pieces, then a prompt without a line end.
    f.board.print("Hello ");
    f.board.print("board\r\nready\n> ");
    QTRY_COMPARE(f.shownText(), QString("Hello board\nready\n> "));

    // Numbers: drawn as curves named as the board names them.
    f.board.print("\ntemp:20.5 hum:40\ntemp:21 hum:42\ntemp:23 hum:41\n");
    QTabWidget* views = f.child<QTabWidget>("SerialViews");
    QTest::mouseClick(views->tabBar(), Qt::LeftButton, {}, views->tabBar()->tabRect(1).center());
    QCOMPARE(views->currentWidget(), static_cast<QWidget*>(f.monitor->plotter()));
    QTRY_COMPARE(f.monitor->plot().nextSample(), 3);
    QCOMPARE(f.monitor->plot().curves().size(), 2);
    QCOMPARE(f.monitor->plot().curves()[0].name, QString("temp"));
    QCOMPARE(f.monitor->plot().curves()[1].points.back().value, 41.0);
    QCOMPARE(f.monitor->plot().range(), (serial::PlotRange{20.5, 42}));
    const QImage drawn = f.monitor->plotter()->grab().toImage();
    QVERIFY(imageHasColor(drawn, serial::TSerialPlotter::curveColor(0)));
    QVERIFY(imageHasColor(drawn, serial::TSerialPlotter::curveColor(1)));

    // A command: typed into the send line (which took the keys at connect), sent with Enter.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.child<QLineEdit>("SerialSendLine")));
    f.session.type("led on");
    f.session.key(Qt::Key_Return);
    QCOMPARE(f.board.readUntil("led on\n"), QByteArray("led on\n"));
    QCOMPARE(f.child<QLineEdit>("SerialSendLine")->text(), QString());
    // Up brings it back; Enter sends it again.
    f.session.key(Qt::Key_Up);
    QCOMPARE(f.child<QLineEdit>("SerialSendLine")->text(), QString("led on"));
    f.session.key(Qt::Key_Return);
    QCOMPARE(f.board.readUntil("led on\nled on\n"), QByteArray("led on\nled on\n"));
}

void TstSerialMonitor::sentLinesGetTheChosenLineEnd()
{
    Fixture f;
    QVERIFY(openAndConnect(f));
    auto* lineEnd = f.child<QComboBox>("SerialLineEndBox");
    auto* sendLine = f.child<QLineEdit>("SerialSendLine");
    QCOMPARE(lineEnd->currentText(), QString("LF"));
    // The line end box is worked with the keys, as a user tabbing to it would.
    const struct {
        Qt::Key key;
        const char* caption;
        QByteArray sent;
    } cases[] = {
        {Qt::Key_Down, "CR", "a\r"},
        {Qt::Key_Down, "CR LF", "a\r\n"},
        {Qt::Key_Home, "None", "a"},
        {Qt::Key_Down, "LF", "a\n"},
    };
    for (const auto& c : cases) {
        lineEnd->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lineEnd));
        f.session.key(c.key);
        QCOMPARE(lineEnd->currentText(), QString(c.caption));
        sendLine->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sendLine));
        f.board.forget();
        f.session.type("a");
        QTest::mouseClick(f.child<QPushButton>("SerialSendBtn"), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(f.board.readUntil(c.sent, 500), c.sent);
    }
}

void TstSerialMonitor::unpluggingIsReported()
{
    Fixture f;
    QVERIFY(openAndConnect(f));
    f.board.print("last words\n");
    QTRY_VERIFY(f.shownText().contains("last words"));
    f.board.unplug();
    QTRY_VERIFY2(f.status().contains("was lost"), qPrintable(f.status()));
    QVERIFY(!f.monitor->link().isOpen());
    QCOMPARE(f.child<QPushButton>("SerialConnectBtn")->text(), QString("Connect"));
    QVERIFY(f.child<QComboBox>("SerialPortBox")->isEnabled());
    // What came before stays readable.
    QVERIFY(f.shownText().contains("last words"));
}

void TstSerialMonitor::aPortThatIsNotThereIsReported()
{
    Fixture f;
    QVERIFY(f.session.error().isEmpty());
    f.session.start();
    // The tool button opens the monitor as the menu entry does.
    QAbstractButton* button = f.session.toolButton("SerialMonitorBtn");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    f.monitor = f.session.form().subsystems().serial->Monitor();
    QVERIFY(f.monitor && f.monitor->isVisible());
    QVERIFY(typeIntoPortBox(f, "/dev/ttyQUARNnone"));
    QTest::mouseClick(f.child<QPushButton>("SerialConnectBtn"), Qt::LeftButton);
    QVERIFY2(f.status().contains("/dev/ttyQUARNnone not found"), qPrintable(f.status()));
    QVERIFY(!f.monitor->link().isOpen());
    QCOMPARE(f.child<QPushButton>("SerialConnectBtn")->text(), QString("Connect"));
}

void TstSerialMonitor::thePortIsLentToTheProgrammer()
{
    Fixture f;
    QVERIFY(!f.session.ownCopyOfSample("Blinky").isEmpty());
    // The programmer listens on a socket of its own, so no other programmer takes the job.
    const QString socket = "quarn-serial-" + QUuid::createUuid().toString(QUuid::Id128);
    qputenv("QUARN_PROGRAMMER_SOCKET", socket.toUtf8());
    QVERIFY(openAndConnect(f));
    build::TBuildController* building = f.session.form().subsystems().build->Controller();
    building->ProgrammerClass = socket;
    QVERIFY(f.session.loadProject("MyBlinky"));
    QVERIFY(f.session.openMainFile());

    QVERIFY(f.session.clickMenu("RomSimItem"));
    QTRY_VERIFY_WITH_TIMEOUT(building->messenger()->ClassExists(socket), 10000);
    QVERIFY(!f.monitor->link().isOpen());
    QVERIFY2(f.status().contains("lent to the device programmer"), qPrintable(f.status()));
    QCOMPARE(f.child<QPushButton>("SerialConnectBtn")->text(), QString("Disconnect"));

    // The programmer is done (closed the way the IDE closes it): the port comes back.
    building->messenger()->SendToClass(socket, QByteArray(), TAppMessenger::KeyClose, 0);
    QTRY_VERIFY_WITH_TIMEOUT(f.monitor->link().isOpen(), 10000);
    qunsetenv("QUARN_PROGRAMMER_SOCKET");
    QVERIFY2(f.status().contains("Connected to"), qPrintable(f.status()));
    f.board.print("flashed\n");
    QTRY_VERIFY(f.shownText().contains("flashed"));
}

void TstSerialMonitor::theSpeedComesFromTheProject()
{
    Fixture f;
    QVERIFY(f.session.error().isEmpty());
    f.session.start();
    QVERIFY(f.session.loadSample("XMegaDemo")); // "UartC0 = 115200"
    QVERIFY(f.session.clickMenu("SerialMonitorItem"));
    f.monitor = f.session.form().subsystems().serial->Monitor();
    QVERIFY(f.monitor);
    QCOMPARE(f.child<QComboBox>("SerialBaudBox")->currentText(), QString("115200"));
}

void TstSerialMonitor::receivedBytesAreSavedAsTheyCame()
{
    Fixture f;
    QVERIFY(openAndConnect(f));
    const QByteArray sent("Gr\xfc\xdf" "e\r\nline two\n\x01tail");
    f.board.print(sent);
    QTRY_VERIFY(f.shownText().contains("tail"));
    const QString target = f.session.path("received.log");
    // The file is chosen for the user: a file dialog accepted from a timer now and then stayed
    // open under load (its accept() ignored while the folder was still being read).
    f.monitor->AskSaveFile = [target] { return target; };
    QTest::mouseClick(f.child<QPushButton>("SerialSaveBtn"), Qt::LeftButton);
    QCOMPARE(fileBytes(target), sent);
    QVERIFY2(f.status().startsWith("Saved to"), qPrintable(f.status()));
}

QTEST_MAIN(TstSerialMonitor)
#include "tst_serial_monitor.moc"
