/*
 * Builds the credential dialog: a user field, a masked password field, the "save" box and an OK
 * button that accepts. The dialog only holds values. The update dialog fills it with
 * SetCredentials before showing it and reads User, Password and Save afterwards. Closing the
 * window rather than pressing OK leaves whatever was typed in the fields.
 */
#include "update/ui/TDnldPasswordDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace update {

TDnldPasswordDlg::TDnldPasswordDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DnldPasswordDlg"));
    setWindowTitle(QStringLiteral("Download Password/Username"));
    auto* form = new QFormLayout;
    UserEdit = new QLineEdit(this);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Enter username:"), UserEdit);
    form->addRow(QStringLiteral("Enter password:"), PasswordEdit);
    SaveBox = new QCheckBox(QStringLiteral("save"), this);
    SaveBox->setObjectName(QStringLiteral("SaveBox"));
    SaveBox->setToolTip(QStringLiteral("Keeps the user name; the password is kept only until QUARN ends"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is also triggered by Enter in either field.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(SaveBox);
    lay->addWidget(ok, 0, Qt::AlignRight);
}

// Only the name is trimmed. The password is returned exactly as typed, so leading or trailing
// blanks in it survive.
QString TDnldPasswordDlg::User() const { return UserEdit->text().trimmed(); }
QString TDnldPasswordDlg::Password() const { return PasswordEdit->text(); }
bool TDnldPasswordDlg::Save() const { return SaveBox->isChecked(); }

void TDnldPasswordDlg::SetCredentials(const QString& user, const QString& password, bool save)
{
    UserEdit->setText(user);
    PasswordEdit->setText(password);
    SaveBox->setChecked(save);
}

} // namespace update
