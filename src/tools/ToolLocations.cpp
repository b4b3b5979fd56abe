/*
 * Holds the tables of the Tools menu utilities and the network tools, and turns a settings key
 * into a program path. Both resolve functions first accept a stored path that names an existing
 * file, matched regardless of case; they differ in what they do without one: the launch version
 * writes the default back only when that file exists, while the dialog version always writes it.
 * utilityArguments turns each utility's argument kind into the command-line list built from the
 * current project.
 */
#include "tools/ToolLocations.h"

#include "commands/CommandIds.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QDir>
#include <QFileInfo>

namespace utilities {

// The default file names are the programs' own names; they are looked for in the program folder.
const UtilityDef kUtilities[] = {
    {"BmpEditor", "BmpEditor", commands::BmpEditorItem, commands::BmpEditorBtn, "Bitmap Editor (Graphics)", "Tool location Bitmap Editor", UtilityArg::ProjectDir},
    {"PixChrEditor", "PixChrEditor", commands::PixChrEditorItem, commands::PixChrEditorBtn, "Pixel Char editor (Graphics)", "Tool location Pixel Char Editor", UtilityArg::ProjectDir},
    {"LcdChrEditor", "LcdChrEditor", commands::LcdChrEditorItem, commands::LcdChrEditorBtn, "LCD Char editor (Alpha-Num)", "Tool location LCD Char Editor", UtilityArg::ProjectDir},
    {"CurveGen", "CurveGen", commands::CurveGenItem, commands::CurveGenBtn, "Curve Generator", "Tool location Curve Generator", UtilityArg::ProjectFile},
    {"FlashLoader", "FlashLoader", commands::FlashLoaderItem, commands::FlashLoaderBtn, "Flash Loader", "Tool location Flash Loader", UtilityArg::ProjectFile},
    {"Qalink", "Qalink", commands::QalinkItem, commands::QalinkBtn, "Qalink", "Tool location Qalink", UtilityArg::ProjectName},
    {"HexEdit", "HexEdit", commands::HexEditItem, commands::HexEditBtn, "HexEdit", "Tool location HexEdit", UtilityArg::HexFile},
    {"DiskFormat", "DiskFormat", commands::DiskFormatItem, "", "Disk Formatter", "Tool location Disk-Formatter", UtilityArg::FormatReset},
    {"WAVconvert", "WAVconvert", commands::WAVconvertItem, commands::WAVconvertBtn, "WAV Converter", "Tool location WAV-Converter", UtilityArg::ProjectDir},
    {"ModBUStest", "ModBUStest", commands::ModBUStestItem, commands::ModBUStestBtn, "ModBUS Tester", "Tool location ModBUS Tester", UtilityArg::ProjectDir},
    {"USBviewer", "USBviewer", commands::USBviewerItem, "", "", "", UtilityArg::ProjectDir},
    {"inf-wizard", "inf-wizard", commands::InfWizardItem, "", "", "", UtilityArg::ProjectDir},
    {"USBtester", "USBtester", commands::USBtesterItem, "", "", "", UtilityArg::ProjectDir},
    {"PicEdit", "PicEdit", commands::PicEditItem, "", "", "", UtilityArg::ProjectDir},
    {"PdfPicEdit", "PdfPicEdit", commands::PdfPicEditItem, "", "", "", UtilityArg::ProjectDir},
};
// The count comes from the array itself, so adding an entry needs no other change.
const int kUtilityCount = int(std::size(kUtilities));

const NetToolDef kNetTools[] = {
    {"NetStackConfig", "UDP Stack Configurator", "NetTools/UDP/StackConfig"},
    {"NetStackMapper", "UDP Stack Mapper", "NetTools/UDP/StackMapper"},
    {"NetStackCheck", "UDP Stack Checker", "NetTools/UDP/StackCheck"},
    {"NetTelnet", "UDP Telnet Client", "NetTools/UDP/Telnet"},
    {"NetUDPtest", "UDP Test", "NetTools/UDP/UDPtest"},
    {"TcpStackConfig", "TCP/IP Stack Configurator", "NetTools/TCPIP/StackConfig"},
    {"TcpStackCheck", "TCP/IP Stack Checker", "NetTools/TCPIP/StackCheck"},
    {"TcpTelnet", "TCP/IP Telnet Client", "NetTools/TCPIP/Telnet"},
};
const int kNetToolCount = int(std::size(kNetTools));

const UtilityDef* utilityByCommand(const QString& commandName)
{
    for (const UtilityDef& d : kUtilities)
        if (commandName == QLatin1String(d.command) || (*d.button && commandName == QLatin1String(d.button)))
            return &d;
    return nullptr;
}

QString defaultLocation(const QString& programDir, const QString& defaultFile)
{
    // cleanPath removes "." and ".." parts and doubled separators from the joined path.
    return QDir::cleanPath(QFileInfo(QDir(programDir), defaultFile).absoluteFilePath());
}

namespace {

// The stored path when it names an existing file (found without regard to case).
QString storedExisting(const TIniEditor& ini, const QString& key)
{
    // Surrounding spaces and backslashes are removed before the check, so a hand-edited value
    // still resolves.
    const QString stored = kit::normalizeSeparators(ini.ReadStr(toolsSection(), key, QString()).trimmed());
    QString found;
    // A folder of the stored name does not count; the spelling returned is the one found on disk,
    // which may differ in case from the stored one.
    if (!stored.isEmpty() && kit::existsIgnoringCase(stored, &found) && QFileInfo(found).isFile())
        return found;
    return {};
}

} // namespace

QString resolveForLaunch(TIniEditor& ini, const QString& programDir, const QString& key, const QString& defaultFile)
{
    // An existing stored file is returned without writing anything to the settings.
    if (QString path = storedExisting(ini, key); !path.isEmpty())
        return path;
    QString found;
    const QString def = defaultLocation(programDir, defaultFile);
    // Neither the stored nor the default file exists: an empty result, and the settings stay
    // unchanged.
    if (!kit::existsIgnoringCase(def, &found) || !QFileInfo(found).isFile())
        return {};
    // The spelling found on disk is stored, so the next launch succeeds at the stored-path check.
    ini.WriteStr(toolsSection(), key, found);
    return found;
}

QString resolveForDialog(TIniEditor& ini, const QString& programDir, const QString& key, const QString& defaultFile)
{
    if (QString path = storedExisting(ini, key); !path.isEmpty())
        return path;
    const QString def = kit::findExistingPath(defaultLocation(programDir, defaultFile));
    // The dialog's value is stored even when it names no existing file.
    ini.WriteStr(toolsSection(), key, def);
    return def;
}

QStringList utilityArguments(UtilityArg arg, const host::ProjectContext& project)
{
    switch (arg) {
    case UtilityArg::ProjectDir:
        return {project.projectDir};
    case UtilityArg::ProjectFile:
        return {project.projectFile};
    case UtilityArg::HexFile: {
        if (project.mainFile.isEmpty())
            return {};
        const QFileInfo main(project.mainFile);
        // completeBaseName drops only the last suffix: "/p/Main.pas" gives "/p/Main.hex" and
        // "/p/a.b.pas" gives "/p/a.b.hex".
        return {main.path() + u'/' + main.completeBaseName() + QStringLiteral(".hex")};
    }
    case UtilityArg::ProjectName:
        return {project.name};
    case UtilityArg::FormatReset:
        return {QStringLiteral("-R")};
    }
    // A value outside the listed kinds gets no arguments.
    return {};
}

} // namespace utilities
