/*
 * Works out where the document folders and the IDE help file are, and builds messages that name
 * the control-file setting to change. kFolders is indexed by the DocFolder value. docFolderPath
 * reads the folder's key from the docs section and expands it against the program folder.
 * missingFolderMessage and ideHelp turn a missing place into a message instead of a path.
 */
#include "docs/DocPlaces.h"

#include "build/ControlFile.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QFileInfo>

namespace docs {

namespace {

// The order must follow the DocFolder enum (DataSheets, DriverHeaders, Devices), because folderDef
// indexes this array by the enum's integer value.
const DocFolderDef kFolders[] = {
    {"DataSheets", "DataSheets", "data sheets"},
    {"DriverHeaders", "DriverHeaders", "driver headers"},
    {"Devices", "Devices", "device descriptions"},
};

QString where(const char* section, const char* key)
{
    return QStringLiteral("the control file \"Pelmor.Ctrl\", section \"") + QLatin1String(section)
           + QStringLiteral("\", key \"") + QLatin1String(key) + QStringLiteral("\"");
}

} // namespace

const DocFolderDef& folderDef(DocFolder folder)
{
    return kFolders[int(folder)];
}

QString docFolderPath(const TIniEditor& controlIni, const QString& programDir, DocFolder folder)
{
    const DocFolderDef& def = folderDef(folder);
    // A blank or absent key falls back to the default folder name, e.g. "Devices" under programDir
    // when the Devices key is missing.
    const QString value = build::StripProgramDirMarker(
        controlIni.ReadStr(QLatin1String(build::kDocsSection), QLatin1String(def.key), QString()).trimmed());
    const QString path = build::ExpandAgainst(programDir, value.isEmpty() ? QString::fromLatin1(def.defaultFolder) : value);
    return kit::findExistingPath(path);
}

QString missingFolderMessage(DocFolder folder, const QString& path)
{
    // An empty result means the folder exists; callers test isEmpty and show the text otherwise.
    if (QFileInfo(path).isDir())
        return {};
    const DocFolderDef& def = folderDef(folder);
    // The parts of the message are separated by "\r". It ends with the control-file section and
    // key that set the folder.
    return QStringLiteral("The folder of the ") + QLatin1String(def.what) + QStringLiteral(" does not exist:\r") + path
           + QStringLiteral("\rName another folder in ") + where(build::kDocsSection, def.key) + u'.';
}

IdeHelp ideHelp(const QString& helpFileSetting, const QString& ideHelpFile, bool compilerHelpExists)
{
    IdeHelp h;
    // An empty setting is reported before any file is looked for, and the result's file stays
    // empty.
    if (helpFileSetting.isEmpty()) {
        h.problem = QStringLiteral("No help file is named.\rName it in ") + where(build::kControlSection, "HelpFile")
                    + QStringLiteral(" (System Admin, page \"Controls\").");
        return h;
    }
    QString found;
    // A file whose name differs only in case is still found. Otherwise the given path is kept so
    // the message can show it.
    h.file = kit::existsIgnoringCase(ideHelpFile, &found) ? found : ideHelpFile;
    if (QFileInfo(h.file).isFile())
        return h;
    h.problem = QStringLiteral("Help file not found:\r") + h.file;
    // The hint depends on whether the compiler's help exists, since the IDE help is expected
    // beside it.
    h.problem += compilerHelpExists
                     ? QStringLiteral("\rThe IDE help \"QUARN.chm\" belongs beside the compiler's help named by ")
                     : QStringLiteral("\rIt is named by ");
    h.problem += where(build::kControlSection, "HelpFile") + u'.';
    return h;
}

} // namespace docs
