#pragma once
// The language subsystem in the main window: the one reserved-word dictionary and Pascal scanner,
// a lexer for every Pascal page, the options' colours for the highlighter and the "System &Admin"
// command with its dialog.
#include "editor/TSynPasSyn.h"
#include "language/TDictionary.h"

#include <QObject>
#include <functional>

class QsciLexer;
class QsciScintilla;
namespace host {
class IdeServices;
}
class TSysAdmin;

class TLanguageController : public QObject {
    Q_OBJECT
public:
    explicit TLanguageController(host::IdeServices& ide);

    TDictionary& Dictionary() { return m_dictionary; }
    TSynPasSyn& SynPasSyn() { return m_synPasSyn; }
    TSysAdmin* SysAdmin() const { return m_sysAdmin; }

    // Replaces the dictionary with a language file (after each reading of the control file);
    // Pascal pages restyle with the new words.
    void LoadLanguage(const QString& languageFile);

    // Gives `editor` the highlighter when `fileName` is a Pascal source (".PAS", ".PPAS", ".INC"),
    // and takes it away otherwise. Call it when a page is created or renamed.
    void AttachHighlighter(QsciScintilla* editor, const QString& fileName);
    static bool IsPascalFile(const QString& fileName);

    // The highlighter's colours from the IDE options ("CmtColor", "CmtItalic", "StringColor",
    // "NumberColor").
    void ApplyOptions();

    // "System &Admin": closes all projects, shows the dialog on its first page, then says
    // languageChanged, on which the projects of the last workspace come back.
    void SystemAdminItemClick();

private:
    static void setLexer(QsciScintilla* editor, QsciLexer* lexer);

    host::IdeServices& m_ide;
    TDictionary m_dictionary;
    TSynPasSyn m_synPasSyn;
    TSysAdmin* m_sysAdmin;
};
