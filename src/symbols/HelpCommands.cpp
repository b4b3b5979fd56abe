/*
 * Works out which help program to start and with which arguments, returned as a HelpRequest.
 * Without the compiled help, no program is set and only the keyword is filled in for the caller to
 * show. FindHelpProgram separately resolves a program from a setting or from defaults.
 */
#include "symbols/HelpCommands.h"

#include <QFileInfo>
#include <QStandardPaths>

HelpRequest CompletionHelpRequest(const QString& keyword, const QString& compiledHelp, bool compiledHelpExists)
{
    HelpRequest r;
    if (keyword.isEmpty())
        return r;
    r.keyword = keyword;
    if (compiledHelpExists) {
        r.program = HelpRequest::Program::Viewer;
        // The viewer opens the page "<help>::/<keyword>.htm" inside the compiled help.
        r.args << compiledHelp + QStringLiteral("::/") + keyword + QStringLiteral(".htm");
    }
    return r;
}

HelpRequest SyntaxHelpRequest(const QString& word, const QString& compiledHelp, bool compiledHelpExists)
{
    HelpRequest r;
    if (word.isEmpty()) {
        r.keyword = QStringLiteral("contents");
        if (compiledHelpExists) {
            r.program = HelpRequest::Program::Viewer;
            r.args << compiledHelp;
        }
        return r;
    }
    // "$abc" is looked up as "_abc".
    r.keyword = word.startsWith(QLatin1Char('$')) ? QLatin1Char('_') + word.mid(1) : word;
    if (compiledHelpExists) {
        r.program = HelpRequest::Program::Keyword;
        r.args << QStringLiteral("-#klink") << r.keyword << compiledHelp;
    }
    return r;
}

QString FindHelpProgram(const QString& setting, const QStringList& defaults)
{
    const auto find = [](const QString& name) -> QString {
        const QFileInfo fi(name);
        if (fi.isAbsolute())
            return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
        return QStandardPaths::findExecutable(name);
    };
    // A non-empty setting is final: when it is not found, the defaults are not tried.
    if (!setting.trimmed().isEmpty())
        return find(setting.trimmed());
    for (const QString& name : defaults)
        if (const QString found = find(name); !found.isEmpty())
            return found;
    return {};
}
