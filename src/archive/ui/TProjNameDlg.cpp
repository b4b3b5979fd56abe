/*
 * Modal dialog asking for the name of the project a snapshot is restored into. setup must run
 * before exec to give the proposed name and the group; accept checks the typed name against the
 * registry read from the settings at that moment and keeps the dialog open behind an error box
 * until the name passes or the user cancels.
 */
#include "archive/ui/TProjNameDlg.h"

#include "archive/Restore.h"
#include "kit/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TProjNameDlg::TProjNameDlg(TIniEditor& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TProjNameDlg"));
    setWindowTitle(QStringLiteral("Project Name"));
    m_edit->setObjectName(QStringLiteral("NameEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TProjNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter new Project Name:"), this));
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void TProjNameDlg::setup(const QString& proposed, const QString& activeGroup)
{
    m_group = activeGroup;
    m_edit->setText(proposed);
    // The whole proposal is selected, so typing replaces it.
    m_edit->selectAll();
}

QString TProjNameDlg::name() const { return m_edit->text(); }

void TProjNameDlg::accept()
{
    // The registry is read anew on each OK, so names registered since setup are seen.
    const projects::ProjectRegistry registry(m_settings);
    const Result ok = archive::checkProjectName(registry, m_group, name());
    if (!ok) {
        // Retry only closes the box; the dialog stays open for another name.
        kit::messageBox(this, QMessageBox::Critical, ok.message, QMessageBox::Retry, kit::dialogBoxOffset());
        return;
    }
    QDialog::accept();
}
