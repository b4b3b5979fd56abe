/*
 * Edits a project group's caption: setCaption fills the line edit before the dialog runs and
 * caption reads it back afterwards. accept refuses an empty caption with a beep and a Retry
 * message and keeps the dialog open, so an accepted dialog always returns a non-empty caption.
 */
#include "projects/ui/TTabNameDlg.h"

#include "projects/ui/ProjectMessages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TTabNameDlg::TTabNameDlg(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TTabNameDlg"));
    setWindowTitle(QStringLiteral("TAB Name"));
    m_edit->setObjectName(QStringLiteral("NameEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TTabNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter Project Group Name:"), this));
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

void TTabNameDlg::setCaption(const QString& caption) { m_edit->setText(caption); }

QString TTabNameDlg::caption() const { return m_edit->text(); }

void TTabNameDlg::accept()
{
    // Only an empty text is refused; a caption of spaces passes unchanged.
    if (m_edit->text().isEmpty()) {
        QApplication::beep();
        projects::ui::errorBox(this, QStringLiteral("Caption too short!"), QMessageBox::Retry);
        return;
    }
    QDialog::accept();
}
