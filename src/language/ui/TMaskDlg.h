#pragma once
// "Define Syntax and File Masks": a control file's language, its five file masks and the two pairs
// of comment delimiters, each shown with its character code.
#include "language/FileMasks.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QLineEdit;
class QListWidget;

struct MaskDlgData {
    QStringList languages; // registered languages, offered in LangPick
    QString language;      // the control file's "Language"
    QString fileMasks;     // Desc1|Mask1|...|Desc5|Mask5
    // "1. Comment Delim L", "1. Comment Delim R", "2. Comment Delim L", "2. Comment Delim R":
    // one character each, empty for none.
    std::array<QString, 4> delimiters;
};

class TMaskDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMaskDlg(QWidget* parent = nullptr);

    // Shows the dialog; on "OK" returns true and writes the edited values back into `data`.
    bool Execute(MaskDlgData& data);

    // The dialog's current values (what OK would hand back).
    MaskDlgData values() const;
    void setValues(const MaskDlgData& data);

private:
    void delimiterEdited(int index);
    void codeEdited(int index);
    void setDelimiter(int index, QChar ch);

    QListWidget* LangPick;
    QLineEdit* LangField;
    std::array<QLineEdit*, language::FileMaskFields> m_fields {}; // Desc1, Mask1, ...
    std::array<QLineEdit*, 4> m_delims {};
    std::array<QLineEdit*, 4> m_codes {};
    std::array<QChar, 4> m_delimChars {};
    QStringList m_languages;
};
