// The device programmer started twice: the second start hands the new arguments to the running
// one over its local socket and starts no second process. This test program doubles as the
// programmer stand-in when QUARN_FAKE_PROGRAMMER names its socket and log file.
#include "build/ToolProcesses.h"
#include "build/ui/TBuildController.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/TAppMessenger.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace build;

namespace {

void logLine(const QString& file, const QString& line)
{
    QFile f(file);
    if (f.open(QIODevice::Append))
        f.write(line.toUtf8() + "\n");
}

int runFakeProgrammer(const QString& setup, const QStringList& args)
{
    const QString name = setup.section(u'|', 0, 0);
    const QString log = setup.section(u'|', 1);
    TAppMessenger server;
    if (!server.Listen(name))
        return 2;
    logLine(log, "start " + args.mid(1).join(u' '));
    QObject::connect(&server, &TAppMessenger::OnWindowMsg, [&](quint32 key, const QByteArray& payload) {
        logLine(log, QStringLiteral("msg %1 %2").arg(key, 0, 16).arg(QString::fromUtf8(payload)));
        if (key == TAppMessenger::KeyClose)
            QCoreApplication::quit();
    });
    QTimer::singleShot(60000, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

class Site : public TBuildSite {
public:
    QMainWindow* window = nullptr;
    QString dir;
    QWidget* mainWindow() const override { return window; }
    BuildOptions options() const override { return {}; }
    int currentSlot() const override { return 0; }
    bool haveEditor() const override { return true; }
    QString projectFile() const override { return dir + "Demo.ppro"; }
    QString projectDir() const override { return dir; }
    QString projectName() const override { return "Demo"; }
    QString mainFile() const override { return dir + "Demo.ppas"; }
    TIniEditor* projectIni() const override { return nullptr; }
    QString currentEditorFile() const override { return dir + "Demo.ppas"; }
    std::optional<QString> mainEditorFirstLine() const override { return std::nullopt; }
    void openFile(const QString&) override {}
    void clearAllErrorMarks() override {}
    void setErrorMark(int, int, int, bool, bool) override {}
    void goToErrorMark(int) override {}
    Result saveModifiedFiles() override { return Result::success(); }
    void reloadChangedFiles() override {}
    void focusCurrentEditor() override {}
    void beep() override {}
    void setBusy(bool) override {}
    void refreshCaption() override {}
    void pageControlChange() override {}
};

} // namespace

class TstToolHandover : public QObject {
    Q_OBJECT

    QStringList logLines(const QString& log)
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void programmerReceivesNewArgumentsAndNoSecondProcessStarts()
    {
        QTemporaryDir tmp;
        kit::setProgramDirForTesting(tmp.path() + "/");
        const QString name = "quarn-test-" + QUuid::createUuid().toString(QUuid::Id128);
        const QString log = tmp.path() + "/prog.log";
        qputenv("QUARN_FAKE_PROGRAMMER", (name + "|" + log).toUtf8());

        QMainWindow window;
        Site site;
        site.window = &window;
        site.dir = tmp.path() + "/";
        TBuildController ctl(&site);
        ctl.attach(&window);
        ctl.ProgrammerClass = name;
        const QString exe = QCoreApplication::applicationFilePath();
        ctl.tools()[ToolRomSim].Command = exe + " %Mb -a";
        ctl.tools()[ToolRomSim].Wait = false;

        ctl.RomSimBtnClick();
        QTRY_VERIFY_WITH_TIMEOUT(ctl.messenger()->ClassExists(name), 10000);
        QVERIFY(ctl.processes()->isRunning(ToolRomSim));
        const qint64 pid = ctl.processes()->entry(ToolRomSim).ProcessId;

        ctl.RomSimBtnClick(); // same arguments: brought to the front only
        ctl.tools()[ToolRomSim].Command = exe + " %Mb -B";
        ctl.RomSimBtnClick();
        // other arguments: handed over, then the programmer comes to the front
        QTRY_COMPARE_WITH_TIMEOUT(logLines(log).join(" / "),
                                  QString("start Demo -a / msg 6  / msg 2004b \"Demo\" -B / msg 6 "), 5000);
        QCOMPARE(ctl.processes()->entry(ToolRomSim).ProcessId, pid);
        QVERIFY(ctl.processes()->sameArgs(ToolRomSim, "\"demo\" -b"));

        ctl.messenger()->SendToClass(name, QByteArray(), TAppMessenger::KeyClose, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ctl.processes()->isRunning(ToolRomSim), 10000);
        qunsetenv("QUARN_FAKE_PROGRAMMER");
    }

    void messengerWithoutReceiverAndTimeoutBounds()
    {
        TAppMessenger m;
        const QString nobody = "quarn-none-" + QUuid::createUuid().toString(QUuid::Id128);
        QVERIFY(!m.ClassExists(nobody));
        QVERIFY(!m.SendToClass(nobody, "x", TAppMessenger::KeyArguments, 1));
        m.SetWinMsgTimeout(5);
        QCOMPARE(m.WinMsgTimeout(), 100);
        m.SetWinMsgTimeout(60000);
        QCOMPARE(m.WinMsgTimeout(), 2000);
    }

    void messageCodecRoundTripAndDamage()
    {
        QByteArray stream = TAppMessenger::EncodeMessage(0x2004B, "ab c") + TAppMessenger::EncodeMessage(6, "");
        quint32 key = 0;
        QByteArray payload;
        QByteArray part = stream.left(5);
        QVERIFY(!TAppMessenger::DecodeMessage(part, &key, &payload)); // incomplete
        QVERIFY(TAppMessenger::DecodeMessage(stream, &key, &payload));
        QCOMPARE(key, 0x2004Bu);
        QCOMPARE(payload, QByteArray("ab c"));
        QVERIFY(TAppMessenger::DecodeMessage(stream, &key, &payload));
        QCOMPARE(key, 6u);
        QVERIFY(stream.isEmpty());
        QByteArray huge = TAppMessenger::EncodeMessage(1, "x");
        huge[4] = '\xff';
        huge[5] = '\xff';
        huge[6] = '\xff';
        QVERIFY(!TAppMessenger::DecodeMessage(huge, &key, &payload));
        QVERIFY(huge.isEmpty()); // a damaged length is dropped, not waited for
    }
};

int main(int argc, char** argv)
{
    const QByteArray setup = qgetenv("QUARN_FAKE_PROGRAMMER");
    if (!setup.isEmpty() && argc > 1 && !QByteArray(argv[1]).startsWith('-')) {
        QCoreApplication app(argc, argv);
        return runFakeProgrammer(QString::fromUtf8(setup), app.arguments());
    }
    QApplication app(argc, argv);
    TstToolHandover t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tool_handover.moc"
