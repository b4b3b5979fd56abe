/*
 * A tool window holding one read-only memo. AddLine appends one line at a time, Clear empties it,
 * and Lines reads the whole text back split at newlines.
 */
#include "info/ui/TUnitInfoDlg.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TUnitInfoDlg::TUnitInfoDlg(QWidget* parent) : QDialog(parent, Qt::Tool), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("UnitInfoDlg"));
    setSizeGripEnabled(true);
    m_memo->setObjectName(QStringLiteral("InfoMemo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    resize(560, 320);
}

void TUnitInfoDlg::Clear() { m_memo->clear(); }

void TUnitInfoDlg::AddLine(const QString& line) { m_memo->appendPlainText(line); }

QStringList TUnitInfoDlg::Lines() const
{
    // Splitting always yields at least one entry: an empty memo returns a list with one empty
    // string.
    return m_memo->toPlainText().split('\n');
}
