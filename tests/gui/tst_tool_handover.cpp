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
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace build;

namespace {

// Appends one line per call, creating the file when needed. A file that cannot be opened is
// skipped silently.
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
    // Arguments are logged one by one, separated by "|", as the programmer takes them apart.
    logLine(log, "start " + args.mid(1).join(u'|'));
    QObject::connect(&server, &TAppMessenger::OnWindowMsg, [&](quint32 key, const QByteArray& payload) {
        // Each message is logged as its key in hexadecimal, then its decoded arguments joined by
        // "|". A message with no arguments leaves a trailing blank.
        logLine(log, QStringLiteral("msg %1 %2").arg(key, 0, 16).arg(TAppMessenger::DecodeArguments(payload).join(u'|')));
        if (key == TAppMessenger::KeyClose)
            QCoreApplication::quit();
    });
    QTimer::singleShot(60000, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

// A bare build site: the project file and main file lie in dir, and every other call does nothing.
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
    void saveModifiedFiles() override {}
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
    void programmerReceivesNewArgumentsAndNoSecondProcessStarts_data()
    {
        QTest::addColumn<QString>("folder");      // of the project, below the scratch folder
        QTest::addColumn<QString>("firstArgs");   // argument templates of the two starts
        QTest::addColumn<QString>("secondArgs");
        QTest::addColumn<QString>("started");     // the arguments as the programmer takes them
        QTest::addColumn<QString>("handedOver");
        QTest::addColumn<QString>("storedArgs");  // the argument string kept for the running programmer
        // %Mb expands to the project name "Demo", and %Proj to the project file path. The folder
        // rows check a path with a blank and one with quotes.
        QTest::newRow("project name") << "" << " %Mb -a" << " %Mb -B" << "Demo|-a" << "Demo|-B" << "\"demo\" -b";
        for (const char* folder : {"/my project", "/say \"hi\" now"})
            QTest::newRow(folder) << folder << " %Proj -a" << " %Proj -B" << "{dir}Demo.ppro|-a" << "{dir}Demo.ppro|-B"
                                  << "\"{dir}Demo.ppro\" -B";
    }

    void programmerReceivesNewArgumentsAndNoSecondProcessStarts()
    {
        QFETCH(QString, folder);
        QFETCH(QString, firstArgs);
        QFETCH(QString, secondArgs);
        QFETCH(QString, started);
        QFETCH(QString, handedOver);
        QFETCH(QString, storedArgs);
        QTemporaryDir tmp;
        // The scratch folder serves as the program folder. A UUID makes the socket name unique, so
        // parallel runs do not meet.
        kit::setProgramDirForTesting(tmp.path() + "/");
        const QString name = "quarn-test-" + QUuid::createUuid().toString(QUuid::Id128);
        const QString log = tmp.path() + "/prog.log";
        qputenv("QUARN_FAKE_PROGRAMMER", (name + "|" + log).toUtf8());

        QMainWindow window;
        Site site;
        site.window = &window;
        site.dir = tmp.path() + folder + "/";
        QVERIFY(QDir().mkpath(site.dir));
        for (QString* text : {&started, &handedOver, &storedArgs})
            text->replace("{dir}", site.dir);
        TBuildController ctl(&site);
        ctl.attach(&window);
        ctl.ProgrammerClass = name;
        const QString exe = QCoreApplication::applicationFilePath();
        ctl.tools()[ToolRomSim].Command = exe + firstArgs;
        ctl.tools()[ToolRomSim].Wait = false;

        ctl.RomSimBtnClick();
        // The process is known to be up only once its socket exists. Its pid is kept to prove
        // later that no second process started.
        QTRY_VERIFY_WITH_TIMEOUT(ctl.messenger()->ClassExists(name), 10000);
        QVERIFY(ctl.processes()->isRunning(ToolRomSim));
        const qint64 pid = ctl.processes()->entry(ToolRomSim).ProcessId;

        ctl.RomSimBtnClick(); // same arguments: brought to the front only
        ctl.tools()[ToolRomSim].Command = exe + secondArgs;
        ctl.RomSimBtnClick();
        // other arguments: handed over, then the programmer comes to the front
        QTRY_COMPARE_WITH_TIMEOUT(logLines(log).join(" / "),
                                  QString("start %1 / msg 6  / msg 2004b %2 / msg 6 ").arg(started, handedOver), 5000);
        QCOMPARE(ctl.processes()->entry(ToolRomSim).ProcessId, pid);
        // sameArgs is asked about the argument string kept for the running programmer after the
        // hand-over.
        QVERIFY(ctl.processes()->sameArgs(ToolRomSim, storedArgs));

        ctl.messenger()->SendToClass(name, QByteArray(), TAppMessenger::KeyClose, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ctl.processes()->isRunning(ToolRomSim), 10000);
        qunsetenv("QUARN_FAKE_PROGRAMMER");
    }

    void messengerWithoutReceiverAndTimeoutBounds()
    {
        TAppMessenger m;
        const QString nobody = "quarn-none-" + QUuid::createUuid().toString(QUuid::Id128);
        QVERIFY(!m.ClassExists(nobody));
        // With no listener on the name, both the check and the send fail.
        QVERIFY(!m.SendToClass(nobody, "x", TAppMessenger::KeyArguments, 1));
        // The message timeout is held between 100 and 2000: 5 becomes 100 and 60000 becomes 2000.
        m.SetWinMsgTimeout(5);
        QCOMPARE(m.WinMsgTimeout(), 100);
        m.SetWinMsgTimeout(60000);
        QCOMPARE(m.WinMsgTimeout(), 2000);
    }

    void messageCodecRoundTripAndDamage()
    {
        // Two messages are joined into one stream. DecodeMessage takes them from the front one at
        // a time and leaves the stream empty after the second.
        QByteArray stream = TAppMessenger::EncodeMessage(0x2004B, "ab c") + TAppMessenger::EncodeMessage(6, "");
        quint32 key = 0;
        QByteArray payload;
        QByteArray part = stream.left(5);
        // The first five bytes alone are not a whole message, so decoding returns false.
        QVERIFY(!TAppMessenger::DecodeMessage(part, &key, &payload)); // incomplete
        QVERIFY(TAppMessenger::DecodeMessage(stream, &key, &payload));
        QCOMPARE(key, 0x2004Bu);
        QCOMPARE(payload, QByteArray("ab c"));
        QVERIFY(TAppMessenger::DecodeMessage(stream, &key, &payload));
        QCOMPARE(key, 6u);
        QVERIFY(stream.isEmpty());
        QByteArray huge = TAppMessenger::EncodeMessage(1, "x");
        // Overwriting bytes 4 to 6 gives a length that cannot be met. Decoding fails and empties
        // the buffer instead of waiting for more.
        huge[4] = '\xff';
        huge[5] = '\xff';
        huge[6] = '\xff';
        QVERIFY(!TAppMessenger::DecodeMessage(huge, &key, &payload));
        QVERIFY(huge.isEmpty()); // a damaged length is dropped, not waited for
    }

    void argumentsSurviveTheHandOver_data()
    {
        QTest::addColumn<QStringList>("args");
        // The rows cover blanks, a tab, lone and doubled quotes, and an empty list.
        QTest::newRow("plain") << QStringList{"/p/Demo.ppro", "-B"};
        QTest::newRow("blanks") << QStringList{"/my project/Demo one.ppro", "-B", "a\tb"};
        QTest::newRow("quotes") << QStringList{"\"", "say \"hi\"", "\"\"x", "end\"", "a\"\"b"};
        QTest::newRow("none") << QStringList{};
    }

    void argumentsSurviveTheHandOver()
    {
        QFETCH(QStringList, args);
        // Encoding then decoding must give back exactly the same list.
        QCOMPARE(TAppMessenger::DecodeArguments(TAppMessenger::EncodeArguments(args)), args);
    }

    // The stand-in programmer itself: a fresh start, a second start and the workspace's message,
    // each naming a project file in a folder with a blank.
    void deviceProgrammerTakesProjectPathsWithBlanks()
    {
        QTemporaryDir tmp;
        // The blank in the folder name is what this test is about.
        const QString dir = tmp.path() + "/my project/";
        QVERIFY(QDir().mkpath(dir));
        for (const QString& f : QStringList{"Golden.pas", "Pump.pas", "Limits.inc", "Golden.ppro"})
            QVERIFY(QFile::copy(QUARN_FIXTURES "/toolchain/golden/" + f, dir + f));
        // The second project file is a copy of the first under a name with a blank. Its job should
        // report the same byte count.
        QVERIFY(QFile::copy(dir + "Golden.ppro", dir + "Second one.ppro"));
        QProcess compile;
        compile.setWorkingDirectory(dir);
        // The golden project is compiled first. pcompile must exit with 0 within 60 seconds.
        compile.start(QUARN_TOOLS_DIR "/pcompile", {dir + "Golden.ppro"});
        QVERIFY(compile.waitForFinished(60000));
        QCOMPARE(compile.exitCode(), 0);

        const QString socket = "quarn-test-" + QUuid::createUuid().toString(QUuid::Id128);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QUARN_PROGRAMMER_SOCKET names the socket the programmer listens on. The offscreen
        // platform lets it run without a display.
        env.insert("QUARN_PROGRAMMER_SOCKET", socket);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const auto start = [&](QProcess& p, const QStringList& args) {
            p.setProcessEnvironment(env);
            // The working folder is the scratch folder, not the project folder, so the project
            // path must come whole from the arguments.
            p.setWorkingDirectory(tmp.path());
            p.start(QUARN_TOOLS_DIR "/pprog", args);
        };
        QProcess programmer;
        QStringList jobs;
        // Each complete line on the programmer's standard output is one job report.
        connect(&programmer, &QProcess::readyReadStandardOutput, this, [&] {
            while (programmer.canReadLine())
                jobs << QString::fromUtf8(programmer.readLine()).trimmed();
        });
        start(programmer, {dir + "Golden.ppro"});
        TAppMessenger ide;
        QTRY_VERIFY_WITH_TIMEOUT(ide.ClassExists(socket), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.size(), 1, 5000);
        const QString golden = jobs[0];
        QVERIFY2(QRegularExpression("^Golden -> mega8: [1-9][0-9]* bytes to program$").match(golden).hasMatch(), qPrintable(golden));

        QProcess second;
        // The second start must exit with 0. Its job appears in the first programmer's output, so
        // it was handed over.
        start(second, {dir + "Second one.ppro", "-B"});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.size(), 2, 5000);
        QCOMPARE(jobs[1], QString(golden).replace("Golden ->", "Second one ->"));

        // As the workspace sends it: quoted placeholder values.
        ide.SetWinMsgTimeout(2000);
        // The path is sent in quotes followed by -B, and SendAndConfirm is given the payload
        // length.
        const QByteArray quoted = "\"" + (dir + "Golden.ppro").toUtf8() + "\" -B";
        QVERIFY(ide.SendAndConfirm(socket, quoted, TAppMessenger::KeyArguments, int(quoted.size())));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.size(), 3, 5000);
        QCOMPARE(jobs[2], golden);

        ide.SendToClass(socket, QByteArray(), TAppMessenger::KeyClose, 0);
        QVERIFY(programmer.waitForFinished(10000));
    }
};

int main(int argc, char** argv)
{
    const QByteArray setup = qgetenv("QUARN_FAKE_PROGRAMMER");
    if (!setup.isEmpty() && argc > 1 && !QByteArray(argv[1]).startsWith('-')) {
        QCoreApplication app(argc, argv);
        return runFakeProgrammer(QString::fromUtf8(setup), app.arguments());
    }
    // The tests build windows and dialogs, so they need a QApplication.
    QApplication app(argc, argv);
    TstToolHandover t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tool_handover.moc"
