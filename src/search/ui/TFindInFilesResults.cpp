/*
 * A tool window fed by the controller in three steps: Started clears it and shows the bar,
 * Progress moves the bar from queued calls, Finished fills the tree and keeps a copy of the
 * report. Match items carry only the indices of their file and hit in that copy; activate looks
 * them up again and hands file and hit to onJump.
 */
#include "search/ui/TFindInFilesResults.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Where a match item points: its file's index and the hit's index in that file.
constexpr int kFileRole = Qt::UserRole;
// Both roles are stored on column 0 of a match item; file items carry neither.
constexpr int kHitRole = Qt::UserRole + 1;

} // namespace

// Qt::Tool makes a separate tool window that belongs to its parent window.
TFindInFilesResults::TFindInFilesResults(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_count(new QLabel)
    , m_progress(new QProgressBar)
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
    , m_tree(new QTreeWidget)
{
    setObjectName(QStringLiteral("FindInFilesResults"));
    setWindowTitle(QStringLiteral("Find in files"));
    m_count->setObjectName(QStringLiteral("FifCountLabel"));
    m_progress->setObjectName(QStringLiteral("FifProgress"));
    m_cancel->setObjectName(QStringLiteral("FifStopBtn"));
    m_tree->setObjectName(QStringLiteral("FifResultTree"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Column"), QStringLiteral("Text")});
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tree->setUniformRowHeights(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_count, 1);
    top->addWidget(m_progress);
    top->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tree, 1);
    resize(760, 320);

    // onCancel may be unset; the button then does nothing.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
    // Clicks and activation (Enter, or double-click where the platform activates that way) both
    // lead to a jump.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { activate(item); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });
}

void TFindInFilesResults::Started(const QString& text, int fileCount)
{
    m_text = text;
    // The old report is dropped along with the items that pointed into it.
    m_report = {};
    m_tree->clear();
    m_count->setText(QStringLiteral("Searching %1 files for '%2'...").arg(fileCount).arg(text));
    // At least 1 as maximum: with 0 files a 0..0 range would show a busy bar, 0..1 at 0 shows an
    // empty one.
    m_progress->setRange(0, std::max(1, fileCount));
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
}

void TFindInFilesResults::Progress(int done, int total)
{
    // The same rule as in Started; done is shown as it comes.
    m_progress->setRange(0, std::max(1, total));
    m_progress->setValue(done);
}

QString TFindInFilesResults::CountText() const { return m_count->text(); }

void TFindInFilesResults::Finished(const search::FindReport& report)
{
    m_report = report;
    m_progress->hide();
    m_cancel->hide();
    m_tree->clear();
    // E.g. "12 matches of 'foo' in 3 of 40 files": files listed in the report against files
    // searched.
    QString count = QStringLiteral("%1 matches of '%2' in %3 of %4 files")
                        .arg(report.matchCount)
                        .arg(m_text)
                        .arg(report.files.size())
                        .arg(report.filesSearched);
    if (report.cancelled)
        count += QStringLiteral(" (cancelled)");
    if (!report.failures.isEmpty())
        count += QStringLiteral("; not readable: ") + report.failures.join(QStringLiteral(", "));
    m_count->setText(count);
    // One top-level item per file with its hit count, e.g. "src\main.pas (4)"; its hits become
    // children carrying the indices f and h.
    for (int f = 0; f < report.files.size(); ++f) {
        const search::FileHits& file = report.files[f];
        auto* fileItem = new QTreeWidgetItem(m_tree);
        fileItem->setText(0, QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(file.file)).arg(file.hits.size()));
        fileItem->setFirstColumnSpanned(true);
        for (int h = 0; h < file.hits.size(); ++h) {
            const search::FileHit& hit = file.hits[h];
            auto* item = new QTreeWidgetItem(fileItem);
            item->setText(0, QString::number(hit.line));
            item->setText(1, QString::number(hit.column));
            item->setText(2, hit.lineText);
            item->setData(0, kFileRole, f);
            item->setData(0, kHitRole, h);
        }
    }
    m_tree->expandAll();
    // The first match becomes current without a jump, since setCurrentItem emits neither
    // itemClicked nor itemActivated.
    if (QTreeWidgetItem* first = m_tree->topLevelItem(0); first && first->childCount() > 0)
        m_tree->setCurrentItem(first->child(0));
}

// File items have no parent and are ignored; indices outside the kept report are ignored as well.
void TFindInFilesResults::activate(QTreeWidgetItem* item)
{
    if (!item || !item->parent() || !onJump)
        return;
    const int f = item->data(0, kFileRole).toInt();
    const int h = item->data(0, kHitRole).toInt();
    if (f < 0 || f >= m_report.files.size() || h < 0 || h >= m_report.files[f].hits.size())
        return;
    onJump(m_report.files[f].file, m_report.files[f].hits[h]);
}
