/*
 * Converts user tools between their stored "program|working folder|parameters" string and
 * UserTool, keeps them as keys of section "UserTools" through TIniEditor, and turns a stored tool
 * into the program, arguments and folder a launch uses. Split and Join are the only functions here
 * that know the string layout.
 */
#include "tools/UserTools.h"

#include "kit/Paths.h"
#include "kit/TExecExe.h"
#include "kit/TIniEditor.h"

#include <QFileInfo>

namespace utilities {

UserTool SplitUserToolValue(const QString& value)
{
    // For example "/bin/make | /src" gives program "/bin/make", workDir "/src" and empty params,
    // because value(2) past the end of the list is an empty string.
    const QStringList parts = value.split(u'|');
    UserTool t;
    t.program = parts.value(0).trimmed();
    t.workDir = parts.value(1).trimmed();
    t.params = parts.value(2).trimmed();
    return t;
}

QString JoinUserToolValue(const UserTool& tool)
{
    return tool.program + u'|' + tool.workDir + u'|' + tool.params;
}

QStringList ReadUserToolTitles(const TIniEditor& ini)
{
    return ini.ReadSection(userToolsSection());
}

UserTool ReadUserTool(const TIniEditor& ini, const QString& title)
{
    return SplitUserToolValue(ini.ReadStr(userToolsSection(), title, QString()));
}

bool StoreUserTool(TIniEditor& ini, const QString& title, const QString& oldTitle, const UserTool& tool)
{
    ini.EraseEntry(userToolsSection(), title);
    if (!oldTitle.isEmpty())
        ini.EraseEntry(userToolsSection(), oldTitle);
    return ini.WriteStr(userToolsSection(), title, JoinUserToolValue(tool));
}

bool EraseUserTool(TIniEditor& ini, const QString& title)
{
    return ini.EraseEntry(userToolsSection(), title);
}

bool IsValidUserToolTitle(const QString& title)
{
    const QString t = title.trimmed();
    // The title is checked after trimming, so " [x" and ";x " fail as well. Only the start is
    // tested for "[" and ";", so "a [b]" passes, while "a=b" and a blank title fail.
    return !t.isEmpty() && !t.contains(u'=') && !t.startsWith(u'[') && !t.startsWith(u';');
}

UserToolLaunch PrepareUserToolLaunch(const UserTool& tool, const QString& projectDir)
{
    UserToolLaunch l;
    QString found;
    const QString program = kit::normalizeSeparators(tool.program);
    // A folder of that name fails the isFile test, and an empty program never reaches the lookup.
    l.programExists = !program.isEmpty() && kit::existsIgnoringCase(program, &found) && QFileInfo(found).isFile();
    l.program = l.programExists ? found : program;
    // The command line is taken in lower case; the program's path is left alone because file
    // names here are case-sensitive.
    l.args = TExecExe::SplitCommandLine(tool.params.toLower());
    // An empty workDir falls back to projectDir as given, without separator normalization.
    l.workDir = tool.workDir.isEmpty() ? projectDir : kit::normalizeSeparators(tool.workDir);
    return l;
}

} // namespace utilities
