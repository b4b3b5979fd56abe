/*
 * Shows one row per LocationRow, each with a read-only path and a "location" button. Paths come in
 * through LoadRows on each show, change only through ChooseLocation, which sets m_changed, and go
 * out through SaveAll. done sees every way of closing and offers to save when m_changed is set.
 * AskFile and AskSave are replaceable std::function members.
 */
#include "tools/ui/TLocationsDialog.h"

#include "kit/TIniEditor.h"
#include "kit/ui/MessageBox.h"
#include "tools/ToolLocations.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace utilities {

TLocationsDialog::TLocationsDialog(TIniEditor& ini, const QString& programDir, const QList<LocationRow>& rows,
                                   const QString& caption, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_programDir(programDir), m_rows(rows)
{
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // m_edits is filled in row order, so index i of m_edits and of m_rows always names the same
    // row.
    for (int i = 0; i < m_rows.size(); ++i) {
        const LocationRow& r = m_rows[i];
        grid->addWidget(new QLabel(r.caption, this), i, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("PathEdit%1").arg(i));
        // The edit is read-only, so ChooseLocation is the only way a path changes and m_changed
        // sees every change.
        edit->setReadOnly(true);
        edit->setMinimumWidth(380);
        grid->addWidget(edit, i, 1);
        m_edits << edit;
        auto* btn = new QPushButton(QStringLiteral("location"), this);
        btn->setObjectName(QStringLiteral("LocationBtn%1").arg(i));
        btn->setToolTip(QStringLiteral("change location for\n") + r.caption);
        btn->setAutoDefault(false);
        connect(btn, &QPushButton::clicked, this, [this, i] { ChooseLocation(i); });
        grid->addWidget(btn, i, 2);
    }
    lay->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("save all"), this);
    save->setObjectName(QStringLiteral("SaveAllBtn"));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TLocationsDialog::SaveAll);
    auto* exit = new QPushButton(QStringLiteral("exit"), this);
    exit->setObjectName(QStringLiteral("ExitBtn"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(exit);
    lay->addLayout(buttons);

    AskFile = [this](const QString& title, const QString& dir) {
        QFileDialog dlg(this, title, dir);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        dlg.setNameFilters({QStringLiteral("executables (*)"), QStringLiteral("all (*)")});
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    };
    AskSave = [this] {
        return kit::messageBox(this, QMessageBox::Question, QStringLiteral("Setup has changed!\r        Save it?"),
                               QMessageBox::Yes | QMessageBox::No, kit::dialogBoxOffset())
            == QMessageBox::Yes;
    };
}

QString TLocationsDialog::Path(int row) const
{
    // Out-of-range rows give an empty string.
    return row >= 0 && row < m_edits.size() ? m_edits[row]->text() : QString();
}

void TLocationsDialog::LoadRows()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_edits[i]->setText(resolveForDialog(m_ini, m_programDir, m_rows[i].key, m_rows[i].defaultFile));
    // Loading is not a user change, so the flag is reset even when defaults were written.
    m_changed = false;
}

void TLocationsDialog::SaveAll()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_ini.WriteStr(toolsSection(), m_rows[i].key, m_edits[i]->text());
    m_changed = false;
}

void TLocationsDialog::ChooseLocation(int row)
{
    if (row < 0 || row >= m_rows.size() || !AskFile)
        return;
    // The chooser opens in the folder of the current path; for example "/opt/tools/run" opens
    // "/opt/tools".
    const QString chosen = AskFile(m_rows[row].dialogTitle, QFileInfo(m_edits[row]->text()).absolutePath());
    // A cancelled chooser leaves both the path and the flag untouched.
    if (chosen.isEmpty())
        return;
    m_edits[row]->setText(chosen);
    m_changed = true;
}

void TLocationsDialog::showEvent(QShowEvent* event)
{
    // Rereading on each show drops choices that were not saved when the window last closed.
    LoadRows();
    QDialog::showEvent(event);
}

void TLocationsDialog::done(int result)
{
    // With AskSave unset, changes are dropped without a question.
    if (m_changed && AskSave && AskSave())
        SaveAll();
    // Reset so a later done call does not ask again.
    m_changed = false;
    QDialog::done(result);
}

} // namespace utilities
