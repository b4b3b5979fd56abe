/*
 * Reads the control file into one ControlData value. Each of the ten tool entries comes from
 * section Controls with a default, is expanded against the program folder and is paired with its
 * name and wait flag from kToolDefs; templates, help files, manual paths, the language and both
 * delimiter sets follow. The program folder is joined by plain concatenation, so callers pass it
 * with a trailing separator. Reading can also copy system paths and error delimiters into a
 * project file, and StoreManualPath writes one manual's location back.
 */
#include "build/ControlFile.h"

#include "commands/CommandIds.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFileInfo>

namespace build {

// Rows follow ToolIndex order, so kToolDefs[i] and ToolTable[i] describe the same tool; three rows
// read their wait flag from section Waits, and the others use a fixed flag, which is false only
// for DisAsm.
const std::array<ToolDef, ToolCount> kToolDefs = {{
    {"Make", "Make", "1 Make", commands::MakeBtn, nullptr, true, "Make", "MakeFolder"},
    {"Compiler", "Compiler", "2 Compiler", commands::CompBtn, nullptr, true, "Compile", "CompileFolder"},
    {"MakeOpt", "MakeOpt", "3 MakeOpt", commands::OptimizeBtn, nullptr, true, "Link", "LinkFolder"},
    {"PostProc", "PostProc", "4 MakeOptF", commands::GoBtn, nullptr, true, "Post Processor", "PostProcFolder"},
    {"Simulator", "Simulator", "5 Simulator", commands::SimBtn, "SimulatorW", true, "Simulator", "SimFolder"},
    {"Debugger", "Debugger", "6 Debug", commands::DebugBtn, "DebugW", true, "Debugger", "DebugFolder"},
    {"Assembler", "Assembler", "7 Asm", commands::AsmBtn, nullptr, true, "Assembler", "AsmFolder"},
    {"DisAsm", "OptimiserF", "8 OptimiserF", commands::OptFBtn, nullptr, false, "DisAssembler", "DisAsmFolder"},
    {"Optimiser", "Optimiser", "9 Optimiser", commands::OptBtn, nullptr, true, "Optimiser", "OptFolder"},
    {"RomSim", "RomSim", "10 Prom", commands::RomSimBtn, "RomSimW", true, "Prommer", "PromFolder"},
}};

const std::array<ManualDef, ManualCount> kManuals = {{
    {"DocuComp", "DocuCompiler.pdf"},
    {"DocuStd", "DocuStdDriver.pdf"},
    {"DocuProfi", "DocuProfiDriver.pdf"},
    {"DocuTool", "DocuTools.pdf"},
    {"DocuRef", "DocuReference.pdf"},
    {"DocuOptimiser", "DocuOptimiser.pdf"},
    {"ReleaseNews", "Release-News.txt"},
    {"DocuProg", "DocuProgrammer.pdf"},
}};

QString ControlFileName(const QString& programDir)
{
    return programDir + QStringLiteral("Pelmor.Ctrl");
}

QString StripProgramDirMarker(const QString& value)
{
    if (!value.contains(QLatin1String("{$i}"), Qt::CaseInsensitive))
        return value;
    // Example: "{$i}/tools/popt" loses "{$i}" and then the slash, giving "tools/popt", which the
    // caller expands against the program folder.
    QString rest = value.mid(4);
    if (rest.startsWith(u'\\') || rest.startsWith(u'/'))
        rest.remove(0, 1);
    return rest;
}

QString ExpandAgainst(const QString& programDir, const QString& value)
{
    // Example: with program folder "/opt/p/bin/", "tools/popt %Proj -s" becomes
    // "/opt/p/bin/tools/popt %Proj -s" and "../lib/x" becomes "/opt/p/lib/x"; a value starting
    // with a slash is only cleaned, and other absolute forms come back untouched.
    const QString v = kit::normalizeSeparators(value);
    if (kit::isAbsoluteStoredPath(v))
        return v.startsWith(u'/') ? QDir::cleanPath(v) : v;
    return QDir::cleanPath(programDir + v);
}

namespace {

QString readPath(const TIniEditor& ini, const QString& programDir, const char* key)
{
    const QString v = StripProgramDirMarker(ini.ReadStr(kControlSection, key, QString()));
    // An absent key stays empty; expanding it would yield the program folder itself.
    return v.isEmpty() ? v : ExpandAgainst(programDir, v);
}

} // namespace

QString DefaultToolEntry(int index)
{
    if (index == ToolPostProc)
        return kDefaultPostProcChain;
    // Index 7 is the tool keyed "DisAsm", so its default is the fast optimiser command.
    if (index == ToolOptimiserF)
        return kDefaultDisAsm;
    return {};
}

CommentDelimiters ReadCommentDelimiters(const TIniEditor& ini)
{
    const CommentDelimiters def;
    CommentDelimiters c;
    c.Del1L = ini.ReadStr("Delimiters", "TComDel1L", def.Del1L);
    c.Del1R = ini.ReadStr("Delimiters", "TComDel1R", def.Del1R);
    c.Del2L = ini.ReadStr("Delimiters", "TComDel2L", def.Del2L);
    c.Del2R = ini.ReadStr("Delimiters", "TComDel2R", def.Del2R);
    return c;
}

ControlData ReadControlFile(const QString& programDir, TIniEditor* projectIni)
{
    ControlData d;
    TIniEditor ControlIni(ControlFileName(programDir), TFileLocation::PathInFileName);

    for (int i = 0; i < ToolCount; ++i) {
        const ToolDef& def = kToolDefs[i];
        QString v = StripProgramDirMarker(ControlIni.ReadStr(kControlSection, def.key, DefaultToolEntry(i)));
        // Chains and quoted entries are taken as they stand.
        if (!v.isEmpty() && !v.startsWith(u'|') && !v.startsWith(u'"'))
            v = ExpandAgainst(programDir, v);
        ToolRec& t = d.tools[i];
        t.Command = v;
        t.Name = def.name;
        t.Wait = def.waitKey ? ControlIni.ReadBool("Waits", def.waitKey, true) : def.fixedWait;
    }

    d.errorFilePattern = ControlIni.ReadStr(kControlSection, "ErrorFile", QString());
    d.unitTemplate = readPath(ControlIni, programDir, "Template");
    // The P-code template is not read from the file: it is always PCode.tem in the program folder.
    d.pcodeTemplate = ExpandAgainst(programDir, QStringLiteral("PCode.tem"));
    d.appWiz = readPath(ControlIni, programDir, "AppWiz");
    // Any casing of "true" turns short paths on; anything else, absence included, leaves them off.
    d.shortPaths = ControlIni.ReadStr(kControlSection, "DOSpath", "false").toUpper() == QLatin1String("TRUE");

    d.helpFile = readPath(ControlIni, programDir, "HelpFile");
    // Example: "/opt/p/help/Tool.hlp" gives compiler help "/opt/p/help/Tool.chm"; the IDE help
    // lies beside it only when that file exists, and otherwise falls back to the help file as
    // read. An empty entry leaves all three empty.
    if (!d.helpFile.isEmpty()) {
        const QFileInfo fi(d.helpFile);
        d.compilerHelpFile = fi.path() + u'/' + fi.completeBaseName() + QLatin1String(".chm");
        d.compilerHelpExists = kit::existsIgnoringCase(d.compilerHelpFile);
        d.ideHelpFile = d.compilerHelpExists ? fi.path() + QLatin1String("/QUARN.chm") : d.helpFile;
    }

    for (int i = 0; i < ManualCount; ++i) {
        // Unset manuals default to a DOCs folder beside the program folder: with "/opt/p/bin/" the
        // tools manual is "/opt/p/DOCs/DocuTools.pdf".
        const QString def = QDir::cleanPath(programDir + QLatin1String("../DOCs/") + kManuals[i].fileName);
        d.manuals[i] = ControlIni.ReadStr(kDocsSection, kManuals[i].key, def);
    }

    d.language = ControlIni.ReadStr("Diverse", "Language", QString());

    const ErrorDelimiters defaults;
    d.delimiters.TLeftDelim = ControlIni.ReadStr("Delimiters", "TLeftDelim", defaults.TLeftDelim);
    d.delimiters.TRightDelim = ControlIni.ReadStr("Delimiters", "TRightDelim", defaults.TRightDelim);
    d.delimiters.NLeftDelim = ControlIni.ReadStr("Delimiters", "NLeftDelim", defaults.NLeftDelim);
    d.delimiters.NRightDelim = ControlIni.ReadStr("Delimiters", "NRightDelim", defaults.NRightDelim);
    d.comments = ReadCommentDelimiters(ControlIni);

    // Defaults from a control file that could not be read must not replace what the project holds.
    if (projectIni && ControlIni.ReadError().isEmpty()) {
        // Only Path0 to Path9 that hold a value are copied, so an empty control entry leaves the
        // project's own path in place; the four delimiters are written every time, empty ones
        // included.
        for (int n = 0; n <= 9; ++n) {
            const QString key = QStringLiteral("Path%1").arg(n);
            const QString v = ControlIni.ReadStr("System Paths", key, QString());
            if (!v.isEmpty())
                projectIni->WriteStr("System Paths", key, v);
        }
        projectIni->WriteStr("Error_File", "TLeftDelim", d.delimiters.TLeftDelim);
        projectIni->WriteStr("Error_File", "NLeftDelim", d.delimiters.NLeftDelim);
        projectIni->WriteStr("Error_File", "TRightDelim", d.delimiters.TRightDelim);
        projectIni->WriteStr("Error_File", "NRightDelim", d.delimiters.NRightDelim);
    }
    return d;
}

bool StoreManualPath(const QString& programDir, int index, const QString& path)
{
    // Out-of-range indices write nothing; otherwise the answer is whether the write succeeded.
    if (index < 0 || index >= ManualCount)
        return false;
    TIniEditor ini(ControlFileName(programDir), TFileLocation::PathInFileName);
    return ini.WriteStr(kDocsSection, kManuals[index].key, path);
}

} // namespace build
