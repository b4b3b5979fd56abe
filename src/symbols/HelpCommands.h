#pragma once
// What the help commands start: the help viewer on a page of the compiler's compiled help, or
// the keyword program on a word; without the compiled help there is only a keyword to tell.
#include <QString>
#include <QStringList>

struct HelpRequest {
    enum class Program { None, Viewer, Keyword };
    Program program = Program::None;
    QStringList args;
    QString keyword; // without a program: the keyword the user asked about
};

// Right click on a completion entry; nothing for an empty keyword.
HelpRequest CompletionHelpRequest(const QString& keyword, const QString& compiledHelp, bool compiledHelpExists);
// "Help Syntax" on the word at the caret (a leading "$" becomes "_"; no word: the contents).
HelpRequest SyntaxHelpRequest(const QString& word, const QString& compiledHelp, bool compiledHelpExists);

// The program named by `setting` (a path, or a name looked up on PATH), else the first of
// `defaults` found on PATH (a default may also be a path); empty when there is none.
QString FindHelpProgram(const QString& setting, const QStringList& defaults);
