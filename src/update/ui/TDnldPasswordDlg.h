#pragma once
// "Download Password/Username": the credentials a package download sends. With "save" the user
// name is kept in the settings file and the password in the desktop's keyring (for this run only
// where no keyring answers); a password is never written to a file of ours.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace update {

class TDnldPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDnldPasswordDlg(QWidget* parent = nullptr);

    QLineEdit* UserEdit;
    QLineEdit* PasswordEdit;
    QCheckBox* SaveBox;

    QString User() const;
    QString Password() const;
    bool Save() const;
    void SetCredentials(const QString& user, const QString& password, bool save);
};

} // namespace update
