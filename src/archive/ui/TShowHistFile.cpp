/*
 * Builds a dialog holding one plain-text editor above a single OK button, with the system's
 * fixed-pitch font, wrapping off and both scroll bars always shown; the caller loads text through
 * setText, picks read-only or editable, and after the dialog closes reads text and isModified.
 */
#include "archive/ui/TShowHistFile.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TShowHistFile::TShowHistFile(QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TShowHistFile"));
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(buttons);
    resize(640, 420);
}

void TShowHistFile::setText(const QString& text)
{
    m_memo->setPlainText(text);
    // Loading counts as no change, so isModified answers true only after the user edits the text
    // shown.
    m_memo->document()->setModified(false);
}

QString TShowHistFile::text() const { return m_memo->toPlainText(); }

void TShowHistFile::setReadOnly(bool readOnly) { m_memo->setReadOnly(readOnly); }

bool TShowHistFile::isModified() const { return m_memo->document()->isModified(); }
