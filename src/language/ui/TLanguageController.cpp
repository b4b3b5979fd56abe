#include "language/ui/TLanguageController.h"

#include "build/ControlFile.h"
#include "build/ui/TSysAdmin.h"
#include "editor/ui/PascalLexer.h"
#include "editor/ui/TSourceEditor.h"
#include "language/LanguageRegister.h"
#include "language/ui/SyntaxPage.h"
#include "shell/ButtonRules.h"
#include "shell/ui/TIdeMainForm.h"

#include <Qsci/qsciscintilla.h>
#include <QFileInfo>
#include <QListWidget>

TLanguageController::TLanguageController(TIdeMainForm* form)
    : QObject(form), m_form(form), m_synPasSyn(this)
{
    setObjectName(QStringLiteral("LanguageController"));
    m_synPasSyn.setObjectName(QStringLiteral("SynPasSyn"));
    m_synPasSyn.SetDictionary(&m_dictionary);
    // Until a control file names a language, Pascal pages use the bundled one.
    LoadLanguage(form->ProgramDir() + QStringLiteral("PASCAL.PAS.LNG"));
    m_sysAdmin = new TSysAdmin(&form->MainIni(), form->ProgramDir(), form);

    form->onStartup(TIdeMainForm::StartupStep::Languages, [this] {
        const QString dir = m_form->ProgramDir();
        language::registerShippedLanguage(m_form->MainIni(), dir, build::ReadControlFile(dir, nullptr).language);
        m_sysAdmin->syntaxPage()->ReloadLanguages();
        ApplyOptions();
    });
    connect(form, &TIdeMainForm::editorOptionsApplied, this, &TLanguageController::ApplyOptions);
    form->onCommand(QStringLiteral("SystemAdminItem"), [this] { SystemAdminItemClick(); });
}

TLanguageController* TLanguageController::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TLanguageController*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

void TLanguageController::LoadLanguage(const QString& languageFile)
{
    m_dictionary.LoadLanguage(languageFile);
    m_synPasSyn.DictionaryChanged();
}

bool TLanguageController::IsPascalFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return !suffix.isEmpty() && IsPascalExt(u'.' + suffix.toUpper());
}

void TLanguageController::AttachHighlighter(QsciScintilla* editor, const QString& fileName)
{
    const bool attached = qobject_cast<PascalLexer*>(editor->lexer()) != nullptr;
    if (!IsPascalFile(fileName)) {
        if (attached) {
            QsciLexer* old = editor->lexer();
            setLexer(editor, nullptr);
            old->deleteLater();
        }
        return;
    }
    if (attached)
        return;
    setLexer(editor, new PascalLexer(&m_synPasSyn, editor));
    m_form->ConfigureEditor(editor, false);
}

void TLanguageController::setLexer(QsciScintilla* editor, QsciLexer* lexer)
{
    // The workspace's editor control also takes the highlighter's word characters.
    if (auto* source = qobject_cast<TSourceEditor*>(editor)) {
        source->setHighlighter(lexer);
        return;
    }
    editor->setLexer(lexer);
    if (lexer)
        editor->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, lexer->wordCharacters());
}

void TLanguageController::ApplyOptions()
{
    const EditorOptions& e = m_form->Options().Editor;
    TSynPasOptions options;
    options.CmtColor = qint32(e.CmtColor & 0xFFFFFF);
    options.CmtItalic = e.CmtItalic;
    options.StringColor = qint32(e.StringColor & 0xFFFFFF);
    options.NumberColor = qint32(e.NumberColor & 0xFFFFFF);
    m_synPasSyn.ApplyOptions(options);
}

void TLanguageController::SystemAdminItemClick()
{
    if (QWidget* panel = m_form->ErrorPanel())
        panel->hide();
    if (QListWidget* box = m_form->ErrorBox())
        box->clear();
    if (!m_form->CloseAllProjects())
        return; // a project kept a file that could not be saved
    m_sysAdmin->execOnFirstPage();
    if (ReopenProjects)
        ReopenProjects();
}
