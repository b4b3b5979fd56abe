#pragma once
// "Nordax Compiler update [Torvex]": the installed and the server's compiler revision, the check,
// the download of the update package or the full installer with credentials and progress, and the
// start of the installation after the user agreed and the published checksum (if any) matched.
#include "update/UpdateLogic.h"
#include "update/ui/UpdateClient.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TIniEditor;
namespace kit {
class Keyring;
}

namespace update {

class TDnldPasswordDlg;

class TWEBdialog : public QDialog {
    Q_OBJECT
public:
    TWEBdialog(TIniEditor& ini, const QString& programDir, QWidget* parent = nullptr);

    // The opening steps: revisions, counters, proxy fields, credentials, link.
    void PrepareOpen();
    // Fetches the start document and compares; true when the server has a newer revision.
    // With `automatic` the opening steps run first and no message is shown.
    bool CheckForUpdate(bool automatic);
    // Shows the window after an automatic check, keeping what the check found.
    int ExecAfterCheck();
    void DownloadClick();
    void SaveProxyClick();

    bool Newer() const { return m_newer; }
    QString InstalledRevision() const { return m_installed; }
    QString ServerRevision() const { return m_server; }
    bool AccessRefused() const { return m_accessRefused; }
    UpdateClient& Client() { return *m_client; }
    TDnldPasswordDlg* PasswordDlg() const { return m_passwordDlg; }

    // ---- what the window needs from outside (tests replace them) ----
    std::function<void()> Beep;
    std::function<QString()> GetDownloadFolder;
    std::function<void(const QString&)> SetDownloadFolder;
    // Shows a message box (kind, text, offset from the dialog's corner); the default places it.
    std::function<void(QMessageBox::Icon, const QString&, QPoint)> ShowMessage;
    // Runs the credentials dialog.
    std::function<void(TDnldPasswordDlg&)> AskCredentials;
    // The save dialog: start folder and proposed file -> chosen file or empty.
    std::function<QString(const QString& folder, const QString& proposed)> AskSaveFile;
    // Asks before the installation runs; the text names the file and its checksum.
    std::function<bool(const QString& text)> AskInstall;
    // Starts the installer; true when it started.
    std::function<bool(const QString& path)> RunInstaller;
    // Closes the main window once the installer runs; true when it closed.
    std::function<bool()> CloseMainWindow;

    QProgressBar* DownLdGauge;
    QLabel* FileSizeLabel;
    QLabel* DownloadLabel;
    QPushButton* CheckBtn;
    QPushButton* ExitBtn;
    QPushButton* DownloadBtn;
    QPushButton* CancelBtn;
    QCheckBox* AutoCheckBox;
    QCheckBox* ProxyUsedBox;
    QLineEdit* ProxyName;
    QLineEdit* ProxyPort;
    QLineEdit* ProxyUser;
    QLineEdit* ProxyPassword;
    // Where the saved passwords are kept, or why they are kept only while the program runs.
    QLabel* KeyringNote;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildLayout();
    void showRevision(const QString& revision, bool server);
    void setTransferring(bool on);
    void applyProxy();
    void resetCounters();
    void message(QMessageBox::Icon icon, const QString& text, QPoint offset);
    void finishDownload(const QString& path, const QByteArray& data, const QString& packageName);
    void readKeptPasswords();

    TIniEditor& m_ini;
    QString m_programDir;
    UpdateClient* m_client;
    TDnldPasswordDlg* m_passwordDlg;
    UpdateSettings m_settings;
    QLabel* m_revLabels[6] = {};
    QLabel* m_link = nullptr;

    QString m_installed = QLatin1String(kNoRevision);
    QString m_server;
    QString m_pageText;
    bool m_newer = false;
    bool m_canDownload = false; // the last check found a usable server revision
    bool m_automatic = false;
    bool m_accessRefused = false;
    // The saved passwords: in the desktop's keyring, and here for this run.
    kit::Keyring* m_keyring;
    bool m_keptPasswordsRead = false;
    QString m_proxyPassword;
    QString m_savedPassword;
};

} // namespace update
