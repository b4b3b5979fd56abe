/*
 * Runs a one-shot help mode by installing an application-wide event filter while active. Start and
 * Stop set and restore the override cursor as a pair, check and uncheck the "?" button, and
 * install and remove the filter. The filter takes the next mouse press, ends the mode, and for a
 * left click calls HelpAt. HelpAt chooses between syntax help in an editor, a What's-this popup
 * and the IDE help.
 */
#include "docs/ui/TContextHelpMode.h"

#include "commands/CommandIds.h"
#include "host/ui/IdeServices.h"


#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWhatsThis>

#include <Qsci/qsciscintilla.h>

namespace docs {

namespace {
const QString kButton = QLatin1String(commands::BtnContexthelp);
}

QString describedBy(const QWidget* widget)
{
    // The walk climbs parent widgets but stops at the window. The first non-blank text wins, and
    // it is returned untrimmed.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        for (const QString& text : {w->whatsThis(), w->statusTip(), w->toolTip()})
            if (!text.trimmed().isEmpty())
                return text;
    }
    return {};
}

// The main window is the parent, so the mode is deleted with the window.
TContextHelpMode::TContextHelpMode(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide) {}

TContextHelpMode::~TContextHelpMode()
{
    // The window is going: leave the mode without touching its button.
    if (m_active) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

// The button is looked up again on every Start and checked even when the mode is already active.
// The cursor is pushed and the filter installed only once, so repeated Starts do not stack
// cursors.
void TContextHelpMode::Start()
{
    m_button = m_ide.toolButton(kButton);
    if (m_button)
        m_button->setChecked(true);
    if (m_active)
        return;
    m_active = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

// The button is unchecked even when inactive. restoreOverrideCursor runs only when active, which
// pairs it with Start's setOverrideCursor.
void TContextHelpMode::Stop()
{
    if (m_button)
        m_button->setChecked(false);
    if (!m_active)
        return;
    m_active = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool TContextHelpMode::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Stop();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress: {
        // Only presses on widgets are handled; other objects pass the event on unchanged.
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        // The mode ends before HelpAt runs, so commands and popups run without the filter. A right
        // click, or a click on the "?" button itself, only ends the mode, and the press is still
        // consumed.
        Stop();
        if (mouse->button() == Qt::LeftButton && target != m_button)
            HelpAt(target, global);
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true; // the click belongs to the help request, not to the control
    default:
        return false;
    }
}

void TContextHelpMode::HelpAt(QWidget* target, const QPoint& globalPos)
{
    QsciScintilla* editor = nullptr;
    // The search climbs from the clicked widget, because the click usually lands on a child of the
    // editor such as its viewport.
    for (QWidget* w = target; w && !editor; w = w->isWindow() ? nullptr : w->parentWidget())
        editor = qobject_cast<QsciScintilla*>(w);
    if (editor) {
        const QPoint p = editor->viewport()->mapFromGlobal(globalPos);
        const long pos = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                               static_cast<unsigned long>(p.x()), long(p.y()));
        // The position is -1 when the point is not close to any text; the caret is then left where
        // it was.
        if (pos >= 0) {
            int line = 0, index = 0;
            editor->lineIndexFromPosition(int(pos), &line, &index);
            editor->setCursorPosition(line, index);
        }
        // Focus moves to this editor before the syntax-help command runs.
        editor->setFocus(Qt::MouseFocusReason);
        m_ide.runCommand(QLatin1String(commands::HelpSyntax));
        return;
    }
    const QString text = describedBy(target);
    if (!text.isEmpty())
        QWhatsThis::showText(globalPos, text, target);
    else
        m_ide.runCommand(QLatin1String(commands::HelpIdeItem));
}

} // namespace docs
