#pragma once
// The changes "Replace in files" is about to write: each file with its number of replacements
// (a check box to leave it out) and its changed lines before and after.
#include "search/FileReplace.h"

#include <QDialog>

class QTreeWidget;

class TReplacePreviewDlg : public QDialog {
    Q_OBJECT
public:
    TReplacePreviewDlg(const QList<search::FileChange>& changes, QWidget* parent = nullptr);

    // The changes whose files are still checked.
    QList<search::FileChange> Chosen() const;
    QTreeWidget* Tree() const { return m_tree; }

private:
    QList<search::FileChange> m_changes;
    QTreeWidget* m_tree;
};
