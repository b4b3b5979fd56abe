#pragma once
// The folder dialog of the project dialogs: a folder tree, the files of the chosen folder that
// match a mask, the project name, and (optionally) a "New Main-Path" field for typing a folder.
#include <QDialog>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeView;

class TDirEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDirEditDlg(QWidget* parent = nullptr);

    void setup(const QString& caption, const QString& label, const QString& mask, bool newPathField);
    // Starts at `folder`; false when it cannot be shown.
    bool setFolder(const QString& folder);
    // The chosen folder: the "New Main-Path" text when given, else the folder of the tree.
    QString folder() const;

    QLineEdit* newPathEdit() const { return m_newPath; }
    QTreeView* tree() const { return m_tree; }

private:
    void showFiles(const QString& folder);

    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QListWidget* m_files;
    QLabel* m_label;
    QLabel* m_newPathLabel;
    QLineEdit* m_newPath;
    QString m_mask;
    QString m_current;
};
