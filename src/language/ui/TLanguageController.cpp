/*
 * Wires the language subsystem into the IDE: one dictionary feeds one Pascal scanner, and every
 * Pascal page's PascalLexer shares that scanner, so one LoadLanguage call restyles all of them.
 * The constructor loads the bundled language, creates the System Administration dialog and
 * registers a startup step that registers the shipped language, refills the Syntax page's language
 * list and applies the option colours. Later option changes re-run ApplyOptions through
 * editorOptionsApplied. The System Admin command closes the projects, runs the dialog and then
 * emits languageChanged.
 */
#include "language/ui/TLanguageController.h"

#include "build/ControlFile.h"
#include "commands/CommandIds.h"
#include "editor/ui/PascalLexer.h"
#include "editor/ui/TSourceEditor.h"
#include "host/ui/EditorHost.h"
#include "host/ui/IdeEvents.h"
#include "host/ui/IdeServices.h"
#include "language/LanguageRegister.h"
#include "language/ui/SyntaxPage.h"
#include "language/ui/TSysAdmin.h"
#include "shell/ButtonRules.h"

#include <Qsci/qsciscintilla.h>
#include <QFileInfo>
#include <QListWidget>

TLanguageController::TLanguageController(host::IdeServices& ide)
    : QObject(ide.window()), m_ide(ide), m_synPasSyn(this)
{
    setObjectName(QStringLiteral("LanguageController"));
    m_synPasSyn.setObjectName(QStringLiteral("SynPasSyn"));
    // m_dictionary is declared before m_synPasSyn, so it is built first and destroyed last, and
    // the pointer stays valid for the scanner's whole life.
    m_synPasSyn.SetDictionary(&m_dictionary);
    // Until a control file names a language, Pascal pages use the bundled one.
    LoadLanguage(ide.ProgramDir() + QStringLiteral("PASCAL.PAS.LNG"));
    // Parented to the main window, which owns and destroys the dialog.
    m_sysAdmin = new TSysAdmin(&ide.MainIni(), ide.ProgramDir(), ide.window());

    // Runs only when the IDE reaches its Languages startup step, so the control file's language is
    // known by then.
    ide.onStartup(host::IdeServices::StartupStep::Languages, [this] {
        language::registerShippedLanguage(m_ide.MainIni(), m_ide.ProgramDir(), m_ide.Control().language);
        m_sysAdmin->syntaxPage()->ReloadLanguages();
        ApplyOptions();
    });
    connect(&ide.events(), &host::IdeEvents::editorOptionsApplied, this, &TLanguageController::ApplyOptions);
    ide.onCommand(QLatin1String(commands::SystemAdminItem), [this] { SystemAdminItemClick(); });
}

void TLanguageController::LoadLanguage(const QString& languageFile)
{
    m_dictionary.LoadLanguage(languageFile);
    m_synPasSyn.DictionaryChanged();
}

bool TLanguageController::IsPascalFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // Example: "unit.pas" gives suffix "pas", and ".PAS" is passed to IsPascalExt; a name with no
    // suffix returns false without asking it.
    return !suffix.isEmpty() && IsPascalExt(u'.' + suffix.toUpper());
}

void TLanguageController::AttachHighlighter(QsciScintilla* editor, const QString& fileName)
{
    // Checking for an existing PascalLexer keeps repeated calls, as on a rename, from stacking a
    // second lexer onto a page.
    const bool attached = qobject_cast<PascalLexer*>(editor->lexer()) != nullptr;
    if (!IsPascalFile(fileName)) {
        if (attached) {
            // The old lexer is taken before it is detached and is deleted from the event loop,
            // after the editor no longer holds it.
            QsciLexer* old = editor->lexer();
            setLexer(editor, nullptr);
            old->deleteLater();
        }
        return;
    }
    if (attached)
        return;
    // The lexer is parented to the editor and dies with it; ConfigureEditor runs only when a lexer
    // was newly attached.
    setLexer(editor, new PascalLexer(&m_synPasSyn, editor));
    m_ide.editors().ConfigureEditor(editor, false);
}

void TLanguageController::setLexer(QsciScintilla* editor, QsciLexer* lexer)
{
    // The workspace's editor control also takes the highlighter's word characters.
    if (auto* source = qobject_cast<TSourceEditor*>(editor)) {
        source->setHighlighter(lexer);
        return;
    }
    editor->setLexer(lexer);
    // A null lexer has no word characters, so the word set is left as it is.
    if (lexer)
        editor->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, lexer->wordCharacters());
}

void TLanguageController::ApplyOptions()
{
    const EditorOptions& e = m_ide.Options().Editor;
    TSynPasOptions options;
    // Only the low three bytes are kept, so a high byte in the stored value is dropped: 0x1200FF00
    // becomes 0x0000FF00.
    options.CmtColor = qint32(e.CmtColor & 0xFFFFFF);
    options.CmtItalic = e.CmtItalic;
    options.StringColor = qint32(e.StringColor & 0xFFFFFF);
    options.NumberColor = qint32(e.NumberColor & 0xFFFFFF);
    m_synPasSyn.ApplyOptions(options);
}

void TLanguageController::SystemAdminItemClick()
{
    if (QWidget* panel = m_ide.ErrorPanel())
        panel->hide();
    if (QListWidget* box = m_ide.ErrorBox())
        box->clear();
    // If a file cannot be saved, neither the dialog nor languageChanged follows.
    if (!m_ide.CloseAllProjects())
        return; // a project kept a file that could not be saved
    m_sysAdmin->execOnFirstPage();
    // Emitted however the dialog was closed.
    emit m_ide.events().languageChanged();
}
