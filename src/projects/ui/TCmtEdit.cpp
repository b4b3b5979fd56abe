/*
 * Dialog for editing one comment file. openComment loads the text through comment::read, each user
 * edit is cut to comment::MaxLength and marks the text changed, and save writes it with
 * comment::write. m_loading mutes the textChanged handler while the code replaces the text itself,
 * so loading and clipping never count as edits. Any way of closing goes through done, which offers
 * to save unsaved changes.
 */
#include "projects/ui/TCmtEdit.h"

#include "projects/ProjectCompanions.h"
#include "projects/ui/ProjectMessages.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace projects;

TCmtEdit::TCmtEdit(QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this)), m_save(new QPushButton(QStringLiteral("Save"), this))
{
    setObjectName(QStringLiteral("TCmtEdit"));
    setWindowTitle(QStringLiteral("Comment editor"));
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_save->setObjectName(QStringLiteral("SaveBtn"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        clipToLimit();
        m_changed = true;
    });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 160);
}

// Call before showing; it resets the changed state for the new file.
void TCmtEdit::openComment(const QString& path, bool editable)
{
    m_path = path;
    m_loading = true;
    m_memo->setPlainText(comment::read(path));
    m_loading = false;
    m_changed = false;
    m_memo->setReadOnly(!editable);
    // Read-only hides Save, and done then asks nothing.
    m_save->setVisible(editable);
}

void TCmtEdit::clipToLimit()
{
    const QString text = m_memo->toPlainText();
    if (text.size() <= comment::MaxLength)
        return;
    // Typing past the limit is refused, as in a length-limited field.
    m_loading = true;
    // The cursor is kept but capped at the limit: with a limit of 40 and the cursor at 41, it
    // lands at 40.
    const int pos = qMin(m_memo->textCursor().position(), comment::MaxLength);
    m_memo->setPlainText(comment::clip(text));
    QTextCursor c = m_memo->textCursor();
    c.setPosition(pos);
    m_memo->setTextCursor(c);
    m_loading = false;
}

// On failure the error is shown and the changed flag stays set.
bool TCmtEdit::save()
{
    const Result r = comment::write(m_path, m_memo->toPlainText());
    if (!r) {
        ui::errorBox(this, r.message);
        return false;
    }
    m_changed = false;
    return true;
}

// Close, Escape and the window's close button all end here through reject.
void TCmtEdit::done(int r)
{
    if (m_changed && !m_memo->isReadOnly()) {
        ui::beep();
        if (ui::confirm(this, QStringLiteral("Text has been changed!\r          Save it?")) && !save())
            return; // keep the typed text when it could not be saved
    }
    // Cleared so that a second call to done asks nothing.
    m_changed = false;
    QDialog::done(r);
}
