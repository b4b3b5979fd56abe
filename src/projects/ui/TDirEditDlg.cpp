/*
 * Lets the user pick a folder from a tree of the file system, with the files of the current folder
 * that match a mask listed beside it and an optional editable path field. setup sets the caption,
 * label, mask and whether the path field shows, setFolder positions the tree, and folder reads the
 * result after exec. Moving the current tree entry updates m_current, the path field and the file
 * list together, so the three stay in step.
 */
#include "projects/ui/TDirEditDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>

TDirEditDlg::TDirEditDlg(QWidget* parent)
    : QDialog(parent), m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)), m_files(new QListWidget(this)),
      m_label(new QLabel(this)), m_newPathLabel(new QLabel(QStringLiteral("New Main-Path"), this)),
      m_newPath(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TDirEditDlg"));
    // Only folders and drives go into the model, so the tree never shows files; files appear only
    // in the separate list.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setObjectName(QStringLiteral("DirList"));
    m_tree->setModel(m_model);
    // The columns after the first hold size, type and date, so hiding them leaves only the names.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_tree->setHeaderHidden(true);
    m_files->setObjectName(QStringLiteral("FileList"));
    m_newPath->setObjectName(QStringLiteral("NewPathEdit"));
    m_label->setObjectName(QStringLiteral("NameLabel"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& idx) {
        m_current = m_model->filePath(idx);
        // The path field follows the tree only while it is shown, and gets the native form of the
        // path with a "/" appended.
        if (m_newPath->isVisible() || !m_newPath->isHidden())
            m_newPath->setText(QDir::toNativeSeparators(m_current) + QLatin1Char('/'));
        showFiles(m_current);
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0, 1, 2);
    grid->addWidget(m_tree, 1, 0);
    grid->addWidget(m_files, 1, 1);
    grid->addWidget(m_newPathLabel, 2, 0, 1, 2);
    grid->addWidget(m_newPath, 3, 0, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 2);
    resize(620, 420);
}

void TDirEditDlg::setup(const QString& caption, const QString& label, const QString& mask, bool newPathField)
{
    setWindowTitle(caption);
    m_label->setText(label);
    m_mask = mask;
    m_newPath->clear();
    m_newPath->setHidden(!newPathField);
    m_newPathLabel->setHidden(!newPathField);
}

bool TDirEditDlg::setFolder(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    // Trailing slashes are dropped for the model lookup, e.g. "/home/a/" becomes "/home/a"; a lone
    // "/" stays as it is.
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    // The given text goes into the path field before any check, so a folder that cannot be shown
    // still stays in the field.
    if (!m_newPath->isHidden())
        m_newPath->setText(folder);
    if (f.isEmpty() || !QDir(f).exists())
        return false;
    const QModelIndex idx = m_model->index(f);
    if (!idx.isValid())
        return false;
    m_tree->setCurrentIndex(idx);
    m_tree->scrollTo(idx);
    m_current = f;
    if (!m_newPath->isHidden())
        m_newPath->setText(folder);
    showFiles(f);
    return true;
}

QString TDirEditDlg::folder() const
{
    // A non-blank path field takes precedence over the tree, even when the typed folder does not
    // exist.
    if (!m_newPath->isHidden() && !m_newPath->text().trimmed().isEmpty())
        return m_newPath->text().trimmed();
    return m_current;
}

void TDirEditDlg::showFiles(const QString& folder)
{
    m_files->clear();
    // The mask may hold several patterns, e.g. "*.pas;*.ppro" gives two name filters; names are
    // sorted without regard to case.
    const QStringList masks = m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_files->addItems(QDir(folder).entryList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase));
}
