/*
 * The update dialog. It fetches the start page through UpdateClient and shows the local and server
 * revisions. It then downloads the chosen package with a progress gauge, writes it and a copy
 * named "xxx", and checks the copy against the published SHA-256. After the user agrees, it starts
 * the copy and closes the main window. The std::function hooks carry every contact with the user
 * and the system. They are given defaults here or are set by the owner, and each is tested for
 * empty before use. CheckForUpdate leaves m_server, m_pageText and m_canDownload for
 * DownloadClick, and the Download button is enabled only after a check has set m_canDownload.
 * Passwords go to the keyring, other proxy and user settings to the settings file.
 */
#include "update/ui/TWEBdialog.h"

#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"
#include "kit/ui/Keyring.h"
#include "kit/ui/MessageBox.h"
#include "update/ui/TDnldPasswordDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace update {
namespace {

const QString kProxy = QStringLiteral("Proxy");
const QString kUpdate = QStringLiteral("Update");
// The names the passwords are kept under in the keyring.
const QString kProxyPasswordKey = QStringLiteral("Proxy password");
const QString kDownloadPasswordKey = QStringLiteral("Download password");

// "Update data not found!" and "Corrupted update data!" sit 80 down and 50 right, the others
// 50 down and 80 right.
const QPoint kDataBoxOffset(50, 80);

// Short pauses of the transfer that keep the window answering.
void pause(int ms)
{
    // A nested event loop runs for ms milliseconds. It keeps painting and timers going but leaves
    // out user input, so no click lands in the middle of a transfer step.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TWEBdialog::TWEBdialog(TIniEditor& ini, const QString& programDir, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_programDir(programDir), m_client(new UpdateClient(this)),
      m_passwordDlg(new TDnldPasswordDlg(this)), m_keyring(new kit::Keyring(QStringLiteral("QUARN"), this))
{
    setObjectName(QStringLiteral("WEBdialog"));
    setWindowTitle(QStringLiteral("Nordax Compiler update [Torvex]"));
    buildLayout();

    // These defaults are the interactive behaviour. Each hook can be replaced before use.
    Beep = [] { QApplication::beep(); };
    ShowMessage = [this](QMessageBox::Icon icon, const QString& text, QPoint offset) {
        kit::messageBox(this, icon, text, QMessageBox::Ok, offset);
    };
    AskCredentials = [](TDnldPasswordDlg& dlg) { dlg.exec(); };
    AskSaveFile = [this](const QString& folder, const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save the download"), QDir(folder).filePath(proposed));
    };
    AskInstall = [this](const QString& text) {
        return kit::messageBox(this, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                               kit::dialogBoxOffset())
            == QMessageBox::Yes;
    };
    RunInstaller = [](const QString& path) {
        // A saved download has no execute bit, so owner execute is added before starting. The
        // installer runs detached, in its own folder.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
        return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
    };
    // The client reports when it becomes busy or idle, and setTransferring switches the buttons to
    // match.
    connect(m_client, &UpdateClient::busyChanged, this, &TWEBdialog::setTransferring);
}

void TWEBdialog::buildLayout()
{
    auto* lay = new QVBoxLayout(this);
    DownLdGauge = new QProgressBar(this);
    DownLdGauge->setObjectName(QStringLiteral("DownLdGauge"));
    DownLdGauge->setTextVisible(true);
    lay->addWidget(DownLdGauge);

    auto* versions = new QGroupBox(QStringLiteral("Version and Patch"), this);
    auto* vg = new QGridLayout(versions);
    const char* captions[] = {"local Version:", "local Major Version:", "local Patch",
                              "WEB Version:", "WEB Major Version:", "WEB Patch"};
    const char* names[] = {"LocalVersion", "LocalMajor", "LocalPatch", "WebVersion", "WebMajor", "WebPatch"};
    // Labels 0-2 hold the local revision and 3-5 the server one, in the order full, major, patch.
    // showRevision depends on this order. Row is i % 3, and the caption column is (i / 3) * 2,
    // with its value one column to the right.
    for (int i = 0; i < 6; ++i) {
        vg->addWidget(new QLabel(QLatin1String(captions[i]), versions), i % 3, (i / 3) * 2);
        m_revLabels[i] = new QLabel(versions);
        m_revLabels[i]->setObjectName(QLatin1String(names[i]));
        m_revLabels[i]->setMinimumWidth(70);
        vg->addWidget(m_revLabels[i], i % 3, (i / 3) * 2 + 1);
    }
    lay->addWidget(versions);

    auto* download = new QGroupBox(QStringLiteral("Download Update"), this);
    auto* dg = new QGridLayout(download);
    m_link = new QLabel(download);
    m_link->setObjectName(QStringLiteral("VendorLink"));
    m_link->setTextFormat(Qt::RichText);
    // Links are not opened by the label itself. The linkActivated handler opens them through the
    // desktop instead.
    m_link->setOpenExternalLinks(false);
    connect(m_link, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    DownloadBtn = new QPushButton(QStringLiteral("Download"), download);
    DownloadBtn->setObjectName(QStringLiteral("DownloadBtn"));
    DownloadBtn->setAutoDefault(false);
    connect(DownloadBtn, &QPushButton::clicked, this, &TWEBdialog::DownloadClick);
    FileSizeLabel = new QLabel(QStringLiteral("0kB"), download);
    FileSizeLabel->setObjectName(QStringLiteral("FileSizeLabel"));
    DownloadLabel = new QLabel(QStringLiteral("0kB"), download);
    DownloadLabel->setObjectName(QStringLiteral("DownloadLabel"));
    dg->addWidget(m_link, 0, 0, 1, 3);
    dg->addWidget(DownloadBtn, 0, 3);
    dg->addWidget(new QLabel(QStringLiteral("File Size"), download), 1, 0);
    dg->addWidget(FileSizeLabel, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("Download"), download), 1, 2);
    dg->addWidget(DownloadLabel, 1, 3);
    lay->addWidget(download);

    auto* proxy = new QGroupBox(QStringLiteral("Proxy"), this);
    auto* pg = new QGridLayout(proxy);
    ProxyUsedBox = new QCheckBox(QStringLiteral("use a Proxy"), proxy);
    ProxyUsedBox->setObjectName(QStringLiteral("ProxyUsedBox"));
    auto edit = [proxy](const char* name) {
        auto* e = new QLineEdit(proxy);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    ProxyName = edit("ProxyName");
    ProxyPort = edit("ProxyPort");
    // The mask lets up to five digits be typed; applyProxy turns the text into a number.
    ProxyPort->setInputMask(QStringLiteral("00000"));
    ProxyUser = edit("ProxyUser");
    ProxyPassword = edit("ProxyPassword");
    ProxyPassword->setEchoMode(QLineEdit::Password);
    ProxyPassword->setToolTip(QStringLiteral("\"save settings\" keeps it in the desktop's keyring"));
    auto* saveProxy = new QPushButton(QStringLiteral("save settings"), proxy);
    saveProxy->setObjectName(QStringLiteral("SaveProxyBtn"));
    saveProxy->setAutoDefault(false);
    connect(saveProxy, &QPushButton::clicked, this, &TWEBdialog::SaveProxyClick);
    pg->addWidget(ProxyUsedBox, 0, 0, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("Name"), proxy), 1, 0);
    pg->addWidget(ProxyName, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Port"), proxy), 1, 2);
    pg->addWidget(ProxyPort, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("User"), proxy), 2, 0);
    pg->addWidget(ProxyUser, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("Password"), proxy), 2, 2);
    pg->addWidget(ProxyPassword, 2, 3);
    pg->addWidget(saveProxy, 3, 3);
    lay->addWidget(proxy);
    KeyringNote = new QLabel(this);
    KeyringNote->setObjectName(QStringLiteral("KeyringNote"));
    KeyringNote->setWordWrap(true);
    KeyringNote->hide();
    lay->addWidget(KeyringNote);
    // When the keyring cannot be reached, its message is shown under the proxy box and the tooltip
    // warns that the password lasts only for this run.
    connect(m_keyring, &kit::Keyring::unavailable, this, [this](const QString& text) {
        KeyringNote->setText(text);
        KeyringNote->show();
        ProxyPassword->setToolTip(QStringLiteral("Kept only until QUARN ends"));
    });
    connect(ProxyUsedBox, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* e : {ProxyName, ProxyPort, ProxyUser, ProxyPassword})
            e->setEnabled(on);
    });

    auto* bottom = new QHBoxLayout;
    AutoCheckBox = new QCheckBox(QStringLiteral("automatic check"), this);
    AutoCheckBox->setObjectName(QStringLiteral("AutoCheckBox"));
    // The setting is written the moment the box toggles. PrepareOpen therefore blocks this signal
    // while loading the value, so loading does not write it back.
    connect(AutoCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        m_ini.WriteBool(QStringLiteral("Diverse"), QStringLiteral("AutoUpdate"), on);
    });
    CheckBtn = new QPushButton(QStringLiteral("Check"), this);
    CheckBtn->setObjectName(QStringLiteral("CheckBtn"));
    CheckBtn->setAutoDefault(false);
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckForUpdate(false); });
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    CancelBtn->setEnabled(false);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { m_client->Cancel(); });
    ExitBtn = new QPushButton(QStringLiteral("Exit"), this);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    ExitBtn->setAutoDefault(false);
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(AutoCheckBox);
    bottom->addStretch();
    bottom->addWidget(CheckBtn);
    bottom->addWidget(CancelBtn);
    bottom->addWidget(ExitBtn);
    lay->addLayout(bottom);
}

void TWEBdialog::message(QMessageBox::Icon icon, const QString& text, QPoint offset)
{
    // Every message starts with a beep when a Beep hook is set.
    if (Beep)
        Beep();
    if (ShowMessage)
        ShowMessage(icon, text, offset);
}

void TWEBdialog::showRevision(const QString& revision, bool server)
{
    // server selects labels 3-5, otherwise 0-2. An empty revision clears all three labels rather
    // than showing the "0.00" parts.
    const int at = server ? 3 : 0;
    m_revLabels[at]->setText(revision);
    m_revLabels[at + 1]->setText(revision.isEmpty() ? QString() : majorPart(revision));
    m_revLabels[at + 2]->setText(revision.isEmpty() ? QString() : patchPart(revision));
}

void TWEBdialog::resetCounters()
{
    DownLdGauge->setRange(0, 100);
    DownLdGauge->setValue(0);
    FileSizeLabel->setText(QStringLiteral("0kB"));
    DownloadLabel->setText(QStringLiteral("0kB"));
}

// Runs on each manual opening and at the start of an automatic check. It rereads settings, the
// installed revision and the proxy fields, and restores passwords held in memory. It asks the
// keyring once, pushes the proxy to the client and restores the Download button from the last
// check.
void TWEBdialog::PrepareOpen()
{
    m_settings = ReadUpdateSettings(m_ini, m_programDir);
    m_installed = ReadInstalledRevision(m_settings.revisionFile);
    showRevision(m_installed, false);
    {
        const QSignalBlocker block(AutoCheckBox);
        AutoCheckBox->setChecked(m_ini.ReadBool(QStringLiteral("Diverse"), QStringLiteral("AutoUpdate"), true));
    }
    // When the automatic check is off, stale server labels from an earlier check are cleared. When
    // it is on, they keep the last check's values.
    if (!AutoCheckBox->isChecked())
        showRevision(QString(), true);
    resetCounters();
    ProxyUsedBox->setChecked(m_ini.ReadBool(kProxy, QStringLiteral("ProxyUsed"), false));
    ProxyName->setText(m_ini.ReadStr(kProxy, QStringLiteral("ProxyName"), QString()));
    ProxyPort->setText(m_ini.ReadStr(kProxy, QStringLiteral("ProxyPort"), QString()));
    ProxyUser->setText(m_ini.ReadStr(kProxy, QStringLiteral("ProxyUser"), QString()));
    ProxyPassword->setText(m_proxyPassword);
    for (QLineEdit* e : {ProxyName, ProxyPort, ProxyUser, ProxyPassword})
        e->setEnabled(ProxyUsedBox->isChecked());
    const QString user = m_ini.ReadStr(kUpdate, QStringLiteral("User"), QString());
    // "save" starts checked whenever a user name is stored, because only a saved download makes
    // one.
    m_passwordDlg->SetCredentials(user, m_savedPassword, !user.isEmpty());
    readKeptPasswords();
    applyProxy();
    const QUrl start(m_settings.startPage);
    // The link shows only the scheme, host and port of the start page. It is HTML-escaped because
    // it goes into rich text.
    const QString vendor = start.isValid() && !start.host().isEmpty()
        ? start.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString()
        : QString();
    m_link->setText(vendor.isEmpty() ? QStringLiteral("no update server set")
                                     : QStringLiteral("<a href=\"%1\">%1</a>").arg(vendor.toHtmlEscaped()));
    DownloadBtn->setEnabled(m_canDownload);
}

void TWEBdialog::readKeptPasswords()
{
    // The keyring is asked only once in the dialog's life. Later openings use m_proxyPassword and
    // m_savedPassword.
    if (m_keptPasswordsRead)
        return;
    m_keptPasswordsRead = true;
    // The keyring answers later; a password typed meanwhile is not overwritten.
    m_keyring->read(kProxyPasswordKey, [this](const QString& password) {
        // An empty answer is ignored. A password already held, for example one set by "save
        // settings" before the keyring answered, is not replaced.
        if (password.isEmpty() || !m_proxyPassword.isEmpty())
            return;
        m_proxyPassword = password;
        // The field is filled, and the proxy updated, only when the user has not typed a password
        // meanwhile.
        if (ProxyPassword->text().isEmpty()) {
            ProxyPassword->setText(password);
            applyProxy();
        }
    });
    m_keyring->read(kDownloadPasswordKey, [this](const QString& password) {
        if (password.isEmpty() || !m_savedPassword.isEmpty())
            return;
        m_savedPassword = password;
        if (m_passwordDlg->Password().isEmpty())
            m_passwordDlg->SetCredentials(m_passwordDlg->User(), password, m_passwordDlg->Save());
    });
}

void TWEBdialog::showEvent(QShowEvent* event)
{
    // ExecAfterCheck sets m_automatic because CheckForUpdate(true) has already run PrepareOpen.
    // Running it again here would clear the labels it just filled. The flag is reset so the next
    // plain exec prepares as usual.
    if (!m_automatic)
        PrepareOpen();
    m_automatic = false;
    QDialog::showEvent(event);
}

int TWEBdialog::ExecAfterCheck()
{
    m_automatic = true;
    return exec();
}

void TWEBdialog::reject()
{
    // This covers Escape and the window's close button as well as Exit, so the dialog cannot close
    // while a transfer is running.
    if (m_client->Busy())
        return; // "Exit" is held back while the client is connected
    QDialog::reject();
}

void TWEBdialog::applyProxy()
{
    ProxySettings p;
    p.used = ProxyUsedBox->isChecked();
    // With no proxy in use, only used=false reaches the client and the fields are left at their
    // defaults.
    if (p.used) {
        p.name = ProxyName->text().trimmed();
        p.port = quint16(ProxyPort->text().trimmed().toUInt());
        p.user = ProxyUser->text().trimmed();
        p.password = ProxyPassword->text();
    }
    m_client->SetProxy(p);
}

void TWEBdialog::SaveProxyClick()
{
    m_ini.WriteBool(kProxy, QStringLiteral("ProxyUsed"), ProxyUsedBox->isChecked());
    m_ini.WriteStr(kProxy, QStringLiteral("ProxyName"), ProxyName->text().trimmed());
    m_ini.WriteStr(kProxy, QStringLiteral("ProxyPort"), ProxyPort->text().trimmed());
    m_ini.WriteStr(kProxy, QStringLiteral("ProxyUser"), ProxyUser->text().trimmed());
    // The password goes to memory and the keyring only. The settings file gets just the name, port
    // and user.
    m_proxyPassword = ProxyPassword->text();
    m_keyring->write(kProxyPasswordKey, m_proxyPassword);
    applyProxy();
}

void TWEBdialog::setTransferring(bool on)
{
    CheckBtn->setEnabled(!on);
    ExitBtn->setEnabled(!on);
    CancelBtn->setEnabled(on);
    m_link->setEnabled(!on);
    // Download stays disabled after a transfer unless a check succeeded.
    DownloadBtn->setEnabled(!on && m_canDownload);
}

bool TWEBdialog::CheckForUpdate(bool automatic)
{
    // Automatic checks prepare the dialog themselves and show no message. Only the return value
    // tells the caller that a newer revision was found.
    if (automatic)
        PrepareOpen();
    auto say = [&](QMessageBox::Icon icon, const QString& text, QPoint offset) {
        if (!automatic)
            message(icon, text, offset);
    };
    m_settings = ReadUpdateSettings(m_ini, m_programDir);
    if (m_settings.startPage.isEmpty()) {
        say(QMessageBox::Information,
            QStringLiteral("No update server is set.\rName its start page in the settings file, section \"Update\", key \"StartPage\"."),
            kit::dialogBoxOffset());
        return false;
    }
    // The button stays disabled through a failed or unreadable check. Only a found, non-"0.00"
    // revision re-enables it below.
    m_canDownload = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Get hands back the finished transfer, so the wait cursor covers the whole fetch.
    const Transfer t = m_client->Get(QUrl(m_settings.startPage));
    QApplication::restoreOverrideCursor();
    if (!t.ok)
        return false; // transfer failures of the check are silent
    // The page text is kept because finishDownload looks up the published checksum in it.
    m_pageText = QString::fromUtf8(t.data);
    const std::optional<QString> server = FindServerRevision(m_pageText);
    m_server = server.value_or(QString());
    showRevision(m_server, true);
    // Example: installed "2.01.03" with "Upload REV 2.01.05" on the page gives Newer, so the
    // result is true and Download is enabled. "Upload REV 2.01.03" gives NotNewer: Download is
    // still enabled, but the result is false.
    switch (CompareRevisions(server, m_installed)) {
    case CheckOutcome::NotFound:
        say(QMessageBox::Critical, QStringLiteral("Update data not found!"), kDataBoxOffset);
        return false;
    case CheckOutcome::Corrupted:
        say(QMessageBox::Critical, QStringLiteral("Corrupted update data!"), kDataBoxOffset);
        return false;
    case CheckOutcome::Newer:
        m_newer = true;
        say(QMessageBox::Information, QStringLiteral("Newer update available!"), kit::dialogBoxOffset());
        break;
    case CheckOutcome::NotNewer:
        m_newer = false;
        say(QMessageBox::Information, QStringLiteral("No newer update available!"), kit::dialogBoxOffset());
        break;
    }
    m_canDownload = true;
    DownloadBtn->setEnabled(true);
    return m_newer;
}

void TWEBdialog::DownloadClick()
{
    applyProxy();
    m_accessRefused = false;
    resetCounters();
    // A relative download folder, including the "." default, is resolved against the program
    // folder.
    const QString folder = QDir(m_programDir).absoluteFilePath(
        kit::normalizeSeparators(GetDownloadFolder ? GetDownloadFolder() : QStringLiteral(".")));
    // The package depends on the server revision of the last check, so a check has to run before
    // this.
    const Package package = ChoosePackage(m_server, m_installed);
    const QUrl url = m_settings.packageUrl(package);
    const QString packageName = m_settings.packageFileName(package);

    // Credentials are asked on every download. With "save", the user name goes to the settings
    // file and the password to the keyring. Without it, the keyring entry is overwritten with an
    // empty string.
    if (AskCredentials)
        AskCredentials(*m_passwordDlg);
    m_client->SetCredentials(m_passwordDlg->User(), m_passwordDlg->Password());
    if (m_passwordDlg->Save()) {
        m_ini.WriteStr(kUpdate, QStringLiteral("User"), m_passwordDlg->User());
        m_savedPassword = m_passwordDlg->Password();
        m_keyring->write(kDownloadPasswordKey, m_savedPassword);
    } else {
        m_keyring->write(kDownloadPasswordKey, QString()); // "save" unchecked: nothing is kept
    }

    const Transfer head = m_client->Head(url);
    // Gauge units are tenths of a percent, used only when HEAD reports a size. Otherwise the 0-100
    // range from resetCounters stays.
    if (head.ok && head.status == 200 && head.contentLength > 0) {
        DownLdGauge->setRange(0, 1000);
        FileSizeLabel->setText(FormatByteCount(head.contentLength));
    }
    const QString path = AskSaveFile ? AskSaveFile(folder, packageName) : QString();
    if (path.isEmpty())
        return;
    // An existing file at the chosen path is deleted before the transfer. The folder is remembered
    // with a trailing slash for the next proposal.
    QFile::remove(path);
    if (SetDownloadFolder)
        SetDownloadFolder(QFileInfo(path).absolutePath() + u'/');

    QApplication::setOverrideCursor(Qt::WaitCursor);
    pause(200);
    const qint64 announced = head.contentLength;
    DownLdGauge->setValue(0);
    DownloadLabel->setText(FormatByteCount(0));
    // The total reported by the transfer is preferred, with the HEAD length as the fallback.
    // Example: 250000 of 1000000 bytes gives 250, a quarter of the gauge. Packages over
    // kMaxPackageBytes are refused, because the whole package is held in memory.
    const Transfer t = m_client->Download(url, kMaxPackageBytes, [this, announced](qint64 received, qint64 total) {
        const qint64 max = total > 0 ? total : announced;
        if (max > 0)
            DownLdGauge->setValue(int(qMin<qint64>(1000, received * 1000 / max)));
        DownloadLabel->setText(FormatByteCount(received));
    });
    pause(200);
    QApplication::restoreOverrideCursor();
    if (Beep)
        Beep();
    // A cancelled download ends quietly.
    if (t.cancelled)
        return;
    // A 401 removes the file and sets m_accessRefused. The code then falls through, so the user
    // sees this message and then "Download failed (1)".
    if (t.status == 401) {
        message(QMessageBox::Critical,
                QStringLiteral("Download needs a valid password!\r\nServer rejected current password!"),
                kit::dialogBoxOffset());
        QFile::remove(path);
        m_accessRefused = true;
    }
    // Only more than kMinPackageBytes (10000) bytes counts as a package. A smaller successful
    // answer is reported as "Download failed (1)".
    if (!m_accessRefused && t.ok && t.data.size() > kMinPackageBytes) {
        finishDownload(path, t.data, packageName);
        return;
    }
    // "(2)" appears only when the transfer failed and no HTTP status came back. A refusal, any
    // status, or a successful but too-small answer gives "(1)".
    message(QMessageBox::Critical,
            m_accessRefused || t.status != 0 || t.ok ? QStringLiteral("Download failed (1)") : QStringLiteral("Download failed (2)"),
            kit::dialogBoxOffset());
}

void TWEBdialog::finishDownload(const QString& path, const QByteArray& data, const QString& packageName)
{
    // The package is written to the chosen path first and then again as the "xxx" copy, and only
    // the copy is run. An earlier copy is removed first.
    if (const Result saved = kit::writeFileAtomically(path, data); !saved) {
        message(QMessageBox::Critical, QStringLiteral("Download failed (2)\r") + saved.message, kit::dialogBoxOffset());
        return;
    }
    const QString copy = InstallerCopyPath(path);
    QFile::remove(copy);
    pause(200);
    if (const Result copied = kit::writeFileAtomically(copy, data); !copied) {
        message(QMessageBox::Critical, QStringLiteral("Error executing CopyFile %1").arg(copied.message),
                kit::dialogBoxOffset());
        return;
    }
    // Downloaded code runs only when it matches what the server published, and only when the
    // user agrees after seeing what would run.
    const QByteArray actual = Sha256Hex(data);
    const std::optional<QByteArray> published = FindPublishedSha256(m_pageText, packageName);
    // On a mismatch the copy is deleted but the downloaded file is kept. When no checksum is
    // published, the install is still offered, and the question says so.
    if (published && *published != actual) {
        QFile::remove(copy);
        message(QMessageBox::Critical,
                QStringLiteral("The download does not match the checksum published by the update server.\r"
                               "It will not be run."),
                kit::dialogBoxOffset());
        return;
    }
    const QString question = QStringLiteral("Exit QUARN and run installation now?\r\r") + copy
        + QStringLiteral("\rSHA-256 ") + QString::fromLatin1(actual)
        + (published ? QStringLiteral("\r(matches the checksum published by the update server)")
                     : QStringLiteral("\rThe update server published no checksum for this file."));
    if (!AskInstall || !AskInstall(question))
        return;
    // The dialog closes before the installer starts. Because of short-circuiting, the main window
    // is asked to close only after the installer started, and a failure at either step shows the
    // message.
    accept();
    if (!RunInstaller || !RunInstaller(copy) || !CloseMainWindow || !CloseMainWindow())
        message(QMessageBox::Critical, QStringLiteral("QUARN close failed. Try manual update start"), kit::dialogBoxOffset());
}

} // namespace update
