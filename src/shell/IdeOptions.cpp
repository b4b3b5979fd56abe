/*
 * Maps the IdeOptions structs to keys in the "Diverse" and "Editor" sections of a TIniEditor file,
 * and picks which settings file to use. ReadIdeOptions fills every field, falling back to the
 * struct's member default when a key is absent, and passes a few values through IdeOptionRanges.
 * The writers are split into head, editor, ShowFuncs and tail parts so a caller can write other
 * keys between them; WriteIdeOptions runs all four in that order.
 */
#include "shell/IdeOptions.h"

#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QFileInfo>

#include <QtGlobal>

namespace {
const QString kDiverse = QStringLiteral("Diverse");
const QString kEditor = QStringLiteral("Editor");

// Colours are stored as plain integers, and the default is passed in the same int form, so a
// missing key gives back def unchanged.
TColorRef readColor(const TIniEditor& ini, const QString& key, TColorRef def)
{
    return static_cast<TColorRef>(ini.ReadInt(kEditor, key, static_cast<int>(def)));
}
void writeColor(TIniEditor& ini, const QString& key, TColorRef value)
{
    ini.WriteInt(kEditor, key, static_cast<int>(value));
}
} // namespace

namespace IdeOptionRanges {
// A stored size outside 8..16 is discarded rather than clamped: 20 gives `current`, and 12 stays
// 12.
int FontSize(int stored, int current) { return stored < 8 || stored > 16 ? current : stored; }
// The other ranges clamp instead: a tab size of 1 becomes 2, and 40 becomes 16.
int TabSize(int v) { return qBound(2, v, 16); }
int RightEdge(int v) { return qBound(80, v, 120); }
int SaveMinutes(int v) { return qBound(1, v, 1000); }
// Stored 900 with an 800-wide window gives 400; a stored width equal to the window width is kept.
int SysPageWidth(int stored, int windowWidth) { return stored > windowWidth ? windowWidth / 2 : stored; }
} // namespace IdeOptionRanges

// The caret wins when both are set, and 'x' stands for neither.
QChar ShowFuncsChar(bool atCaret, bool atMouse)
{
    if (atCaret)
        return QLatin1Char('C');
    if (atMouse)
        return QLatin1Char('M');
    return QLatin1Char('x');
}

IdeOptions ReadIdeOptions(const TIniEditor& ini)
{
    IdeOptions o;
    DiverseOptions& d = o.Diverse;
    // A default-constructed struct supplies each key's fallback, so the fallbacks are the member
    // initialisers in the header.
    const DiverseOptions dd;
    d.NotePadLeft = ini.ReadInt(kDiverse, QStringLiteral("NotePadLeft"), dd.NotePadLeft);
    d.NotePadTop = ini.ReadInt(kDiverse, QStringLiteral("NotePadTop"), dd.NotePadTop);
    d.NotePadHeight = ini.ReadInt(kDiverse, QStringLiteral("NotePadHeight"), dd.NotePadHeight);
    d.NotePadWidth = ini.ReadInt(kDiverse, QStringLiteral("NotePadWidth"), dd.NotePadWidth);
    d.DevicesLeft = ini.ReadInt(kDiverse, QStringLiteral("DevicesLeft"), dd.DevicesLeft);
    d.DevicesTop = ini.ReadInt(kDiverse, QStringLiteral("DevicesTop"), dd.DevicesTop);
    d.DevicesHeight = ini.ReadInt(kDiverse, QStringLiteral("DevicesHeight"), dd.DevicesHeight);
    d.DevicesWidth = ini.ReadInt(kDiverse, QStringLiteral("DevicesWidth"), dd.DevicesWidth);
    d.MsgBeep = ini.ReadBool(kDiverse, QStringLiteral("MsgBeep"), dd.MsgBeep);
    d.SysHints = ini.ReadBool(kDiverse, QStringLiteral("SysHints"), dd.SysHints);
    // The read is upper-cased, so 'c' becomes 'C'; any character other than C or M is stored as
    // 'x', the same three values ShowFuncsChar produces.
    d.ShowFuncs = ini.ReadChar(kDiverse, QStringLiteral("ShowFuncs"), dd.ShowFuncs).toUpper();
    if (d.ShowFuncs != QLatin1Char('C') && d.ShowFuncs != QLatin1Char('M'))
        d.ShowFuncs = QLatin1Char('x');
    d.ShowHints = ini.ReadBool(kDiverse, QStringLiteral("ShowHints"), dd.ShowHints);
    d.PopupDelay = ini.ReadInt(kDiverse, QStringLiteral("PopupDelay"), dd.PopupDelay);
    d.ShowCompile = ini.ReadBool(kDiverse, QStringLiteral("ShowCompile"), dd.ShowCompile);
    d.ShowAssemble = ini.ReadBool(kDiverse, QStringLiteral("ShowAssemble"), dd.ShowAssemble);
    d.ErrorPopup = ini.ReadBool(kDiverse, QStringLiteral("ErrorPopup"), dd.ErrorPopup);
    // SysPage, ErrorBox, PopupDelay and the window places are taken as stored, with no range
    // applied.
    d.SysPage = ini.ReadInt(kDiverse, QStringLiteral("SysPage"), dd.SysPage);
    d.ErrorBox = ini.ReadInt(kDiverse, QStringLiteral("ErrorBox"), dd.ErrorBox);
    // Both keys are read, but WriteDiverseTail writes back only UpdatePath.
    d.UpdatePath = ini.ReadStr(kDiverse, QStringLiteral("UpdatePath"), dd.UpdatePath);
    d.AutoUpdate = ini.ReadBool(kDiverse, QStringLiteral("AutoUpdate"), dd.AutoUpdate);

    EditorOptions& e = o.Editor;
    const EditorOptions de;
    // Tab size, right edge and save interval go through the dialog's clamps, so out-of-range
    // stored values are replaced in memory and are written corrected at the next write.
    e.TabSize = IdeOptionRanges::TabSize(ini.ReadInt(kEditor, QStringLiteral("TabSize"), de.TabSize));
    e.RightEdge = IdeOptionRanges::RightEdge(ini.ReadInt(kEditor, QStringLiteral("RightEdge"), de.RightEdge));
    e.RightEdgeColor = readColor(ini, QStringLiteral("RightEdgeColor"), de.RightEdgeColor);
    e.SaveBefore = ini.ReadBool(kEditor, QStringLiteral("SaveBefore"), de.SaveBefore);
    e.AutoSave = ini.ReadBool(kEditor, QStringLiteral("AutoSave"), de.AutoSave);
    e.SaveMinutes = IdeOptionRanges::SaveMinutes(ini.ReadInt(kEditor, QStringLiteral("SaveMinutes"), de.SaveMinutes));
    e.BackUp = ini.ReadBool(kEditor, QStringLiteral("BackUp"), de.BackUp);
    e.AutoVersion = ini.ReadBool(kEditor, QStringLiteral("AutoVersion"), de.AutoVersion);
    e.SaveConfirm = ini.ReadBool(kEditor, QStringLiteral("SaveConfirm"), de.SaveConfirm);
    // The stored extension is kept as read, whatever the backup boxes say.
    e.BackUpExt = ini.ReadStr(kEditor, QStringLiteral("BackUpExt"), de.BackUpExt);
    e.AutoIndent = ini.ReadBool(kEditor, QStringLiteral("AutoIndent"), de.AutoIndent);
    e.SmartTabs = ini.ReadBool(kEditor, QStringLiteral("SmartTabs"), de.SmartTabs);
    e.AlwaysProtect = ini.ReadBool(kEditor, QStringLiteral("AlwaysProtect"), de.AlwaysProtect);
    // Fontsize passes its own default as `current`, so a stored size outside 8..16 falls back to
    // 10.
    e.Fontsize = IdeOptionRanges::FontSize(ini.ReadInt(kEditor, QStringLiteral("Fontsize"), de.Fontsize), de.Fontsize);
    e.FontName = ini.ReadStr(kEditor, QStringLiteral("FontName"), de.FontName);
    e.ErrLineColor = readColor(ini, QStringLiteral("ErrLineColor"), de.ErrLineColor);
    e.TextColor = readColor(ini, QStringLiteral("TextColor"), de.TextColor);
    e.TextBack = readColor(ini, QStringLiteral("TextBack"), de.TextBack);
    e.HighLightCol = readColor(ini, QStringLiteral("HighLightCol"), de.HighLightCol);
    e.HighLightBack = readColor(ini, QStringLiteral("HighLightBack"), de.HighLightBack);
    e.ErrorColor = readColor(ini, QStringLiteral("ErrorColor"), de.ErrorColor);
    e.CmtColor = readColor(ini, QStringLiteral("CmtColor"), de.CmtColor);
    e.CmtItalic = ini.ReadBool(kEditor, QStringLiteral("CmtItalic"), de.CmtItalic);
    e.StringColor = readColor(ini, QStringLiteral("StringColor"), de.StringColor);
    e.NumberColor = readColor(ini, QStringLiteral("NumberColor"), de.NumberColor);
    e.ReadOnlyColor = readColor(ini, QStringLiteral("ReadOnlyColor"), de.ReadOnlyColor);
    e.WrProtColor = readColor(ini, QStringLiteral("WrProtColor"), de.WrProtColor);
    // IdentLen and TabPosition are taken as stored, with no range check.
    e.IdentLen = ini.ReadInt(kEditor, QStringLiteral("IdentLen"), de.IdentLen);
    e.CaseFormat = ini.ReadBool(kEditor, QStringLiteral("CaseFormat"), de.CaseFormat);
    e.AutoProtect = ini.ReadBool(kEditor, QStringLiteral("AutoProtect"), de.AutoProtect);
    e.AutoComplete = ini.ReadBool(kEditor, QStringLiteral("AutoComplete"), de.AutoComplete);
    e.TabPosition = ini.ReadInt(kEditor, QStringLiteral("TabPosition"), de.TabPosition);
    e.DarkScheme = ini.ReadBool(kEditor, QStringLiteral("DarkScheme"), de.DarkScheme);
    e.LineNumbers = ini.ReadBool(kEditor, QStringLiteral("LineNumbers"), de.LineNumbers);
    // Only "LF" (after trimming, in any case) selects LF. A missing key reads as empty and so
    // gives CRLF, as does any other text.
    e.NewFilesLf = ini.ReadStr(kEditor, QStringLiteral("NewFileLineEnds"), QString()).trimmed().toUpper() == QLatin1String("LF");
    return o;
}

// Writes only the ten placement and beep/hint keys of Diverse; the remaining Diverse keys follow
// from WriteShowFuncs and WriteDiverseTail, keeping the file's table order.
void WriteDiverseHead(TIniEditor& ini, const DiverseOptions& d)
{
    ini.WriteInt(kDiverse, QStringLiteral("NotePadLeft"), d.NotePadLeft);
    ini.WriteInt(kDiverse, QStringLiteral("NotePadTop"), d.NotePadTop);
    ini.WriteInt(kDiverse, QStringLiteral("NotePadHeight"), d.NotePadHeight);
    ini.WriteInt(kDiverse, QStringLiteral("NotePadWidth"), d.NotePadWidth);
    ini.WriteInt(kDiverse, QStringLiteral("DevicesLeft"), d.DevicesLeft);
    ini.WriteInt(kDiverse, QStringLiteral("DevicesTop"), d.DevicesTop);
    ini.WriteInt(kDiverse, QStringLiteral("DevicesHeight"), d.DevicesHeight);
    ini.WriteInt(kDiverse, QStringLiteral("DevicesWidth"), d.DevicesWidth);
    ini.WriteBool(kDiverse, QStringLiteral("MsgBeep"), d.MsgBeep);
    ini.WriteBool(kDiverse, QStringLiteral("SysHints"), d.SysHints);
}

// Writes every Editor field in the order ReadIdeOptions reads it, with the three newer keys last.
void WriteEditorOptions(TIniEditor& ini, const EditorOptions& e)
{
    ini.WriteInt(kEditor, QStringLiteral("TabSize"), e.TabSize);
    ini.WriteInt(kEditor, QStringLiteral("RightEdge"), e.RightEdge);
    writeColor(ini, QStringLiteral("RightEdgeColor"), e.RightEdgeColor);
    ini.WriteBool(kEditor, QStringLiteral("SaveBefore"), e.SaveBefore);
    ini.WriteBool(kEditor, QStringLiteral("AutoSave"), e.AutoSave);
    ini.WriteInt(kEditor, QStringLiteral("SaveMinutes"), e.SaveMinutes);
    ini.WriteBool(kEditor, QStringLiteral("BackUp"), e.BackUp);
    ini.WriteBool(kEditor, QStringLiteral("AutoVersion"), e.AutoVersion);
    ini.WriteBool(kEditor, QStringLiteral("SaveConfirm"), e.SaveConfirm);
    ini.WriteStr(kEditor, QStringLiteral("BackUpExt"), e.BackUpExt);
    ini.WriteBool(kEditor, QStringLiteral("AutoIndent"), e.AutoIndent);
    ini.WriteBool(kEditor, QStringLiteral("SmartTabs"), e.SmartTabs);
    ini.WriteBool(kEditor, QStringLiteral("AlwaysProtect"), e.AlwaysProtect);
    ini.WriteInt(kEditor, QStringLiteral("Fontsize"), e.Fontsize);
    ini.WriteStr(kEditor, QStringLiteral("FontName"), e.FontName);
    writeColor(ini, QStringLiteral("ErrLineColor"), e.ErrLineColor);
    writeColor(ini, QStringLiteral("TextColor"), e.TextColor);
    writeColor(ini, QStringLiteral("TextBack"), e.TextBack);
    writeColor(ini, QStringLiteral("HighLightCol"), e.HighLightCol);
    writeColor(ini, QStringLiteral("HighLightBack"), e.HighLightBack);
    writeColor(ini, QStringLiteral("ErrorColor"), e.ErrorColor);
    writeColor(ini, QStringLiteral("CmtColor"), e.CmtColor);
    ini.WriteBool(kEditor, QStringLiteral("CmtItalic"), e.CmtItalic);
    writeColor(ini, QStringLiteral("StringColor"), e.StringColor);
    writeColor(ini, QStringLiteral("NumberColor"), e.NumberColor);
    writeColor(ini, QStringLiteral("ReadOnlyColor"), e.ReadOnlyColor);
    writeColor(ini, QStringLiteral("WrProtColor"), e.WrProtColor);
    ini.WriteInt(kEditor, QStringLiteral("IdentLen"), e.IdentLen);
    ini.WriteBool(kEditor, QStringLiteral("CaseFormat"), e.CaseFormat);
    ini.WriteBool(kEditor, QStringLiteral("AutoProtect"), e.AutoProtect);
    ini.WriteBool(kEditor, QStringLiteral("AutoComplete"), e.AutoComplete);
    ini.WriteInt(kEditor, QStringLiteral("TabPosition"), e.TabPosition);
    ini.WriteBool(kEditor, QStringLiteral("DarkScheme"), e.DarkScheme);
    ini.WriteBool(kEditor, QStringLiteral("LineNumbers"), e.LineNumbers);
    // The line-end setting is written as text rather than as a boolean, so it reads back through
    // the "LF" comparison in ReadIdeOptions.
    ini.WriteStr(kEditor, QStringLiteral("NewFileLineEnds"), e.NewFilesLf ? QStringLiteral("LF") : QStringLiteral("CRLF"));
}

// Writes the character as held, so a caller setting it should use ShowFuncsChar to stay within C,
// M and x.
void WriteShowFuncs(TIniEditor& ini, const DiverseOptions& d)
{
    ini.WriteChar(kDiverse, QStringLiteral("ShowFuncs"), d.ShowFuncs);
}

// Stops at UpdatePath, so AutoUpdate is read but never written by these functions.
void WriteDiverseTail(TIniEditor& ini, const DiverseOptions& d)
{
    ini.WriteBool(kDiverse, QStringLiteral("ShowHints"), d.ShowHints);
    ini.WriteInt(kDiverse, QStringLiteral("PopupDelay"), d.PopupDelay);
    ini.WriteBool(kDiverse, QStringLiteral("ShowCompile"), d.ShowCompile);
    ini.WriteBool(kDiverse, QStringLiteral("ShowAssemble"), d.ShowAssemble);
    ini.WriteBool(kDiverse, QStringLiteral("ErrorPopup"), d.ErrorPopup);
    ini.WriteInt(kDiverse, QStringLiteral("SysPage"), d.SysPage);
    ini.WriteInt(kDiverse, QStringLiteral("ErrorBox"), d.ErrorBox);
    ini.WriteStr(kDiverse, QStringLiteral("UpdatePath"), d.UpdatePath);
}

// The same sequence a caller would use when interleaving other keys between the parts.
void WriteIdeOptions(TIniEditor& ini, const IdeOptions& o)
{
    WriteDiverseHead(ini, o.Diverse);
    WriteEditorOptions(ini, o.Editor);
    WriteShowFuncs(ini, o.Diverse);
    WriteDiverseTail(ini, o.Diverse);
}

// programDir is concatenated directly, so it must already end with a separator.
QString ResolveSettingsFile(const QString& programDir)
{
    const TIniEditor redirect(programDir + QStringLiteral("QUARNR.ini"), TFileLocation::PathInFileName);
    // An empty or whitespace-only name falls through to the default file.
    const QString named = redirect.ReadStr(QStringLiteral("IniFile"), QStringLiteral("MainIni"), QString()).trimmed();
    if (!named.isEmpty()) {
        // The named path has its separators normalised and is passed to kit::findExistingPath;
        // unless the result is an existing file, QUARN.ini in the program folder is used instead.
        const QString found = kit::findExistingPath(kit::normalizeSeparators(named));
        if (QFileInfo(found).isFile())
            return found;
    }
    return programDir + QStringLiteral("QUARN.ini");
}
