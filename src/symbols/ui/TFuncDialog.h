#pragma once
// The function list window: system routines, project routines or reserved words in a read-only
// memo whose popup menu prints them.
#include "symbols/FunctionList.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPrinter;

class TFuncDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFuncDialog(QWidget* parent = nullptr);

    // Fills caption, hint and memo from a listing.
    void SetListing(const FunctionListing& listing);
    QPlainTextEdit* Memo() const { return m_memo; }
    QStringList Lines() const;

    // Prints the memo's lines in 9-point "Courier new" onto a printer that is set up.
    bool PrintTo(QPrinter& printer) const;
    // "print" in the memo's popup: asks for a printer when there are lines, then prints.
    void Print();
    // Seam for tests: confirms a printer (a print dialog by default).
    std::function<bool(QPrinter& printer)> AskPrinter;

private:
    QPlainTextEdit* m_memo;
};
