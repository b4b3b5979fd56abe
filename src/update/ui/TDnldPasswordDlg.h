#pragma once
// "Download Password/Username": the credentials a package download sends. With "save" the user
// name is kept in the settings file and the password for this run only; a password is never
// written to disk.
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
