/*
 * Rich-text notepad dialog. The constructor loads its HTML from Notepad.html in the program folder
 * and takes its geometry from the NotePad options. When the dialog closes, the text is written
 * back and the geometry is stored into those same options.
 */
#include "shell/ui/TPrivateNotepad.h"

#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "kit/ui/MessageBox.h"
#include "shell/IdeOptions.h"

#include <QFile>
#include <QTextEdit>
#include <QVBoxLayout>

QString TPrivateNotepad::notesFile() { return kit::programDir() + QStringLiteral("Notepad.html"); }

TPrivateNotepad::TPrivateNotepad(DiverseOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options), m_text(new QTextEdit(this))
{
    setObjectName(QStringLiteral("PrivateNotepad"));
    setWindowTitle(QStringLiteral("private Notepad"));
    m_text->setAcceptRichText(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(m_text);
    QFile f(notesFile());
    // A missing or unreadable file leaves the editor empty; no error is shown.
    if (f.open(QIODevice::ReadOnly))
        m_text->setHtml(QString::fromUtf8(f.readAll()));
    setGeometry(options.NotePadLeft, options.NotePadTop, options.NotePadWidth, options.NotePadHeight);
}

void TPrivateNotepad::done(int result)
{
    // Accept and reject both end here, so the notes are saved either way; a failed write shows its
    // message, but the dialog still closes.
    if (Result r = kit::writeFileAtomically(notesFile(), m_text->toHtml().toUtf8()); !r)
        kit::messageBox(this, QMessageBox::Critical, r.message, QMessageBox::Ok, kit::dialogBoxOffset());
    const QRect g = geometry();
    m_options.NotePadLeft = g.left();
    m_options.NotePadTop = g.top();
    m_options.NotePadWidth = g.width();
    m_options.NotePadHeight = g.height();
    // The base call comes last, so the geometry above is read before the dialog finishes.
    QDialog::done(result);
}
