#include "macros/ui/TMacroController.h"

#include "macros/ui/MacroKeys.h"
#include "macros/ui/TMacroEdit.h"
#include "projects/ui/TProjectsController.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

#include <QAction>

TMacroController::TMacroController(TIdeMainForm* form) : QObject(form), m_form(form), m_edit(new TMacroEdit(form))
{
    setObjectName(QStringLiteral("MacroController"));
    m_edit->RefreshMacroKeys = [this] { RefreshMacroKeys(); };
    m_edit->Beep = [this] { m_form->Beep(); };
    form->onCommand(QStringLiteral("MacroItem"), [this] { MacroItemClick(); });
    form->onStartup(TIdeMainForm::StartupStep::Finished, [this] { updateMenuItem(); });
    if (TProjectsController* projects = TProjectsController::of(form))
        connect(projects, &TProjectsController::projectOpened, this, [this] { LoadMacros(); });
    if (EditorPages* pages = EditorPages::instance())
        connect(pages, &EditorPages::editorCreated, this, [this](TSourceEditor* ed, bool) { AddMacroKeys(ed); });
}

TMacroController* TMacroController::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TMacroController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString TMacroController::languageName() const
{
    return m_form->ControlIni().ReadStr(QStringLiteral("Diverse"), QStringLiteral("Language"), QString()).trimmed();
}

void TMacroController::updateMenuItem()
{
    if (QAction* item = m_form->action(QStringLiteral("MacroItem")))
        item->setEnabled(!languageName().isEmpty());
}

void TMacroController::MacroItemClick()
{
    if (m_edit->MacroFile().isEmpty() && !languageName().isEmpty())
        m_edit->LoadMacros(macros::macroFilePath(m_form->ProgramDir(), languageName()), languageName());
    // Centred on the main window.
    m_edit->move(m_form->geometry().center() - m_edit->rect().center());
    m_edit->exec();
}

void TMacroController::LoadMacros()
{
    updateMenuItem();
    const QString language = languageName();
    if (language.isEmpty())
        return;
    m_edit->LoadMacros(macros::macroFilePath(m_form->ProgramDir(), language), language);
}

void TMacroController::AddMacroKeys(TSourceEditor* editor)
{
    macros::bindMacroKeys(editor, m_edit->Table());
    connect(editor, &TSourceEditor::OnProcessUserCommand, this, &TMacroController::EditorUserCommand,
            Qt::UniqueConnection);
}

void TMacroController::RefreshMacroKeys()
{
    EditorPages* pages = EditorPages::instance();
    if (!pages)
        return;
    for (TSourceEditor* editor : pages->slotEditors(m_form->CurrentSlot()))
        macros::bindMacroKeys(editor, m_edit->Table());
}

void TMacroController::EditorUserCommand(TSourceEditor* editor, int command, bool* handled)
{
    if (macros::typeMacro(editor, m_edit->Table(), command) && handled)
        *handled = true;
}
