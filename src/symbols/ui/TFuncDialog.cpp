/*
 * Shows a function listing in a read-only memo and prints it. SetListing fills the memo and Lines
 * reads it back. The memo's "print" popup action runs Print, which checks for lines, asks for a
 * printer through AskPrinter, then hands the lines to PrintTo.
 */
#include "symbols/ui/TFuncDialog.h"

#include "kit/ui/MessageBox.h"
#include "symbols/ui/ReadOnlyMemo.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

TFuncDialog::TFuncDialog(QWidget* parent) : QDialog(parent), m_memo(makeReadOnlyMemo(this, 13))
{
    setObjectName(QStringLiteral("FuncDialog"));
    m_memo->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* print = new QAction(QStringLiteral("print"), m_memo);
    print->setObjectName(QStringLiteral("PrintItem"));
    connect(print, &QAction::triggered, this, &TFuncDialog::Print);
    m_memo->addAction(print);
    resize(777, 386);
    // Default confirmation: true only when the print dialog is accepted. Replacing AskPrinter lets
    // Print run without a modal dialog.
    AskPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

void TFuncDialog::SetListing(const FunctionListing& listing)
{
    m_memo->clear();
    setWindowTitle(listing.caption);
    m_memo->setToolTip(listing.hint);
    m_memo->setPlainText(listing.lines.join(QLatin1Char('\n')));
}

QStringList TFuncDialog::Lines() const
{
    const QString text = m_memo->toPlainText();
    // An empty memo gives an empty list rather than a list holding one empty string, so Print sees
    // no lines and stops.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool TFuncDialog::PrintTo(QPrinter& printer) const
{
    printer.setDocName(QStringLiteral("System Functions"));
    QTextDocument doc;
    QFont font(QStringLiteral("Courier new"), 9);
    font.setStyleHint(QFont::Monospace);
    doc.setDefaultFont(font);
    doc.setPlainText(Lines().join(QLatin1Char('\n')));
    doc.print(&printer);
    // Success is judged only by the printer not being left in its Error state after printing.
    return printer.printerState() != QPrinter::Error;
}

void TFuncDialog::Print()
{
    if (Lines().isEmpty())
        return;
    QPrinter printer;
    if (!AskPrinter || !AskPrinter(printer))
        return;
    if (!PrintTo(printer))
        kit::messageBox(this, QMessageBox::Critical, QStringLiteral("Printing failed"), QMessageBox::Ok,
                        kit::dialogBoxOffset());
}
