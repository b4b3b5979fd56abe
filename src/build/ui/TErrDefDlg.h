#pragma once
// "Error Definitions": the error file's name pattern and the four delimiters that cut its lines.
#include "build/ControlFile.h"

#include <QDialog>

class QLineEdit;

namespace build {

class TErrDefDlg : public QDialog {
    Q_OBJECT
public:
    explicit TErrDefDlg(QWidget* parent = nullptr);

    void setValues(const QString& errorFile, const ErrorDelimiters& d);
    QString errorFile() const;
    ErrorDelimiters delimiters() const;

private:
    QLineEdit* m_errFName;
    QLineEdit* m_nLeft;
    QLineEdit* m_nRight;
    QLineEdit* m_tLeft;
    QLineEdit* m_tRight;
};

} // namespace build
