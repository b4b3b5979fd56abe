// Saved passwords through the update window, with a private keyring (tests/keyring/with_keyring.sh)
// and without any.
#include "BoxAnswerer.h"
#include "UserSession.h"

#include "kit/ui/Keyring.h"
#include "update/ui/TWEBdialog.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

namespace {

// True when the keyring of this session keeps and gives back a password.
bool keyringAnswers()
{
    // Writes "x" under a probe entry and waits up to 20 seconds for the read callback, which
    // answers asynchronously. It then writes an empty value back. The result is true only if the
    // callback ran, the keyring reports itself available and the value read back is "x".
    kit::Keyring probe(QStringLiteral("QUARN probe"));
    probe.write(QStringLiteral("probe"), QStringLiteral("x"));
    QString back;
    bool answered = false;
    probe.read(QStringLiteral("probe"), [&](const QString& value) {
        back = value;
        answered = true;
    });
    QTest::qWaitFor([&] { return answered; }, 20000);
    probe.write(QStringLiteral("probe"), QString());
    return answered && probe.available() && back == QLatin1String("x");
}

// Opens "Internet Update" from the menu, runs `inside` on the open window, then presses "Exit".
bool inUpdateWindow(UserSession& s, const std::function<void(update::TWEBdialog*)>& inside)
{
    // The handler is armed before the menu click because the window is modal. ran shows whether it
    // opened at all, and clicking Exit inside the handler ends the modal loop so clickMenu
    // returns.
    bool ran = false;
    onModal<update::TWEBdialog>([&](update::TWEBdialog* dlg) {
        inside(dlg);
        ran = true;
        QTest::mouseClick(dlg->ExitBtn, Qt::LeftButton);
    });
    return s.clickMenu(QStringLiteral("InternetUpdateItem")) && ran;
}

// Types a proxy password and presses "save settings".
void saveProxyPassword(update::TWEBdialog* dlg, const QString& password)
{
    // Selecting all before typing makes the typed text replace any password already shown.
    dlg->ProxyUsedBox->setChecked(true);
    dlg->ProxyPassword->setFocus();
    dlg->ProxyPassword->selectAll();
    QTest::keyClicks(dlg->ProxyPassword, password);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("SaveProxyBtn")), Qt::LeftButton);
}

// Searches every file under dir recursively, hidden ones included, and stops at the first file
// whose bytes contain secret.
bool anyFileHolds(const QString& dir, const QByteArray& secret)
{
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (fileBytes(it.next()).contains(secret))
            return true;
    return false;
}

} // namespace

class TstKeyringWalk : public QObject {
    Q_OBJECT
private slots:
    // Skipped with the reason given in QUARN_NO_KEYRING_REASON. After a restart, the field is
    // filled asynchronously from the keyring, so the test waits up to 20 seconds for it. The note
    // must stay hidden, and no file may hold the password. Clearing the field and saving must
    // leave an empty value in the keyring.
    void aSavedProxyPasswordComesBackFromTheKeyringAfterARestart()
    {
        if (!qEnvironmentVariableIsEmpty("QUARN_NO_KEYRING_REASON"))
            QSKIP(qPrintable(qEnvironmentVariable("QUARN_NO_KEYRING_REASON")));
        QVERIFY2(keyringAnswers(), "the private keyring started but does not keep a password");
        UserSession s;
        QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
        s.start();
        QVERIFY(inUpdateWindow(s, [](update::TWEBdialog* dlg) { saveProxyPassword(dlg, QStringLiteral("pr0xy-kept")); }));
        s.restart();
        QString shown;
        bool noted = true;
        QVERIFY(inUpdateWindow(s, [&](update::TWEBdialog* dlg) {
            QTRY_VERIFY_WITH_TIMEOUT(!dlg->ProxyPassword->text().isEmpty(), 20000);
            shown = dlg->ProxyPassword->text();
            noted = dlg->KeyringNote->isVisible();
        }));
        QCOMPARE(shown, QStringLiteral("pr0xy-kept"));
        QVERIFY(!noted);
        QVERIFY(!anyFileHolds(s.programDir(), "pr0xy-kept"));
        // Clearing it and saving takes it out of the keyring.
        QVERIFY(inUpdateWindow(s, [](update::TWEBdialog* dlg) {
            QTRY_VERIFY_WITH_TIMEOUT(!dlg->ProxyPassword->text().isEmpty(), 20000);
            dlg->ProxyPassword->clear();
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("SaveProxyBtn")), Qt::LeftButton);
        }));
        kit::Keyring keyring;
        bool answered = false;
        // "?" starts as a non-empty value, so the comparison passes only if the read callback
        // really answered with an empty value.
        QString kept = QStringLiteral("?");
        keyring.read(QStringLiteral("Proxy password"), [&](const QString& value) {
            kept = value;
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QCOMPARE(kept, QString());
    }

    // Skipped when a keyring answers. The saved password shows up again within the same run, and
    // the visible note says it lasts only for this run. No file holds it, and after a restart the
    // field is empty.
    void withoutAKeyringThePasswordLivesOnlyThisRunAndTheUserIsTold()
    {
        if (qEnvironmentVariableIsEmpty("QUARN_NO_KEYRING_REASON") && keyringAnswers())
            QSKIP("a keyring answers in this session");
        UserSession s;
        QVERIFY2(s.error().isEmpty(), qPrintable(s.error()));
        s.start();
        QString note;
        QVERIFY(inUpdateWindow(s, [&](update::TWEBdialog* dlg) {
            saveProxyPassword(dlg, QStringLiteral("pr0xy-run"));
            QTRY_VERIFY_WITH_TIMEOUT(dlg->KeyringNote->isVisible(), 20000);
            note = dlg->KeyringNote->text();
        }));
        QVERIFY2(note.contains(QStringLiteral("kept only until QUARN ends")), qPrintable(note));
        QString again;
        QVERIFY(inUpdateWindow(s, [&](update::TWEBdialog* dlg) { again = dlg->ProxyPassword->text(); }));
        QCOMPARE(again, QStringLiteral("pr0xy-run"));
        QVERIFY(!anyFileHolds(s.programDir(), "pr0xy-run"));
        s.restart();
        QVERIFY(inUpdateWindow(s, [&](update::TWEBdialog* dlg) { again = dlg->ProxyPassword->text(); }));
        QCOMPARE(again, QString());
    }
};

QTEST_MAIN(TstKeyringWalk)
#include "tst_keyring_walk.moc"
