/*
 * Connects the macro window to the main window: it answers the menu command, loads the macros of
 * the control file's language when a project opens, and gives each new editor page the hot keys
 * and a handler for its user commands. The window calls back through RefreshMacroKeys and Beep, so
 * a loaded or saved table re-binds the current slot's editors.
 */
#include "macros/ui/TMacroController.h"

#include "commands/CommandIds.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "macros/ui/MacroKeys.h"
#include "macros/ui/TMacroEdit.h"

#include <QAction>
#include <QTabWidget>

TMacroController::TMacroController(host::IdeServices& ide) : QObject(ide.window()), m_ide(ide), m_edit(new TMacroEdit(ide.window()))
{
    setObjectName(QStringLiteral("MacroController"));
    // The window holds only these callbacks; the controller supplies the editors and the sound.
    m_edit->RefreshMacroKeys = [this] { RefreshMacroKeys(); };
    m_edit->Beep = [this] { m_ide.Beep(); };
    ide.onCommand(QLatin1String(commands::MacroItem), [this] { MacroItemClick(); });
    ide.onStartup(host::IdeServices::StartupStep::Finished, [this] { updateMenuItem(); });
    connect(&ide.events(), &host::IdeEvents::projectOpened, this, [this] { LoadMacros(); });
    connect(&ide.events(), &host::IdeEvents::editorCreated, this, [this](TSourceEditor* ed, bool) { AddMacroKeys(ed); });
}

QString TMacroController::languageName() const
{
    return m_ide.ControlIni().ReadStr(QStringLiteral("Diverse"), QStringLiteral("Language"), QString()).trimmed();
}

void TMacroController::updateMenuItem()
{
    if (QAction* item = m_ide.action(QLatin1String(commands::MacroItem)))
        item->setEnabled(!languageName().isEmpty());
}

void TMacroController::MacroItemClick()
{
    // Loads on first use when no project opening has loaded a file yet; with no language set the
    // window opens on the table it already holds.
    if (m_edit->MacroFile().isEmpty() && !languageName().isEmpty())
        m_edit->LoadMacros(macros::macroFilePath(m_ide.ProgramDir(), languageName()), languageName());
    // Centred on the main window.
    m_edit->move(m_ide.window()->geometry().center() - m_edit->rect().center());
    m_edit->exec();
}

void TMacroController::LoadMacros()
{
    updateMenuItem();
    const QString language = languageName();
    if (language.isEmpty())
        return;
    m_edit->LoadMacros(macros::macroFilePath(m_ide.ProgramDir(), language), language);
}

void TMacroController::AddMacroKeys(TSourceEditor* editor)
{
    macros::bindMacroKeys(editor, m_edit->Table());
    // UniqueConnection keeps a second call for the same editor from connecting twice, which would
    // type each macro twice.
    connect(editor, &TSourceEditor::OnProcessUserCommand, this, &TMacroController::EditorUserCommand,
            Qt::UniqueConnection);
}

void TMacroController::RefreshMacroKeys()
{
    // Pages restored with the workspace and not shown yet are left unread: they get the keys
    // when they are read (editorCreated).
    QTabWidget* pages = m_ide.PageControl(m_ide.CurrentSlot());
    // The current slot may have no page control; the null test then skips the loop.
    for (int i = 0; pages && i < pages->count(); ++i)
        if (auto* editor = qobject_cast<TSourceEditor*>(pages->widget(i)); editor && !editor->isDeferred())
            macros::bindMacroKeys(editor, m_edit->Table());
}

void TMacroController::EditorUserCommand(TSourceEditor* editor, int command, bool* handled)
{
    // handled is set only when a row held the command, so commands no macro holds stay unhandled
    // here.
    if (macros::typeMacro(editor, m_edit->Table(), command) && handled)
        *handled = true;
}
