/*
 * Converts between the control file and the Controls page's sixteen rows, wait flags, file masks
 * and delimiters. LoadControl reads each tool entry with its default and turns program-relative
 * paths into absolute ones for display. SaveControl reverses this with MakeRelativeToProgramDir,
 * writes every key and gathers all write failures into one result. ControlRowCaptions, LoadControl
 * and SaveControl all use the ControlRow order: the tool rows first, then language, error file,
 * help file, template, wizard and DOS paths.
 */
#include "build/ControlPage.h"

#include "kit/TIniEditor.h"

namespace build {

QStringList ControlRowCaptions()
{
    // Tool captions come first in kToolDefs order, so row i is tool i; the six fixed captions
    // follow from RowLanguage on.
    QStringList captions;
    for (const ToolDef& def : kToolDefs)
        captions << QString::fromLatin1(def.adminCaption);
    captions << QStringLiteral("  Language") << QStringLiteral("  ErrorFile") << QStringLiteral("  HelpFile")
             << QStringLiteral("  Template") << QStringLiteral("  AppWiz") << QStringLiteral("DOS paths");
    return captions;
}

namespace {

// "{$i}" handling, then a value starting with ".." (or any non-empty value when `always`) is
// made absolute. An empty value stays empty: expanding it would store the program folder as a tool.
QString shownPath(const QString& programDir, const QString& raw, bool expandDotDot, bool always)
{
    // The marker is noted before it is stripped, because a marked value is expanded even when it
    // does not start with "..".
    const bool marked = raw.contains(QLatin1String("{$i}"), Qt::CaseInsensitive);
    QString v = StripProgramDirMarker(raw);
    if (v.isEmpty())
        return v;
    // For example, "..\bin\cc.exe" with expandDotDot is expanded against the program folder, while
    // "cc.exe" stays as written unless it was marked or `always` is set.
    if (marked || always || (expandDotDot && v.startsWith(QLatin1String(".."))))
        v = ExpandAgainst(programDir, v);
    return v;
}

} // namespace

ControlPageData LoadControl(const QString& programDir)
{
    ControlPageData d;
    const TIniEditor ini(ControlFileName(programDir), TFileLocation::PathInFileName);
    for (int i = 0; i < ToolCount; ++i) {
        // Absent keys show the defaults the main window would use, so saving keeps them.
        const QString raw = ini.ReadStr(kControlSection, kToolDefs[i].key, DefaultToolEntry(i));
        // Optimiser and ROM simulator entries are always expanded unless they start with '|',
        // which stays as written; the make tool alone never expands a leading "..".
        const bool always = i == ToolOptimiser || i == ToolRomSim;
        d.rows << shownPath(programDir, raw, i != ToolMake, always && !raw.startsWith(u'|'));
    }
    QString language = ini.ReadStr("Diverse", "Language", QString());
    // A language value in double quotes stays as written; any other non-empty value is expanded.
    if (!language.isEmpty() && !language.startsWith(u'"'))
        language = ExpandAgainst(programDir, language);
    d.rows << language;
    // The error file row is read without any path expansion.
    d.rows << ini.ReadStr(kControlSection, "ErrorFile", QString());
    d.rows << shownPath(programDir, ini.ReadStr(kControlSection, "HelpFile", QString()), true, false);
    d.rows << shownPath(programDir, ini.ReadStr(kControlSection, "Template", QString()), true, false);
    d.rows << shownPath(programDir, ini.ReadStr(kControlSection, "AppWiz", QString()), true, false);
    // A missing DOSpath shows as "false", which MakeRelativeToProgramDir leaves unchanged on save.
    d.rows << ini.ReadStr(kControlSection, "DOSpath", "false");

    d.fileMasks = ini.ReadStr("Diverse", "FileMasks", QString());
    d.simWait = ini.ReadBool("Waits", "SimulatorW", true);
    d.debugWait = ini.ReadBool("Waits", "DebugW", true);
    d.romSimWait = ini.ReadBool("Waits", "RomSimW", true);
    d.delimiters.TLeftDelim = ini.ReadStr("Delimiters", "TLeftDelim", QString());
    d.delimiters.TRightDelim = ini.ReadStr("Delimiters", "TRightDelim", QString());
    d.delimiters.NLeftDelim = ini.ReadStr("Delimiters", "NLeftDelim", QString());
    d.delimiters.NRightDelim = ini.ReadStr("Delimiters", "NRightDelim", QString());
    d.comments = ReadCommentDelimiters(ini);
    return d;
}

QString MakeRelativeToProgramDir(const QString& programDir, const QString& value)
{
    // For example, folder "C:/P/" and value "C:/P/bin/cc.exe" give "bin/cc.exe". A value equal to
    // the folder stays whole, so an empty entry is never stored. The prefix test is
    // case-sensitive.
    if (!programDir.isEmpty() && value.startsWith(programDir) && value.size() > programDir.size())
        return value.mid(programDir.size());
    return value;
}

Result SaveControl(const QString& programDir, const ControlPageData& data)
{
    // Rows are indexed by ControlRow; in a build without asserts, a missing row reads as an empty
    // string through QStringList::value.
    Q_ASSERT(data.rows.size() == ControlRowCount);
    TIniEditor ini(ControlFileName(programDir), TFileLocation::PathInFileName);
    bool ok = true;
    auto put = [&](const char* section, const char* key, const QString& value) {
        // The write is placed before && so it is never short-circuited: every key is written even
        // after a failure, and ok only records whether all writes succeeded.
        ok = ini.WriteStr(section, key, value) && ok;
    };
    auto rel = [&](int row) { return MakeRelativeToProgramDir(programDir, data.rows.value(row)); };

    for (int i = 0; i < ToolCount; ++i)
        put(kControlSection, kToolDefs[i].key, rel(i));
    put(kControlSection, "ErrorFile", rel(RowErrorFile));
    put(kControlSection, "HelpFile", rel(RowHelpFile));
    put(kControlSection, "Template", rel(RowTemplate));
    put(kControlSection, "AppWiz", rel(RowAppWiz));
    // DOSpath and Language also pass through rel, which leaves "false" and paths outside the
    // folder as they are.
    put(kControlSection, "DOSpath", rel(RowDosPaths));
    put("Diverse", "Language", rel(RowLanguage));
    put("Diverse", "FileMasks", data.fileMasks);
    ok = ini.WriteBool("Waits", "SimulatorW", data.simWait) && ok;
    ok = ini.WriteBool("Waits", "DebugW", data.debugWait) && ok;
    ok = ini.WriteBool("Waits", "RomSimW", data.romSimWait) && ok;
    put("Delimiters", "TLeftDelim", data.delimiters.TLeftDelim);
    put("Delimiters", "TRightDelim", data.delimiters.TRightDelim);
    put("Delimiters", "NLeftDelim", data.delimiters.NLeftDelim);
    put("Delimiters", "NRightDelim", data.delimiters.NRightDelim);
    put("Delimiters", "TComDel1R", data.comments.Del1R);
    put("Delimiters", "TComDel2R", data.comments.Del2R);
    put("Delimiters", "TComDel1L", data.comments.Del1L);
    put("Delimiters", "TComDel2L", data.comments.Del2L);
    // The message names the file's full path and the editor's last error, with carriage returns as
    // line breaks.
    if (!ok)
        return Result::failure(QStringLiteral("The control file\r%1\rcould not be written.\r%2")
                                   .arg(ini.FullPath(), ini.LastError()));
    return Result::success();
}

} // namespace build
