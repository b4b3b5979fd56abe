// Nothing lost, nothing leaked. A make that cannot do what it says counts nothing, through the
// real main window and Ctrl+F9: a page that cannot be saved before the run stops it (the compiler
// would read the old file), and a compiler that cannot start, crashes, is cancelled, or fails
// without an error file ends the chain: no build number, no ledger row, no symbols read from the
// last build. The update window's downloads keep to the address rule on every redirect and send
// the download password only to the address it was given for (loopback servers only; a far host
// is reached through a loopback proxy that records it).
#include "BoxAnswerer.h"
#include "LoopbackWeb.h"
#include "SampleSlot.h"
#include "build/ui/TBuildOutputPane.h"
#include "build/ui/TBuildSubsystem.h"
#include "host/ui/IdeEvents.h"
#include "kit/AtomicFile.h"
#include "kit/TIniEditor.h"
#include "update/ui/TDnldPasswordDlg.h"
#include "update/ui/TWEBdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QtTest>

class TstBuildSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::SampleWindow> m_sample;
    TIdeMainForm* m_form = nullptr;
    TSourceEditor* m_main = nullptr;

    // The update window on a start page at `m_site`, with every request through the proxy `m_proxy`
    // when the address is not this machine's.
    static constexpr const char* kFar = "http://update.far.example:80";
    std::unique_ptr<testsupport::LoopbackWeb> m_web;
    std::unique_ptr<TIniEditor> m_ini;
    std::unique_ptr<update::TWEBdialog> m_dlg;
    QString m_site, m_other, m_proxy;
    QStringList m_messages, m_ran;

    QString projectDir() const { return m_sample->projectDir(); }
    QString programDir() const { return m_sample->dir.path() + "/"; }
    int projectBuild() const { return m_form->CurrentProj().ProjectIni.ReadInt("MainParams", "PROJECTBUILD", -1); }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QString script(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            return {};
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }
    QStringList paneLines() const
    {
        auto* pane = m_form->findChild<build::TBuildOutputPane*>("BuildOutputDock");
        return pane ? pane->view()->toPlainText().split('\n') : QStringList();
    }

    // Ctrl+F9 where the user's focus is; the make starts when the key is released.
    void ctrlF9()
    {
        // A window manager gives the main window its activation back after a message box.
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(m_form);
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the focus");
        QTest::keyClick(target, Qt::Key_F9, Qt::ControlModifier);
    }

    void openSample()
    {
        m_form = &m_sample->start();
        m_main = testsupport::openSampleInSlot(*m_form, projectDir());
        QVERIFY(m_main);
        QApplication::setActiveWindow(m_form);
        m_main->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void openUpdateWindow()
    {
        m_web = std::make_unique<testsupport::LoopbackWeb>();
        m_site = m_web->listen(QHostAddress("127.0.0.1"));
        m_other = m_web->listen(QHostAddress("127.0.0.2"));
        m_proxy = m_web->listen(QHostAddress("127.0.0.1"));
        QVERIFY(!m_site.isEmpty() && !m_other.isEmpty() && !m_proxy.isEmpty());
        const QString prog = programDir();
        QFile rev(prog + "compiler.rev");
        QVERIFY(rev.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rev.write("5.12.01");
        rev.close();
        m_ini = std::make_unique<TIniEditor>(prog + "QUARN.ini", TFileLocation::PathInFileName);
        QVERIFY(m_ini->WriteStr("Update", "StartPage", m_site + "/start.html"));
        m_dlg = std::make_unique<update::TWEBdialog>(*m_ini, prog);
        m_messages.clear();
        m_ran.clear();
        m_dlg->Beep = [] {};
        m_dlg->ShowMessage = [this](QMessageBox::Icon, const QString& text, QPoint) { m_messages << text; };
        m_dlg->AskCredentials = [](update::TDnldPasswordDlg& dlg) { dlg.SetCredentials("dev", "s3cret", false); };
        m_dlg->GetDownloadFolder = [prog] { return prog; };
        m_dlg->SetDownloadFolder = [](const QString&) {};
        m_dlg->AskSaveFile = [](const QString& folder, const QString& proposed) { return folder + "/" + proposed; };
        m_dlg->AskInstall = [](const QString&) { return true; };
        m_dlg->RunInstaller = [this](const QString& path) {
            m_ran << path;
            return true;
        };
        m_dlg->CloseMainWindow = [] { return true; };
        m_dlg->PrepareOpen();
        // "use a Proxy" on the loopback proxy, saved as the user would.
        m_dlg->ProxyUsedBox->setChecked(true);
        m_dlg->ProxyName->setText("127.0.0.1");
        m_dlg->ProxyPort->setText(QString::number(QUrl(m_proxy).port()));
        m_dlg->SaveProxyClick();
    }
    // "origin" names in the tables: the start page's server, another loopback host, a far host.
    QString originOf(const QString& name) const
    {
        return name == "site" ? m_site : name == "other" ? m_other : name == "far" ? QString(kFar) : QString();
    }
    static QByteArray package() { return QByteArray(20000, 'p'); }

private slots:
    void init()
    {
        if (!QFileInfo(testsupport::standInCompiler()).isExecutable())
            QSKIP("the stand-in compiler is not built");
        m_sample = std::make_unique<testsupport::SampleWindow>();
        QCOMPARE(m_sample->prepare(), QString());
    }

    void cleanup()
    {
        m_dlg.reset();
        m_ini.reset();
        m_web.reset();
        kit::setAtomicWriteFaultForTesting({});
        m_main = nullptr;
        m_form = nullptr;
        m_sample.reset();
    }

    void aPageThatCannotBeSavedStopsTheRun()
    {
        openSample();
        m_form->Options().Editor.SaveBefore = true;
        const QString mainPath = projectDir() + "Blinky.pas";
        const QByteArray onDisk = bytesOf(mainPath);
        m_main->append("\n{ typed just before the make }\n");
        QVERIFY(m_main->isModified());
        // The disk is full for the main file.
        kit::setAtomicWriteFaultForTesting([](const char* step, const QString& temp) {
            return !(qstrcmp(step, "write") == 0 && temp.contains(".Blinky.pas."));
        });
        testsupport::BoxAnswerer boxes;
        ctrlF9();
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains("Blinky.pas") && boxes.texts[0].contains("was not started"),
                 qPrintable(boxes.texts[0]));
        QCOMPARE(projectBuild(), 0);
        QVERIFY2(!QFileInfo::exists(projectDir() + "Blinky.err"), "the compiler ran on the old file");
        QCOMPARE(bytesOf(mainPath), onDisk);
        QVERIFY(m_main->isModified());
        QVERIFY(m_main->text().contains("typed just before the make"));

        // With room on the disk again the same key saves and makes.
        kit::setAtomicWriteFaultForTesting({});
        m_main->setFocus();
        ctrlF9();
        QCOMPARE(projectBuild(), 1);
        QVERIFY(!m_main->isModified());
        QVERIFY(bytesOf(mainPath).contains("typed just before the make"));
    }

    void aFailedCompilerStepCountsNothing_data()
    {
        QTest::addColumn<QByteArray>("compiler");
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<QString>("footer");
        QTest::newRow("cannot start") << QByteArray("#!/nonexistent/interpreter\n") << false
                                      << "<== Make could not be started";
        QTest::newRow("crashes") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << false << "<== Make crashed";
        QTest::newRow("hangs and is cancelled") << QByteArray("#!/bin/sh\nexec sleep 60\n") << true
                                                << "<== Make was cancelled";
        QTest::newRow("fails without an error file")
            << QByteArray("#!/bin/sh\necho cannot read the project >&2\nexit 3\n") << false
            << "<== Make ended with exit code 3";
    }

    void aFailedCompilerStepCountsNothing()
    {
        QFETCH(QByteArray, compiler);
        QFETCH(bool, hangs);
        QFETCH(QString, footer);
        openSample();
        build::TBuildSubsystem* building = m_form->subsystems().build;
        QVERIFY(building);
        int symbolReloads = 0;
        QObject context;
        connect(&m_form->events(), &host::IdeEvents::symbolsToReload, &context, [&] { ++symbolReloads; });

        // A clean make first: its empty error file, build number, ledger row and symbol file are
        // what the failed make must not take for its own.
        testsupport::BoxAnswerer boxes;
        ctrlF9();
        QCOMPARE(projectBuild(), 1);
        QCOMPARE(symbolReloads, 1);
        const QString ledger = projectDir() + "Blinky.ledger.csv";
        QVERIFY(QFileInfo::exists(ledger));
        QVERIFY(QFileInfo::exists(projectDir() + "Blinky.err"));

        const QString marker = programDir() + "assembler-ran";
        const QString assembler = script(programDir() + "asm", "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        const QString bad = script(programDir() + "comp", compiler);
        QVERIFY(!assembler.isEmpty() && !bad.isEmpty());
        QFile ctrl(programDir() + "Pelmor.Ctrl");
        QVERIFY(ctrl.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ctrl.write("[Controls]\nMake=" + bad.toUtf8() + " %Proj -M|7\nAssembler=" + assembler.toUtf8()
                   + "\nErrorFile=%Mp/%Mb.err\n");
        ctrl.close();
        building->ReadControlFile(); // as opening the project again does
        const QByteArray projectBytes = bytesOf(projectDir() + "Blinky.ppro");
        const QByteArray ledgerBytes = bytesOf(ledger);

        if (hangs) {
            boxes.answer(QMessageBox::Yes); // "... is still running. Cancel it?"
            QTimer::singleShot(500, m_form, [this] { QTest::keyClick(m_form, Qt::Key_Escape); });
        }
        m_main->setFocus();
        ctrlF9();

        QVERIFY2(paneLines().contains(footer), qPrintable(paneLines().join('\n')));
        QCOMPARE(bytesOf(projectDir() + "Blinky.ppro"), projectBytes);
        QCOMPARE(bytesOf(ledger), ledgerBytes);
        QCOMPARE(projectBuild(), 1);
        QCOMPARE(symbolReloads, 1);
        QVERIFY2(!QFileInfo::exists(marker), "the chain went on after the failed step");
        QVERIFY2(m_form->statusBar()->currentMessage().startsWith("Make stopped: "),
                 qPrintable(m_form->statusBar()->currentMessage()));
    }

    void downloadsKeepToTheRuleAndTheirCredentials_data()
    {
        QTest::addColumn<QString>("redirectTo");     // where the package address sends the download
        QTest::addColumn<QByteArray>("redirectPath");
        QTest::addColumn<QString>("credentialsTo");  // the only origin that may see the password
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("installs");
        const QStringList refused{"Download needs a valid password!\r\nServer rejected current password!",
                                  "Download failed (1)"};
        QTest::newRow("loopback to a far host") << "far" << QByteArray("/PelmorUpdate.run") << QString()
                                                << QStringList{"Download failed (2)"} << false;
        QTest::newRow("another loopback host asks for the password")
            << "other" << QByteArray("/PelmorUpdate.run") << QString() << refused << false;
        QTest::newRow("same host, the challenge answered") << "site" << QByteArray("/files/PelmorUpdate.run")
                                                           << "site" << QStringList{} << true;
    }

    void downloadsKeepToTheRuleAndTheirCredentials()
    {
        QFETCH(QString, redirectTo);
        QFETCH(QByteArray, redirectPath);
        QFETCH(QString, credentialsTo);
        QFETCH(QStringList, messages);
        QFETCH(bool, installs);
        openUpdateWindow();
        const QString target = originOf(redirectTo);
        m_web->route(m_site, "/start.html", {"200 OK", {}, "Upload REV 5.12.03\n", {}});
        m_web->route(m_site, "/PelmorUpdate.run", testsupport::LoopbackWeb::redirect(target + redirectPath));
        // Wherever the package ends up, it is there for the right password.
        m_web->route(target, redirectPath, {"200 OK", {}, package(), "dev:s3cret"});

        m_dlg->CheckBtn->click();
        QCOMPARE(m_messages, QStringList{"Newer update available!"});
        m_messages.clear();
        QVERIFY(m_dlg->DownloadBtn->isEnabled());
        m_dlg->DownloadBtn->click();

        QCOMPARE(m_messages, messages);
        QCOMPARE(m_ran.size(), installs ? 1 : 0);
        QVERIFY2(m_web->requestsFor(kFar).isEmpty(), "a far host was contacted");
        for (const testsupport::LoopbackWeb::Request& r : m_web->requests) {
            const QString where = r.origin + QString::fromLatin1(r.path);
            QVERIFY2(r.authorization.isEmpty() || r.origin == originOf(credentialsTo),
                     qPrintable("the password went to " + where));
        }
        // Even where it may go, it goes only when asked for: the first request carries none.
        const QList<testsupport::LoopbackWeb::Request> atSite = m_web->requestsFor(m_site);
        QVERIFY(!atSite.isEmpty());
        QVERIFY2(atSite.first().authorization.isEmpty(), "the password was sent before it was asked for");
        if (installs)
            QCOMPARE(bytesOf(programDir() + "xxx"), package());
        else
            QVERIFY(!QFileInfo::exists(programDir() + "xxx"));
    }

    void aStartPageRedirectedFarIsNotTakenForTheRealOne()
    {
        openUpdateWindow();
        m_web->route(m_site, "/start.html", testsupport::LoopbackWeb::redirect(QString(kFar) + "/start.html"));
        m_web->route(kFar, "/start.html", {"200 OK", {}, "Upload REV 9.99.99\n", {}});
        m_dlg->CheckBtn->click();
        QVERIFY(!m_dlg->Newer());
        QVERIFY2(!m_messages.contains("Newer update available!"), qPrintable(m_messages.join('|')));
        QVERIFY2(m_web->requestsFor(kFar).isEmpty(), "a far host was contacted");
        QCOMPARE(m_web->requestsFor(m_site).size(), 1);
    }
};

QTEST_MAIN(TstBuildSafety)
#include "tst_build_safety.moc"
