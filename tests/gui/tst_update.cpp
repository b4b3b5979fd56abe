// The update window against a small HTTP server on the loopback address, started by the test:
// the check, the download with basic authentication, the copy that would run, and the checks
// that keep a wrong or unexpected download from running. Message boxes are recorded, not shown.
#include "kit/TIniEditor.h"
#include "update/UpdateLogic.h"
#include "update/ui/TDnldPasswordDlg.h"
#include "update/ui/TWEBdialog.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace update;

namespace {

// Serves the start document and the packages; the packages need user "dev", password "s3cret".
class FakeUpdateServer : public QObject {
public:
    // Body served for /start.html.
    QByteArray startPage;
    // Body served for any path ending in .run once the credentials match.
    QByteArray package;
    // Requests in the order received, as method and path, so tests can check the exact sequence of
    // HEAD and GET calls.
    QStringList requests; // "METHOD /path"

    FakeUpdateServer()
    {
        // Listens on the loopback address at a free port chosen by the system; url() reads that
        // port back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Each connection is served whenever data arrives, and the socket deletes itself
                // on disconnect.
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }

private:
    // Collects bytes per socket until the header block is complete, then answers once and closes
    // the connection. Request bodies are not read.
    void serve(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        // Until the blank line that ends the headers arrives, it returns and waits for the next
        // readyRead.
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        // Drops the headers plus the four bytes of the CR LF CR LF separator from the buffer.
        buf.remove(0, end + 4);
        // A request line such as "GET /start.html HTTP/1.1" gives method "GET" and path
        // "/start.html".
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray method = first.value(0), path = first.value(1);
        requests << QString::fromLatin1(method + ' ' + path);
        QByteArray auth;
        // Header names are matched case-insensitively. mid(14) skips the 14 characters of
        // "authorization:" and keeps the value, for example "Basic ZGV2Oi4uLg==".
        for (const QByteArray& l : lines)
            if (l.toLower().startsWith("authorization:"))
                auth = l.mid(14).trimmed();
        QByteArray status = "200 OK", body;
        QByteArray extra;
        // The request is recorded, but no answer is sent and the connection stays open, so the
        // client waits until it cancels.
        if (path == "/hang.html")
            return; // never answers
        if (path == "/start.html") {
            body = startPage;
        } else if (path.endsWith(".run")) {
            if (auth != "Basic " + QByteArray("dev:s3cret").toBase64()) {
                status = "401 Unauthorized";
                extra = "WWW-Authenticate: Basic realm=\"update\"\r\n";
                body = "denied";
            } else {
                body = package;
            }
        } else {
            status = "404 Not Found";
        }
        // Content-Length is the body size even for HEAD, so a HEAD request reports the package
        // size without sending it.
        QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n";
        s->write(head);
        if (method != "HEAD")
            s->write(body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// Builds size bytes cycling through 'a' to 'z'; packageOf(3) is "abc". The fixed content lets the
// test and the dialog compute the same checksum.
QByteArray packageOf(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char('a' + i % 26);
    return data;
}

} // namespace

// Each test gets a fresh folder, server, settings file and dialog. Every outside effect of the
// dialog is replaced by a hook: messages and the install question are recorded, credentials are
// supplied, the question is answered yes, and the installer start is recorded in m_ran.
class TstUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TIniEditor> m_ini;
    std::unique_ptr<FakeUpdateServer> m_server;
    std::unique_ptr<TWEBdialog> m_dlg;
    QStringList m_messages;
    QString m_question;
    QStringList m_ran;
    QString m_password;
    QString m_prog;

    QString downloads() const { return m_prog + "dl/"; }
    // Writes the installed revision file. init() sets 5.12.01, the revision that every start page
    // in these tests is compared against.
    void setInstalled(const char* revision)
    {
        QFile f(m_prog + "compiler.rev");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(revision);
    }
    // Returns "<missing>" for a file that cannot be opened, so comparisons with package bytes fail
    // visibly.
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    // The server is made before StartPage is written because url() needs its port. The dialog is
    // made after the settings and the revision file, and PrepareOpen runs only after all hooks are
    // set.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prog = m_dir->path() + "/";
        QDir().mkpath(downloads());
        m_server = std::make_unique<FakeUpdateServer>();
        m_ini = std::make_unique<TIniEditor>(m_prog + "QUARN.ini", TFileLocation::PathInFileName);
        m_ini->WriteStr("Update", "StartPage", m_server->url("/start.html"));
        setInstalled("5.12.01");
        m_dlg = std::make_unique<TWEBdialog>(*m_ini, m_prog);
        m_messages.clear();
        m_ran.clear();
        m_question.clear();
        m_password = "s3cret";
        m_dlg->Beep = [] {};
        m_dlg->ShowMessage = [this](QMessageBox::Icon, const QString& text, QPoint) { m_messages << text; };
        m_dlg->AskCredentials = [this](TDnldPasswordDlg& dlg) { dlg.SetCredentials("dev", m_password, true); };
        m_dlg->GetDownloadFolder = [this] { return downloads(); };
        m_dlg->SetDownloadFolder = [](const QString&) {};
        // Proposes the server's file name inside the download folder without asking.
        m_dlg->AskSaveFile = [](const QString& folder, const QString& proposed) { return folder + "/" + proposed; };
        m_dlg->AskInstall = [this](const QString& text) {
            m_question = text;
            return true;
        };
        m_dlg->RunInstaller = [this](const QString& path) {
            m_ran << path;
            return true;
        };
        // Returning true lets the install path go on past closing the main window.
        m_dlg->CloseMainWindow = [] { return true; };
        m_dlg->PrepareOpen();
    }

    // Releases in reverse order of creation, so the dialog goes before the server it talks to and
    // the folder goes last.
    void cleanup()
    {
        m_dlg.reset();
        m_server.reset();
        m_ini.reset();
        m_dir.reset();
    }

    // Installed is 5.12.01. 5.12.03 counts as newer, 5.11.09 as older, a page without the "Upload
    // REV" marker as not found, and 0.00.07 as corrupted.
    void checkAnswersFromTheStartDocument_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer patch") << QByteArray("<b>Upload REV 5.12.03</b>") << "Newer update available!" << true;
        QTest::newRow("older") << QByteArray("Upload REV 5.11.09") << "No newer update available!" << false;
        QTest::newRow("no marker") << QByteArray("<html>maintenance</html>") << "Update data not found!" << false;
        QTest::newRow("corrupted") << QByteArray("Upload REV 0.00.07") << "Corrupted update data!" << false;
    }
    void checkAnswersFromTheStartDocument()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, message);
        QFETCH(bool, newer);
        m_server->startPage = page;
        // An explicit check returns whether an update is newer, reports exactly one message and
        // leaves Check and Exit enabled again.
        QCOMPARE(m_dlg->CheckForUpdate(false), newer);
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(m_dlg->CheckBtn->isEnabled(), true);
        QCOMPARE(m_dlg->ExitBtn->isEnabled(), true);

        // The silent check at start says nothing, whatever it found.
        m_messages.clear();
        QCOMPARE(m_dlg->CheckForUpdate(true), newer);
        QCOMPARE(m_messages, QStringList{});
    }

    // The start page publishes the revision and a SHA256 line for the file. The expected requests
    // are GET start page, HEAD without credentials (401), HEAD with credentials, then GET. Both
    // labels show the formatted size of 300000 bytes, the gauge ends full, and the file saved
    // under the server's name matches the package. The installer hook gets the copy named xxx, and
    // the install question quotes the checksum.
    void downloadFetchesThePackageWithCredentialsAndProgress()
    {
        m_server->package = packageOf(300000);
        m_server->startPage = "Upload REV 5.12.03\nUpload SHA256 " + Sha256Hex(m_server->package) + " PelmorUpdate.run\n";
        QVERIFY(m_dlg->CheckForUpdate(false));
        m_messages.clear();
        m_dlg->DownloadClick();

        QCOMPARE(m_messages, QStringList{});
        // The credentials go out only in answer to the server's challenge to the first HEAD.
        QCOMPARE(m_server->requests, (QStringList{"GET /start.html", "HEAD /PelmorUpdate.run", "HEAD /PelmorUpdate.run",
                                                  "GET /PelmorUpdate.run"}));
        QCOMPARE(m_dlg->FileSizeLabel->text(), FormatByteCount(300000));
        QCOMPARE(m_dlg->DownloadLabel->text(), FormatByteCount(300000));
        QCOMPARE(m_dlg->DownLdGauge->value(), m_dlg->DownLdGauge->maximum());
        QCOMPARE(read(downloads() + "PelmorUpdate.run"), m_server->package);
        QCOMPARE(read(downloads() + "xxx"), m_server->package);
        QVERIFY(m_question.startsWith("Exit QUARN and run installation now?"));
        QVERIFY(m_question.contains(QString::fromLatin1(Sha256Hex(m_server->package))));
        QCOMPARE(m_ran, QStringList{downloads() + "xxx"});
    }

    // For 5.13.00 the dialog requests the setup package instead of the update package. The page
    // has no SHA256 line, so the question says no checksum was published.
    void sameMajorWithoutPatchFetchesTheFullInstaller()
    {
        m_server->package = packageOf(20000);
        m_server->startPage = "Upload REV 5.13.00";
        QVERIFY(m_dlg->CheckForUpdate(false));
        m_dlg->DownloadClick();
        QVERIFY(m_server->requests.contains("GET /PelmorSetup.run"));
        QCOMPARE(read(downloads() + "xxx"), m_server->package);
        QVERIFY(m_question.contains("published no checksum"));
    }

    // Wrong password: both HEADs get 401, so the refusal message and the generic failure appear. A
    // 10000-byte package gets the generic failure alone, while the 20000-byte packages in the
    // other rows pass that step. In the last row the published checksum is 64 zeros.
    void refusedOrUnsafeDownloadsNeverRun_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("wrongChecksum");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("wrong password") << "guess" << 20000 << false
            << QStringList{"Download needs a valid password!\r\nServer rejected current password!", "Download failed (1)"};
        QTest::newRow("too small") << "s3cret" << 10000 << false << QStringList{"Download failed (1)"};
        QTest::newRow("checksum differs") << "s3cret" << 20000 << true
            << QStringList{"The download does not match the checksum published by the update server.\rIt will not be run."};
    }
    void refusedOrUnsafeDownloadsNeverRun()
    {
        QFETCH(QString, password);
        QFETCH(int, size);
        QFETCH(bool, wrongChecksum);
        QFETCH(QStringList, messages);
        m_password = password;
        m_server->package = packageOf(size);
        m_server->startPage = "Upload REV 5.12.03\nUpload SHA256 "
            + (wrongChecksum ? QByteArray(64, '0') : Sha256Hex(m_server->package)) + "\n";
        QVERIFY(m_dlg->CheckForUpdate(false));
        m_messages.clear();
        m_dlg->DownloadClick();
        QCOMPARE(m_messages, messages);
        // AccessRefused() is true only in the wrong-password row.
        QCOMPARE(m_dlg->AccessRefused(), password != "s3cret");
        // In every row no runnable copy is made and the installer hook is never called.
        QVERIFY(!QFile::exists(downloads() + "xxx"));
        QCOMPARE(m_ran, QStringList{});
        QVERIFY(m_dlg->DownloadBtn->isEnabled()); // another try needs no new check
    }

    // Get runs its own wait loop, so the timer fires during it after 50 ms. At that moment Cancel
    // should be enabled and Exit disabled; clicking Cancel ends the wait.
    void aTransferThatHangsIsCancelled()
    {
        bool cancelOffered = false;
        QTimer::singleShot(50, this, [&] {
            cancelOffered = m_dlg->CancelBtn->isEnabled() && !m_dlg->ExitBtn->isEnabled();
            m_dlg->CancelBtn->click();
        });
        // Returns after the cancel with a Transfer marked cancelled and not ok, and the Check and
        // Exit buttons are enabled again.
        const Transfer t = m_dlg->Client().Get(QUrl(m_server->url("/hang.html")));
        QVERIFY(cancelOffered);
        QVERIFY(t.cancelled);
        QVERIFY(!t.ok);
        QVERIFY(m_dlg->CheckBtn->isEnabled());
        QVERIFY(m_dlg->ExitBtn->isEnabled());
    }

    // A proxy password is saved once with the proxy in use and once with it off, then a download
    // saves the account. PrepareOpen must bring both passwords back within this run. Afterwards
    // every file under the folder, hidden ones included, is searched for each password in plain
    // form, as base64 and inside the Basic header value.
    void passwordsAreNeverWrittenToDisk()
    {
        m_server->package = packageOf(20000);
        m_server->startPage = "Upload REV 5.12.03";
        m_dlg->ProxyUsedBox->setChecked(true);
        m_dlg->ProxyName->setText("127.0.0.1");
        m_dlg->ProxyUser->setText("proxyuser");
        m_dlg->ProxyPassword->setText("pr0xy-pw");
        m_dlg->SaveProxyClick();
        m_dlg->ProxyUsedBox->setChecked(false);
        m_dlg->SaveProxyClick();
        QVERIFY(m_dlg->CheckForUpdate(false));
        m_dlg->DownloadClick();
        QCOMPARE(m_ini->ReadStr("Update", "User", ""), QString("dev")); // "save" keeps the user name

        // Within the run the saved password comes back; no file holds it in any form.
        m_dlg->PrepareOpen();
        QCOMPARE(m_dlg->PasswordDlg()->Password(), QString("s3cret"));
        QCOMPARE(m_dlg->ProxyPassword->text(), QString("pr0xy-pw"));
        const QList<QByteArray> secrets = {"s3cret", QByteArray("s3cret").toBase64(), QByteArray("dev:s3cret").toBase64(),
                                           "pr0xy-pw", QByteArray("pr0xy-pw").toBase64()};
        QDirIterator it(m_prog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QByteArray content = read(it.next());
            ++files;
            for (const QByteArray& secret : secrets)
                QVERIFY2(!content.contains(secret), qPrintable(it.filePath() + " holds " + secret));
        }
        QVERIFY(files >= 3); // the settings file and the two downloads were looked at
    }
};

QTEST_MAIN(TstUpdate)
#include "tst_update.moc"
