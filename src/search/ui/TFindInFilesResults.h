#pragma once
// The results of "Find in files": a tool window with the progress of a running search and its
// "Cancel" button, the count, and the matches grouped by file (line, column, the line's text).
// A click on a match, or Enter on it, opens the file there.
#include "search/FileSearch.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFindInFilesResults : public QWidget {
    Q_OBJECT
public:
    explicit TFindInFilesResults(QWidget* parent = nullptr);

    void Started(const QString& text, int fileCount);
    void Progress(int done, int total);
    void Finished(const search::FindReport& report);

    QTreeWidget* Tree() const { return m_tree; }
    QString CountText() const;

    std::function<void()> onCancel;
    std::function<void(const QString& file, const search::FileHit& hit)> onJump;

private:
    void activate(QTreeWidgetItem* item);

    QString m_text;
    QLabel* m_count;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QTreeWidget* m_tree;
    search::FindReport m_report;
};
