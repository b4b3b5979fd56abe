#pragma once
// "TAB Name": edits the caption of a project group.
#include <QDialog>

class QLineEdit;

class TTabNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTabNameDlg(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const;
    QLineEdit* edit() const { return m_edit; }
    void accept() override;

private:
    QLineEdit* m_edit;
};
