#pragma once
// The control file "Pelmor.Ctrl" in the program folder: the ten-entry tool table, the error-file
// pattern and delimiters, templates, help files, manuals and the language. One file serves every
// project slot; it is read again each time a project is opened.
#include <QString>
#include <QStringList>
#include <array>

class TIniEditor;

namespace build {

struct ToolDef {
    const char* key;          // key in section "Controls"
    const char* name;         // tool name in the table (shown in "still running")
    const char* adminCaption; // row caption on the "Controls" page
    const char* button;       // object name of the tool button
    const char* waitKey;      // key in section "Waits", or nullptr for a fixed flag
    bool fixedWait;
    const char* pickerWord;   // "Select Exe for " + this
    const char* folderName;   // object name of the picker image
};

constexpr int ToolCount = 10;
extern const std::array<ToolDef, ToolCount> kToolDefs;

// Tool table indices (tool number minus one).
enum ToolIndex {
    ToolMake = 0, ToolCompiler = 1, ToolMakeOpt = 2, ToolPostProc = 3, ToolSimulator = 4,
    ToolDebugger = 5, ToolAssembler = 6, ToolOptimiserF = 7, ToolOptimiser = 8, ToolRomSim = 9
};

inline constexpr const char* kControlSection = "Controls";
inline constexpr const char* kDefaultPostProcChain = "|2|8|7";
// The fast optimiser shipped with the compiler, relative to the program folder.
inline constexpr const char* kDefaultDisAsm = "tools/popt %Proj -s";

struct ToolRec {
    QString Command;
    QString Name;
    bool Wait = true;
};
using ToolTable = std::array<ToolRec, ToolCount>;

// How the compiler's error file is cut up.
struct ErrorDelimiters {
    QString TLeftDelim = QStringLiteral("# :");
    QString TRightDelim;
    QString NLeftDelim = QStringLiteral("*");
    QString NRightDelim = QStringLiteral("#");
};

// Comment delimiters of the language, one character each; kept and edited, not used here.
struct CommentDelimiters {
    QString Del1L = QString(QChar(20)), Del1R = QString(QChar(20));
    QString Del2L = QString(QChar(20)), Del2R = QString(QChar(20));
};

struct ManualDef {
    const char* key;
    const char* fileName;
};
constexpr int ManualCount = 8;
extern const std::array<ManualDef, ManualCount> kManuals;
inline constexpr const char* kDocsSection = "DOCs";

// Everything the main window takes from one reading of the control file.
struct ControlData {
    ToolTable tools;
    QString errorFilePattern;   // per slot
    QString unitTemplate;
    QString pcodeTemplate;
    QString appWiz;
    bool shortPaths = false;
    QString helpFile;           // "HelpFile" as read and expanded
    QString compilerHelpFile;   // the same with ".chm"
    bool compilerHelpExists = false;
    QString ideHelpFile;
    std::array<QString, ManualCount> manuals;
    QString language;
    ErrorDelimiters delimiters;
    CommentDelimiters comments;
};

QString ControlFileName(const QString& programDir);

// Value of a tool entry whose key is absent: the default chain for "PostProc", the fast optimiser
// for "DisAsm", empty for the others.
QString DefaultToolEntry(int index);
// The four comment delimiters of section "Delimiters" (character 20 when absent).
CommentDelimiters ReadCommentDelimiters(const TIniEditor& ini);

// "{$i}" stands for the program folder: the first four characters go, then one leading separator.
QString StripProgramDirMarker(const QString& value);
// Makes a value (a path, possibly followed by arguments) absolute against the program folder and
// resolves "." and ".."; absolute values and drive paths keep their place.
QString ExpandAgainst(const QString& programDir, const QString& value);

// Reads the control file; when `projectIni` is given, copies the non-empty "System Paths" and the
// error delimiters ("Error_File") into that project file. Loading the language and the function
// list is the caller's part.
ControlData ReadControlFile(const QString& programDir, TIniEditor* projectIni);

// The manual path stored for `index` after the user located it.
bool StoreManualPath(const QString& programDir, int index, const QString& path);

} // namespace build
