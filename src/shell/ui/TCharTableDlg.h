#pragma once
// "Char lookup table": the 256 character codes with their decimal and hexadecimal values.
// A double click on a cell inserts the character into the current editor (when there is one).
#include <QDialog>
#include <functional>

class QTableWidget;
class QLabel;

class TCharTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCharTableDlg(QWidget* parent = nullptr);
    void SetInserter(std::function<void(const QString&)> insert) { m_insert = std::move(insert); }
    QTableWidget* Table() const { return m_table; }

private:
    void showCode(int code);
    QTableWidget* m_table;
    QLabel* m_info;
    std::function<void(const QString&)> m_insert;
};
