#pragma once
// "Unit informations [...]": a unit's information lines in a resizable tool window with a
// read-only, non-wrapping memo in a fixed-pitch font.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class TUnitInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUnitInfoDlg(QWidget* parent = nullptr);

    void Clear();
    void AddLine(const QString& line);
    QStringList Lines() const;
    QPlainTextEdit* Memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
};
