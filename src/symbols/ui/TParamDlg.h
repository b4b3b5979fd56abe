#pragma once
// The Declarations window: the full declaration of an enumeration, routine, array, record or
// pointer type in a read-only memo.
#include <QDialog>

class QPlainTextEdit;
struct tSymbDef;

class TParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit TParamDlg(QWidget* parent = nullptr);

    // Fills the memo; with `show` and something to list the window is shown modally. True when
    // the symbol's type has a listing.
    bool ShowDeclaration(const tSymbDef& symbol, bool show);
    QPlainTextEdit* Memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
};
