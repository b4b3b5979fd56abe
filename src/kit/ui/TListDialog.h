#pragma once
// A read-only list of text lines in a window, with "print" in its context menu: every line,
// preceded by two blanks, in 9-point "Courier new".
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPrinter;

class TListDialog : public QDialog {
    Q_OBJECT
public:
    explicit TListDialog(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    QStringList lines() const;
    // Title of the print job.
    void setPrintTitle(const QString& title) { m_printTitle = title; }
    QString printTitle() const { return m_printTitle; }
    QListWidget* list() const { return m_list; }

    // Prints onto a printer that is already set up; false when nothing could be painted.
    bool printTo(QPrinter& printer) const;

public slots:
    // Asks for a printer, then prints.
    void print();

private:
    QListWidget* m_list;
    QString m_printTitle;
};
