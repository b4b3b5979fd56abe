/*
 * Shows a copy of the planned changes as a tree: one checked top-level item per file, in the order
 * of m_changes, with its changed lines as children. Chosen relies on that order, reading top-level
 * item i as the check box of change i.
 */
#include "search/ui/TReplacePreviewDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TReplacePreviewDlg::TReplacePreviewDlg(const QList<search::FileChange>& changes, QWidget* parent)
    : QDialog(parent), m_changes(changes), m_tree(new QTreeWidget)
{
    setObjectName(QStringLiteral("ReplacePreviewDlg"));
    setWindowTitle(QStringLiteral("Replace in files"));
    m_tree->setObjectName(QStringLiteral("ReplacePreviewTree"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Before"), QStringLiteral("After")});
    m_tree->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // total sums the replacements of all files, e.g. 3 and 2 give "5 replacements in 2 files."
    int total = 0;
    for (const search::FileChange& change : m_changes) {
        total += change.count;
        auto* fileItem = new QTreeWidgetItem(m_tree);
        fileItem->setText(0, QStringLiteral("%1 (%2)%3")
                                 .arg(QDir::toNativeSeparators(change.file))
                                 .arg(change.count)
                                 .arg(change.open ? QStringLiteral(", open page") : QString()));
        fileItem->setFirstColumnSpanned(true);
        // Only file items get a check box; single lines cannot be left out.
        fileItem->setCheckState(0, Qt::Checked);
        for (const search::LineChange& line : change.lines) {
            auto* item = new QTreeWidgetItem(fileItem);
            item->setText(0, QString::number(line.line));
            item->setText(1, line.before);
            item->setText(2, line.after);
        }
    }
    m_tree->expandAll();

    auto* buttons = new QDialogButtonBox;
    // Accepting returns from exec with Accepted, which the caller needs before writing anything.
    auto* ok = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ReplacePreviewOkBtn"));
    auto* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ReplacePreviewCancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("%1 replacements in %2 files.")
                                     .arg(total)
                                     .arg(m_changes.size())));
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(800, 420);
}

// With every file unchecked the list is empty, and the caller then writes nothing and shows no
// box.
QList<search::FileChange> TReplacePreviewDlg::Chosen() const
{
    QList<search::FileChange> chosen;
    for (int i = 0; i < m_changes.size(); ++i)
        if (m_tree->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen.append(m_changes[i]);
    return chosen;
}
