/*
 * Lets the user edit the beautifier's settings file as plain text in a modal dialog and write it
 * back. The file is first made to exist through ensureBeautifierSettings, then read whole as UTF-8
 * into a fixed-pitch text box. Cancel leaves the file as it was; OK replaces its whole content
 * through writeFileAtomically.
 */
#include "shell/ui/TBeautiSetupDlg.h"

#include "kit/AtomicFile.h"
#include "kit/ui/MessageBox.h"
#include "shell/Beautifier.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void BeautiSetUp(QWidget* parent)
{
    // The settings file has to exist before it can be read; when ensuring it fails, the warning
    // carries the result's message and no dialog opens.
    if (Result r = shell::ensureBeautifierSettings(); !r) {
        kit::messageBox(parent, QMessageBox::Warning, r.message, QMessageBox::Ok, kit::dialogBoxOffset());
        return;
    }
    const QString file = shell::beautifierSettingsFile();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        kit::messageBox(parent, QMessageBox::Critical, QStringLiteral("Cannot read \"%1\".").arg(file));
        return;
    }
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("BeautiSetupDlg"));
    dlg.setWindowTitle(QStringLiteral("Beautifier Custom Setup"));
    auto* lay = new QVBoxLayout(&dlg);
    lay->addWidget(new QLabel(QStringLiteral("Formatter settings (%1):").arg(file), &dlg));
    auto* text = new QPlainTextEdit(QString::fromUtf8(f.readAll()), &dlg);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lay->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    lay->addWidget(buttons);
    dlg.resize(560, 480);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog reaches here; the edited text is written as UTF-8, and a failed
    // write is reported with the result's message.
    if (Result r = kit::writeFileAtomically(file, text->toPlainText().toUtf8()); !r)
        kit::messageBox(parent, QMessageBox::Critical, r.message);
}
