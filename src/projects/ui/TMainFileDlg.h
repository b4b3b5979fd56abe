#pragma once
// "MainFile: <folder>": picks the main file of a project in its folder, or takes a new name.
#include <QDialog>

class QLineEdit;
class QListWidget;

class TMainFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMainFileDlg(QWidget* parent = nullptr);

    // Lists `folder` with the mask "*" + the extension of `current` and preselects `current`.
    void setup(const QString& folder, const QString& current);
    // The "New Main-File" text when given, else the chosen file; ".PAS" added without extension.
    QString mainFile() const;

    QLineEdit* maskEdit() const { return m_mask; }
    QLineEdit* newFileEdit() const { return m_newFile; }
    QListWidget* files() const { return m_files; }

private:
    void applyMask();

    QLineEdit* m_mask;
    QListWidget* m_files;
    QLineEdit* m_newFile;
    QString m_folder;
};
