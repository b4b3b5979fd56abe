/*
 * Reads the project file into a ProjectInfo, taking each stored path relative to the project
 * folder and in its on-disk spelling, and writes compile results back into it. The control file is
 * found through controlFilePath, and unitPassword and errorFilePath read their settings from it
 * each time they are called. errorFilePath needs a loaded ProjectInfo to fill its placeholders,
 * and parseArguments gives loadProject its project argument.
 */
#include "ToolProject.h"

#include "IniFile.h"
#include "StoredPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace tools {
namespace {

QString resolveAgainst(const QString& dir, const QString& stored)
{
    const QString p = slashSeparated(stored.trimmed());
    if (p.isEmpty())
        return {};
    // Relative paths are joined to dir and cleaned before the disk spelling is looked up; for
    // example dir /p/ and ..\Lib\x.pas give /Lib/x.pas.
    const QString abs = isAbsoluteStored(p) ? p : QDir(dir).absoluteFilePath(p);
    return existingSpelling(QDir::cleanPath(abs));
}

QList<QPair<QString, QString>> readFileList(const IniFile& ini, const QString& section, const QString& dir)
{
    QList<QPair<QString, QString>> list;
    for (const QString& key : ini.keys(section))
        list.append({key, resolveAgainst(dir, ini.value(section, key, QString()))});
    return list;
}

QString nonEmpty(const IniFile& ini, const QString& key, const QString& def)
{
    // Reads from the Error_File section; a missing or empty value keeps the default.
    const QString v = ini.value(QStringLiteral("Error_File"), key, QString());
    return v.isEmpty() ? def : v;
}

} // namespace

QString ProjectInfo::mainWithExtension(const QString& ext) const
{
    const QFileInfo fi(mainFile);
    // completeBaseName drops only the last suffix, so a.b.pas with asm gives a.b.asm.
    return fi.absolutePath() + '/' + fi.completeBaseName() + '.' + ext;
}

QString ProjectInfo::projectWithExtension(const QString& ext) const
{
    const QFileInfo fi(projectFile);
    return fi.absolutePath() + '/' + fi.completeBaseName() + '.' + ext;
}

QString ProjectInfo::mainBaseName() const { return QFileInfo(mainFile).completeBaseName(); }

QString ProjectInfo::displayName(const QString& absolutePath) const
{
    // projectDir ends in a slash, so a file inside it comes out with no leading slash; the test is
    // a plain, case-sensitive prefix.
    if (absolutePath.startsWith(projectDir))
        return absolutePath.mid(projectDir.size());
    return absolutePath;
}

ValueResult<ProjectInfo> loadProject(const QString& projectArgument)
{
    if (projectArgument.trimmed().isEmpty())
        return ValueResult<ProjectInfo>::failure(QStringLiteral("no project file given"));
    QString path = slashSeparated(projectArgument.trimmed());
    // A relative project argument is taken from the current folder.
    path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QString found;
    // A folder of that name is refused as well as a missing file.
    if (!findIgnoringCase(path, &found) || !QFileInfo(found).isFile())
        return ValueResult<ProjectInfo>::failure(QStringLiteral("project file not found: ") + path);

    ProjectInfo p;
    p.projectFile = found;
    p.projectDir = QFileInfo(found).absolutePath() + '/';
    p.projectName = QFileInfo(found).completeBaseName();

    const IniFile ini(found);
    const QString main = ini.value(QStringLiteral("MainParams"), QStringLiteral("MainFile"), QString());
    if (main.trimmed().isEmpty())
        return ValueResult<ProjectInfo>::failure(QStringLiteral("project has no main file: ") + found);
    p.mainFile = resolveAgainst(p.projectDir, main);
    p.cpuName = ini.value(QStringLiteral("MainParams"), QStringLiteral("CPUname"), QStringLiteral("AVR"));
    p.units = readFileList(ini, QStringLiteral("Units"), p.projectDir);
    p.includes = readFileList(ini, QStringLiteral("Includes"), p.projectDir);
    for (const QString& key : ini.keys(QStringLiteral("Unit Paths"))) {
        const QString dir = resolveAgainst(p.projectDir, ini.value(QStringLiteral("Unit Paths"), key, QString()));
        if (!dir.isEmpty())
            p.unitPaths << dir;
    }
    for (const QString& key : ini.keys(QStringLiteral("Conditionals"))) {
        const QString def = ini.value(QStringLiteral("Conditionals"), key, QString()).trimmed();
        if (!def.isEmpty())
            p.conditionals << def.toUpper();
    }
    // A copy folder is set only for path mode 2.
    if (ini.intValue(QStringLiteral("Output Paths"), QStringLiteral("PCUpathMode"), 0) == 2)
        p.pcuCopyDir = resolveAgainst(p.projectDir, ini.value(QStringLiteral("Output Paths"), QStringLiteral("PCUpath"), QString()));

    p.delimiters.nLeft = nonEmpty(ini, QStringLiteral("NLeftDelim"), p.delimiters.nLeft);
    p.delimiters.nRight = nonEmpty(ini, QStringLiteral("NRightDelim"), p.delimiters.nRight);
    p.delimiters.tLeft = nonEmpty(ini, QStringLiteral("TLeftDelim"), p.delimiters.tLeft);
    // TRightDelim is taken as it stands, since its default is empty anyway.
    p.delimiters.tRight = ini.value(QStringLiteral("Error_File"), QStringLiteral("TRightDelim"), QString());
    return ValueResult<ProjectInfo>::success(p);
}

Result recordCompile(const QString& projectFile, double lastCompile, const QStringList& interrupts)
{
    IniFile ini(projectFile);
    QLocale locale;
    // Group separators are left out so the number reads back; the decimal sign follows the system
    // locale and 15 significant digits are kept.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    ini.setValue(QStringLiteral("MainParams"), QStringLiteral("LastCompile"), locale.toString(lastCompile, 'g', 15));
    // The section is emptied first so numbered entries from a longer earlier list do not remain.
    ini.removeSection(QStringLiteral("Interrupts"));
    ini.setValue(QStringLiteral("Interrupts"), QStringLiteral("count"), QString::number(interrupts.size()));
    for (int i = 0; i < interrupts.size(); ++i)
        ini.setValue(QStringLiteral("Interrupts"), QString::number(i + 1), interrupts[i]);
    return ini.save();
}

QString controlFilePath()
{
    // The IDE names the control file of the program folder it works in (a per-user copy of an
    // installed one, for instance); tools started by hand look beside themselves.
    const QString named = qEnvironmentVariable("QUARN_CONTROL_FILE");
    // A named file that does not exist falls through to the search beside the tools.
    if (!named.isEmpty() && QFileInfo::exists(named))
        return named;
    // Without an application object the current folder is searched instead of the tools' folder.
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    for (const QString& dir : {exeDir, exeDir + QStringLiteral("/..")}) {
        QString found;
        if (findIgnoringCase(QDir::cleanPath(dir + QStringLiteral("/Pelmor.Ctrl")), &found))
            return found;
    }
    return {};
}

UnitPassword unitPassword()
{
    UnitPassword pw;
    const QString ctrl = controlFilePath();
    if (ctrl.isEmpty())
        return pw;
    const IniFile ini(ctrl);
    // A missing key keeps the default, and a value outside 0..65535 is ignored.
    const int v = ini.intValue(QStringLiteral("PCU"), QStringLiteral("PassWord"), pw.value);
    if (v >= 0 && v <= 0xFFFF)
        pw.value = quint16(v);
    pw.enabled = ini.boolValue(QStringLiteral("PCU"), QStringLiteral("EnablePassWord"), true);
    return pw;
}

QString errorFilePath(const ProjectInfo& project, const QString& workFile)
{
    QString pattern;
    const QString ctrl = controlFilePath();
    if (!ctrl.isEmpty())
        pattern = IniFile(ctrl).value(QStringLiteral("Controls"), QStringLiteral("ErrorFile"), QString());
    pattern = slashSeparated(pattern.trimmed());
    if (pattern.isEmpty())
        return project.mainWithExtension(QStringLiteral("err"));

    const QFileInfo work(workFile.isEmpty() ? project.mainFile : workFile);
    const QFileInfo main(project.mainFile);
    QString wp = work.absolutePath();
    // eat is how many characters after the placeholder go with it: %Mp swallows the slash that
    // follows, since projectDir already ends in one.
    const struct { const char* key; QString value; int eat; } holes[] = {
        {"%Wp", wp, 0}, {"%Wb", work.completeBaseName(), 0}, {"%We", work.suffix(), 0},
        {"%Mp", project.projectDir, 1}, {"%Mb", main.completeBaseName(), 0}, {"%Me", main.suffix(), 0},
    };
    for (const auto& h : holes) {
        const int at = pattern.indexOf(QLatin1String(h.key));
        if (at >= 0)
            pattern.replace(at, 3 + std::min<int>(h.eat, pattern.size() - at - 3), h.value);
    }
    // A relative result is placed under the project folder.
    const QString abs = isAbsoluteStored(pattern) ? pattern : project.projectDir + pattern;
    return QDir::cleanPath(abs);
}

QString unusedReportPath(const QString& errorFile)
{
    const QFileInfo fi(errorFile);
    return fi.absolutePath() + '/' + fi.completeBaseName() + QStringLiteral(".unuv");
}

ToolArguments parseArguments(const QStringList& args)
{
    ToolArguments out;
    for (QString a : args) {
        a = a.trimmed();
        if (a.size() >= 2 && a.startsWith('"') && a.endsWith('"'))
            a = a.mid(1, a.size() - 2);
        if (a.isEmpty())
            continue;
        // A lone - is not a switch; arguments after the work file are ignored.
        if (a.startsWith('-') && a.size() > 1)
            out.switches << a.mid(1).toUpper();
        else if (out.project.isEmpty())
            out.project = a;
        else if (out.workFile.isEmpty())
            out.workFile = a;
    }
    return out;
}

} // namespace tools
