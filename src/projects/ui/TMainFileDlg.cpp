/*
 * Picks a file in one folder. setup lists the folder through a name mask and preselects the
 * current main file, and mainFile returns either the typed new name or the selected list entry.
 * The mask is applied again whenever either edit finishes.
 */
#include "projects/ui/TMainFileDlg.h"

#include "projects/ProjectPaths.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

TMainFileDlg::TMainFileDlg(QWidget* parent)
    : QDialog(parent), m_mask(new QLineEdit(this)), m_files(new QListWidget(this)), m_newFile(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TMainFileDlg"));
    m_mask->setObjectName(QStringLiteral("MaskEdit"));
    m_files->setObjectName(QStringLiteral("FileList"));
    m_newFile->setObjectName(QStringLiteral("NewFileEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_mask, &QLineEdit::editingFinished, this, &TMainFileDlg::applyMask);
    connect(m_newFile, &QLineEdit::editingFinished, this, &TMainFileDlg::applyMask);
    // Clicking a listed file clears the typed name, because mainFile prefers a non-empty typed
    // name over the list.
    connect(m_files, &QListWidget::itemClicked, this, [this] { m_newFile->clear(); });
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("File name"), m_mask);
    form->addRow(m_files);
    form->addRow(QStringLiteral("New Main-File"), m_newFile);
    form->addRow(buttons);
    resize(420, 380);
}

void TMainFileDlg::setup(const QString& folder, const QString& current)
{
    m_folder = folder;
    setWindowTitle(QStringLiteral("MainFile: ") + projects::shortenFolder(folder, 35));
    const QString ext = QFileInfo(current).suffix();
    // The mask comes from the current file's extension, e.g. "main.pas" gives "*.pas"; with no
    // extension, "*.*" is used.
    m_mask->setText(ext.isEmpty() ? QStringLiteral("*.*") : QStringLiteral("*.") + ext);
    m_newFile->clear();
    applyMask();
    // MatchFixedString compares without regard to case, so "MAIN.PAS" finds "main.pas".
    const auto found = m_files->findItems(current, Qt::MatchFixedString); // ignores case
    if (!found.isEmpty())
        m_files->setCurrentItem(found.first());
}

void TMainFileDlg::applyMask()
{
    // The selected name is remembered across the refill and selected again if the new mask still
    // lists it.
    const QString keep = m_files->currentItem() ? m_files->currentItem()->text() : QString();
    m_files->clear();
    QDir dir(m_folder);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    dir.setNameFilters(m_mask->text().split(QLatin1Char(';'), Qt::SkipEmptyParts));
    m_files->addItems(dir.entryList());
    const auto found = m_files->findItems(keep, Qt::MatchFixedString);
    if (!keep.isEmpty() && !found.isEmpty())
        m_files->setCurrentItem(found.first());
}

QString TMainFileDlg::mainFile() const
{
    QString name = m_newFile->text().trimmed();
    if (name.isEmpty() && m_files->currentItem())
        name = m_files->currentItem()->text();
    // An empty result means nothing was typed or selected, and TProjectAdmin treats it as no
    // choice.
    return name.isEmpty() ? name : projects::withDefaultPasExtension(name);
}
