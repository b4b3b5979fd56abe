#pragma once
// The dialog of "Find in files" and "Replace in files": the search text, the replacement, the
// options of the find dialog and where to search (the project's files, or a folder with a mask).
#include "search/FileSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindInFilesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFindInFilesDlg(QWidget* parent = nullptr);

    // Before showing: replace mode or not, the proposed text, the folder offered when no project is loaded.
    void Prepare(bool replace, const QString& text, bool haveProject, const QString& folder);

    search::FileQuery Query() const;
    QString Replacement() const;
    bool InFolder() const;
    QString Folder() const;
    QString Mask() const;

    void accept() override;

private:
    void chooseFolder();
    void updateScope();

    QComboBox* m_text;
    QLabel* m_replLabel;
    QLineEdit* m_replacement;
    QCheckBox* m_case;
    QCheckBox* m_word;
    QCheckBox* m_regex;
    QRadioButton* m_project;
    QRadioButton* m_folder;
    QLineEdit* m_folderEdit;
    QPushButton* m_browse;
    QLineEdit* m_mask;
    QPushButton* m_ok;
};
