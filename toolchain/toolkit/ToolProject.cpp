#include "ToolProject.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tools {
namespace {

QString resolveAgainst(const QString& dir, const QString& stored)
{
    const QString p = kit::normalizeSeparators(stored.trimmed());
    if (p.isEmpty())
        return {};
    const QString abs = kit::isAbsoluteStoredPath(p) ? p : QDir(dir).absoluteFilePath(p);
    return kit::findExistingPath(QDir::cleanPath(abs));
}

QList<QPair<QString, QString>> readFileList(const TIniEditor& ini, const QString& section, const QString& dir)
{
    QList<QPair<QString, QString>> list;
    for (const QString& key : ini.ReadSection(section))
        list.append({key, resolveAgainst(dir, ini.ReadStr(section, key, QString()))});
    return list;
}

QString nonEmpty(const TIniEditor& ini, const QString& key, const QString& def)
{
    const QString v = ini.ReadStr(QStringLiteral("Error_File"), key, QString());
    return v.isEmpty() ? def : v;
}

} // namespace

QString ProjectInfo::mainWithExtension(const QString& ext) const
{
    const QFileInfo fi(mainFile);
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
    if (absolutePath.startsWith(projectDir))
        return absolutePath.mid(projectDir.size());
    return absolutePath;
}

ValueResult<ProjectInfo> loadProject(const QString& projectArgument)
{
    if (projectArgument.trimmed().isEmpty())
        return ValueResult<ProjectInfo>::failure(QStringLiteral("no project file given"));
    QString path = kit::normalizeSeparators(projectArgument.trimmed());
    path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QString found;
    if (!kit::existsIgnoringCase(path, &found) || !QFileInfo(found).isFile())
        return ValueResult<ProjectInfo>::failure(QStringLiteral("project file not found: ") + path);

    ProjectInfo p;
    p.projectFile = found;
    p.projectDir = QFileInfo(found).absolutePath() + '/';
    p.projectName = QFileInfo(found).completeBaseName();

    const TIniEditor ini(found, TFileLocation::PathInFileName);
    const QString main = ini.ReadStr(QStringLiteral("MainParams"), QStringLiteral("MainFile"), QString());
    if (main.trimmed().isEmpty())
        return ValueResult<ProjectInfo>::failure(QStringLiteral("project has no main file: ") + found);
    p.mainFile = resolveAgainst(p.projectDir, main);
    p.cpuName = ini.ReadStr(QStringLiteral("MainParams"), QStringLiteral("CPUname"), QStringLiteral("AVR"));
    p.units = readFileList(ini, QStringLiteral("Units"), p.projectDir);
    p.includes = readFileList(ini, QStringLiteral("Includes"), p.projectDir);
    for (const QString& key : ini.ReadSection(QStringLiteral("Unit Paths"))) {
        const QString dir = resolveAgainst(p.projectDir, ini.ReadStr(QStringLiteral("Unit Paths"), key, QString()));
        if (!dir.isEmpty())
            p.unitPaths << dir;
    }
    for (const QString& key : ini.ReadSection(QStringLiteral("Conditionals"))) {
        const QString def = ini.ReadStr(QStringLiteral("Conditionals"), key, QString()).trimmed();
        if (!def.isEmpty())
            p.conditionals << def.toUpper();
    }
    if (ini.ReadInt(QStringLiteral("Output Paths"), QStringLiteral("PCUpathMode"), 0) == 2)
        p.pcuCopyDir = resolveAgainst(p.projectDir, ini.ReadStr(QStringLiteral("Output Paths"), QStringLiteral("PCUpath"), QString()));

    p.delimiters.nLeft = nonEmpty(ini, QStringLiteral("NLeftDelim"), p.delimiters.nLeft);
    p.delimiters.nRight = nonEmpty(ini, QStringLiteral("NRightDelim"), p.delimiters.nRight);
    p.delimiters.tLeft = nonEmpty(ini, QStringLiteral("TLeftDelim"), p.delimiters.tLeft);
    p.delimiters.tRight = ini.ReadStr(QStringLiteral("Error_File"), QStringLiteral("TRightDelim"), QString());
    return ValueResult<ProjectInfo>::success(p);
}

QString controlFilePath()
{
    // The IDE names the control file of the program folder it works in (a per-user copy of an
    // installed one, for instance); tools started by hand look beside themselves.
    const QString named = qEnvironmentVariable("QUARN_CONTROL_FILE");
    if (!named.isEmpty() && QFileInfo::exists(named))
        return named;
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    for (const QString& dir : {exeDir, exeDir + QStringLiteral("/..")}) {
        QString found;
        if (kit::existsIgnoringCase(QDir::cleanPath(dir + QStringLiteral("/Pelmor.Ctrl")), &found))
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
    const TIniEditor ini(ctrl, TFileLocation::PathInFileName);
    const int v = ini.ReadInt(QStringLiteral("PCU"), QStringLiteral("PassWord"), pw.value);
    if (v >= 0 && v <= 0xFFFF)
        pw.value = quint16(v);
    pw.enabled = ini.ReadBool(QStringLiteral("PCU"), QStringLiteral("EnablePassWord"), true);
    return pw;
}

QString errorFilePath(const ProjectInfo& project, const QString& workFile)
{
    QString pattern;
    const QString ctrl = controlFilePath();
    if (!ctrl.isEmpty())
        pattern = TIniEditor(ctrl, TFileLocation::PathInFileName).ReadStr(QStringLiteral("Controls"), QStringLiteral("ErrorFile"), QString());
    pattern = kit::normalizeSeparators(pattern.trimmed());
    if (pattern.isEmpty())
        return project.mainWithExtension(QStringLiteral("err"));

    const QFileInfo work(workFile.isEmpty() ? project.mainFile : workFile);
    const QFileInfo main(project.mainFile);
    QString wp = work.absolutePath();
    const struct { const char* key; QString value; int eat; } holes[] = {
        {"%Wp", wp, 0}, {"%Wb", work.completeBaseName(), 0}, {"%We", work.suffix(), 0},
        {"%Mp", project.projectDir, 1}, {"%Mb", main.completeBaseName(), 0}, {"%Me", main.suffix(), 0},
    };
    for (const auto& h : holes) {
        const int at = pattern.indexOf(QLatin1String(h.key));
        if (at >= 0)
            pattern.replace(at, 3 + std::min<int>(h.eat, pattern.size() - at - 3), h.value);
    }
    const QString abs = kit::isAbsoluteStoredPath(pattern) ? pattern : project.projectDir + pattern;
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
