#pragma once
// The workspace's own preferences in the settings file: sections "Diverse" and "Editor".
// Read once at start (with the option dialog's ranges applied) and written once at close.
#include <QString>
#include <cstdint>

class TIniEditor;

// Colours are stored as 0x00BBGGRR.
using TColorRef = uint32_t;

struct EditorOptions {
    int TabSize = 8;
    int RightEdge = 80;
    TColorRef RightEdgeColor = 0xC0C0C0;
    bool SaveBefore = true;
    bool AutoSave = true;
    int SaveMinutes = 5;
    bool BackUp = true;
    bool AutoVersion = false;
    bool SaveConfirm = false;
    QString BackUpExt = QStringLiteral(".bak");
    bool AutoIndent = true;
    bool SmartTabs = true;
    bool AlwaysProtect = true;
    int Fontsize = 10;
    QString FontName = QStringLiteral("Courier New");
    TColorRef ErrLineColor = 0x00FFFF;
    TColorRef TextColor = 0x000000;
    TColorRef TextBack = 0xFFFFFF;
    TColorRef HighLightCol = 0xFFFFFF;
    TColorRef HighLightBack = 0x800000;
    TColorRef ErrorColor = 0x0000FF;
    TColorRef CmtColor = 0x800000;
    bool CmtItalic = true;
    TColorRef StringColor = 0xFF0000;
    TColorRef NumberColor = 0x800000;
    TColorRef ReadOnlyColor = 0xF0CAA6;
    TColorRef WrProtColor = 0x000000;
    int IdentLen = 16;
    bool CaseFormat = true;
    bool AutoProtect = false;
    bool AutoComplete = true;
    int TabPosition = 0;
    // Not among the original keys: written after them.
    bool DarkScheme = false; // "DarkScheme": dark page, margins and highlighter colours
    bool NewFilesLf = false;  // "NewFileLineEnds": "LF" or "CRLF" (the compiler's convention)
    bool LineNumbers = true;  // "LineNumbers": line numbers in the gutter

    bool operator==(const EditorOptions&) const = default;
};

struct DiverseOptions {
    int NotePadLeft = 100, NotePadTop = 100, NotePadHeight = 400, NotePadWidth = 480;
    int DevicesLeft = 100, DevicesTop = 100, DevicesHeight = 400, DevicesWidth = 480;
    bool MsgBeep = true;
    bool SysHints = true;
    QChar ShowFuncs = QLatin1Char('C'); // 'C' at caret, 'M' at mouse, anything else neither
    bool ShowHints = true;
    int PopupDelay = 2000;
    bool ShowCompile = false;
    bool ShowAssemble = false;
    bool ErrorPopup = true;
    int SysPage = 230;
    int ErrorBox = 50;
    QString UpdatePath = QStringLiteral(".\\");
    bool AutoUpdate = true;

    bool operator==(const DiverseOptions&) const = default;
};

struct IdeOptions {
    DiverseOptions Diverse;
    EditorOptions Editor;
    bool operator==(const IdeOptions&) const = default;
};

namespace IdeOptionRanges {
// The option dialog's setters: these decide what stays in force after reading.
int FontSize(int stored, int current); // outside 8..16 keeps `current`
int TabSize(int v);                     // 2..16
int RightEdge(int v);                   // 80..120
int SaveMinutes(int v);                 // 1..1000
// Left panel width: wider than the window means half the window.
int SysPageWidth(int stored, int windowWidth);
} // namespace IdeOptionRanges

// The "ShowFuncs" character as written: "C", "M" or "x".
QChar ShowFuncsChar(bool atCaret, bool atMouse);

// Reads both sections with their defaults and applies the dialog ranges.
IdeOptions ReadIdeOptions(const TIniEditor& ini);

// Writes the keys in their table order. "AutoUpdate" belongs to the update dialog and is not written;
// the window placement keys are written with the workspace.
void WriteDiverseHead(TIniEditor& ini, const DiverseOptions& d);   // window places, MsgBeep, SysHints
void WriteEditorOptions(TIniEditor& ini, const EditorOptions& e);  // "Editor" in table order
void WriteShowFuncs(TIniEditor& ini, const DiverseOptions& d);     // then the group captions follow
void WriteDiverseTail(TIniEditor& ini, const DiverseOptions& d);   // ShowHints .. UpdatePath
// All of the above in order, for callers with nothing to put in between.
void WriteIdeOptions(TIniEditor& ini, const IdeOptions& o);

// The settings file: "QUARNR.ini" in the program folder may name another file ("IniFile"/"MainIni");
// it is used only when that file exists, else "QUARN.ini" in the program folder.
QString ResolveSettingsFile(const QString& programDir);
