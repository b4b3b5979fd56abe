#pragma once
// Where the documents of the "&Info" menu live: the folders of data sheets, driver headers and
// device descriptions (control file, section "DOCs"), and the IDE's own help file. Each answer
// carries the message to show when the place is not there, naming the setting that points at it.
#include <QString>

class TIniEditor;

namespace docs {

enum class DocFolder { DataSheets, DriverHeaders, Devices };

struct DocFolderDef {
    const char* key;           // key in section "DOCs" of the control file
    const char* defaultFolder; // folder of that name in the program folder when the key is absent
    const char* what;          // how messages name its contents
};
const DocFolderDef& folderDef(DocFolder folder);

// The folder as the control file names it ("{$i}" and relative paths are taken against the
// program folder), else its default.
QString docFolderPath(const TIniEditor& controlIni, const QString& programDir, DocFolder folder);

// Empty when `path` is an existing folder; otherwise what is missing and where to set it.
QString missingFolderMessage(DocFolder folder, const QString& path);

// The IDE help file the "IDE QUARN Help" entry opens, as the control file reading left it
// ("HelpFile" and the workspace's help file derived from it), or why there is none to open.
struct IdeHelp {
    QString file;
    QString problem; // empty when `file` exists
};
IdeHelp ideHelp(const QString& helpFileSetting, const QString& ideHelpFile, bool compilerHelpExists);

} // namespace docs
