/*
 * Turns a compiler's error file or unused-declaration report into at most ten listed entries.
 * CheckForErrors and CheckForUnused clear the marks, the state and the rows, then read the file
 * line by line through LineReader. Each line goes to handleLine, which parses it with the
 * delimiters, filters it by class and switches, and resolves its file. handleLine then records the
 * entry in ErrorListState while the host marks the editor and adds a panel row.
 * ErrorListState::current counts entries while a file is read; afterwards it is the shown entry,
 * and GetNextError moves it to entry 0.
 */
#include "build/ErrorList.h"

#include "kit/Paths.h"
#include "kit/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace build {
namespace {

// An empty delimiter never occurs (rather than matching everywhere).
qsizetype find(const QString& s, const QString& what, qsizetype from = 0)
{
    return what.isEmpty() ? -1 : s.indexOf(what, from);
}

qint32 numberOr1(const QString& field)
{
    bool ok = false;
    const qint32 n = field.trimmed().toInt(&ok);
    // A field that is not a number, such as "12a", falls back to 1.
    return ok ? n : 1;
}

QString firstDigitRun(const QString& line)
{
    // Returns the first run of ASCII digits; "foo.pas 12 bar" gives "12". QChar::isDigit alone
    // would also accept other scripts' digits, hence the extra < 128 test.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (!line[i].isDigit() || line[i].unicode() > 127)
            continue;
        qsizetype j = i;
        while (j < line.size() && line[j].unicode() < 128 && line[j].isDigit())
            ++j;
        return line.mid(i, j - i);
    }
    return {};
}

// Lines of a compiler output file; a damaged file with endless lines cannot make us allocate much.
class LineReader {
public:
    explicit LineReader(const QString& path) : m_file(path) { m_ok = m_file.open(QIODevice::ReadOnly); }
    bool next(QString* line)
    {
        if (!m_ok || m_file.atEnd())
            return false;
        // Reads up to about 64 KiB per call; a longer line comes back in several pieces, and each
        // piece is handled as its own line.
        QByteArray bytes = m_file.readLine(64 * 1024);
        // Both "\r\n" and a lone '\r' ending are removed before decoding.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        *line = kit::decodeText(bytes).text;
        return true;
    }

private:
    QFile m_file;
    bool m_ok = false;
};

bool tooShort(const QString& path)
{
    const QFileInfo fi(path);
    // A file under five bytes is treated the same as a missing one.
    return !fi.exists() || fi.size() < 5;
}

} // namespace

void ErrorListState::clear()
{
    list = tErrorList{};
    messages = {};
    classes = {};
    stale = {};
    // All three indexes go back to -1, meaning an empty list; listFilled and failingTool keep
    // their values.
    current = lastWarning = lastEntry = -1;
}

int ErrorListState::openEntries() const
{
    int n = 0;
    // Counts only up to lastEntry, so before a listing is finished (lastEntry -1) the result is 0.
    for (int i = 0; i <= lastEntry && i < MaxErrorEntries; ++i)
        n += list[size_t(i)].FileName.isEmpty() ? 0 : 1;
    return n;
}

std::optional<ParsedErrorLine> ParseErrorLine(const QString& line, const ErrorDelimiters& d)
{
    // A line qualifies when either number delimiter occurs anywhere in it.
    const qsizetype nl = find(line, d.NLeftDelim);
    const qsizetype nrAnywhere = find(line, d.NRightDelim);
    if (nl < 0 && nrAnywhere < 0)
        return std::nullopt;

    ParsedErrorLine p;
    QString lineField, columnField;
    const qsizetype nlEnd = nl < 0 ? -1 : nl + d.NLeftDelim.size();
    // The right number delimiter is searched for only after the left one; without a left
    // delimiter, the line number is the first digit run of the line.
    const qsizetype nr = nl < 0 ? -1 : find(line, d.NRightDelim, nlEnd);
    if (nr >= 0) {
        const QString field = line.mid(nlEnd, nr - nlEnd);
        const qsizetype comma = field.indexOf(u',');
        lineField = comma < 0 ? field : field.left(comma);
        if (comma >= 0)
            columnField = field.mid(comma + 1);
    } else {
        lineField = firstDigitRun(line);
    }
    p.line = lineField.isEmpty() ? 1 : numberOr1(lineField);
    p.column = columnField.isEmpty() ? 1 : numberOr1(columnField);

    const qsizetype tl = find(line, d.TLeftDelim);
    const qsizetype tr = find(line, d.TRightDelim);
    const qsizetype tlEnd = tl < 0 ? -1 : tl + d.TLeftDelim.size();
    // A right text delimiter that lies before the end of the left one is ignored and the whole
    // line becomes the message; with no right delimiter, the message runs to the end of the line.
    if (tl >= 0 && (tr < 0 || tr >= tlEnd))
        p.message = tr < 0 ? line.mid(tlEnd) : line.mid(tlEnd, tr - tlEnd);
    else
        p.message = line;
    p.cls = ClassifyMessage(p.message);
    // The file name is everything before the left number delimiter, trimmed; without that
    // delimiter it is empty.
    p.fileName = nl < 0 ? QString() : line.left(nl).trimmed();
    return p;
}

MessageClass ClassifyMessage(const QString& message)
{
    // The order of the tests matters: a hint that also contains "Warning:" is still a hint.
    // "Warning:" at position 0 does not count, because the test needs index 1 or more.
    if (message.startsWith(QLatin1String(" Information: ")))
        return MessageClass::Hint;
    if (message.indexOf(QLatin1String("Warning:")) >= 1)
        return MessageClass::Warning;
    return MessageClass::Error;
}

bool IsWarningMark(MessageClass cls)
{
    return cls != MessageClass::Error;
}

bool IsNewerThan(const QString& entryFile, const QString& errorFile)
{
    const QFileInfo entry(entryFile), errors(errorFile);
    // False when either file is missing, so an entry is never marked stale unless both files
    // exist.
    return entry.exists() && errors.exists() && entry.lastModified() > errors.lastModified();
}

QString EntryLocation(const TErrRec& entry)
{
    if (entry.FileName.isEmpty())
        return {};
    return QFileInfo(kit::normalizeSeparators(entry.FileName)).fileName() + u':' + QString::number(entry.Line);
}

bool IsListed(const ParsedErrorLine& p, const ReportSwitches& s)
{
    switch (p.cls) {
    case MessageClass::Error:
        return true;
    case MessageClass::Warning:
        return s.Warnings;
    case MessageClass::Hint:
        // A hint is dropped when it names an unused variable or declaration while UnusedVars is
        // off, or an unused routine while UnusedProcs is off; every other hint is listed.
        break;
    }
    const QString& m = p.message;
    auto has = [&](const char* text) { return m.contains(QLatin1String(text)); };
    if ((has(" static Var ") || has(" local Var ") || has(" Declaration ")) && !s.UnusedVars)
        return false;
    if ((has(" Function ") || has(" Procedure ") || has(" Procedure/Function ")) && !s.UnusedProcs)
        return false;
    return true;
}

bool IsPcuFile(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".PCU"), Qt::CaseInsensitive);
}

QString PcuRowText(const ParsedErrorLine& p)
{
    return QFileInfo(kit::normalizeSeparators(p.fileName)).fileName() + QLatin1String(" Line: ")
        + QString::number(p.line) + QLatin1String("   ") + p.message;
}

QString ErrorFileName(const QString& pattern, const PlaceholderValues& values)
{
    if (pattern.isEmpty())
        return {};
    QString name = ExtendFName(pattern, values);
    // A name counts as absolute when it starts with '/' or has a colon as its second character.
    // Otherwise projectDir is prepended as it is, so projectDir must end with a separator.
    if (!name.startsWith(u'/') && !(name.size() > 1 && name[1] == u':'))
        name = values.projectDir + name;
    return name;
}

QString UnusedReportName(const QString& errorFileName)
{
    // "C:\p\out.err" gives "C:\p\out.unuv". In "C:\p.d\out" the dot lies before the last
    // separator, so ".unuv" is appended to the whole name.
    const qsizetype slash = std::max(errorFileName.lastIndexOf(u'/'), errorFileName.lastIndexOf(u'\\'));
    const qsizetype dot = errorFileName.lastIndexOf(u'.');
    return (dot > slash ? errorFileName.left(dot) : errorFileName) + QLatin1String(".unuv");
}

QString ResolveEntryFile(const QString& fileName, const QString& baseDir)
{
    const QString name = kit::normalizeSeparators(fileName);
    if (name.isEmpty())
        return {};
    const QString candidate = kit::isAbsoluteStoredPath(name) ? name : baseDir + name;
    QString found;
    // The file is found under any letter case; a folder with that name does not count.
    if (kit::existsIgnoringCase(candidate, &found) && QFileInfo(found).isFile())
        return QFileInfo(found).absoluteFilePath();
    return {};
}

namespace {

bool handleLine(ErrorCheckContext& ctx, const QString& line, bool locate, const QString& sourceFile)
{
    ErrorListState& st = *ctx.state;
    ErrorListHost& host = *ctx.host;
    const std::optional<ParsedErrorLine> parsed = ParseErrorLine(line, ctx.delimiters);
    // A line that is not parsed or is filtered out is dropped without taking an entry number.
    if (!parsed || !IsListed(*parsed, ctx.switches))
        return false;
    const bool pcu = IsPcuFile(parsed->fileName);
    // For precompiled units only errors are listed, because no editor shows them.
    if (pcu && parsed->cls != MessageClass::Error)
        return false;
    if (st.current + 1 >= MaxErrorEntries)
        return false; // the editors have ten marks; readers stop before this

    QString fileName = parsed->fileName;
    if (!pcu) {
        // An unresolved file falls back to the current editor's file, so the entry is marked
        // there; with no editor, the line is dropped.
        if (const QString found = ResolveEntryFile(fileName, ctx.baseDir); !found.isEmpty()) {
            fileName = found;
            host.openFile(fileName);
        } else if (host.hasEditor()) {
            fileName = host.currentEditorFile();
        } else {
            return false;
        }
        // If opening the file left no editor, the entry is dropped before it takes a number.
        if (!host.hasEditor())
            return false;
    }

    // Numbers start at 0 because current starts at -1; the same number names the editor mark, the
    // row and the state slots.
    const int p = ++st.current;
    QString row = parsed->message;
    if (!pcu) {
        // Only warnings raise lastWarning, hints do not; CheckForErrors compares lastWarning with
        // lastEntry to tell whether the whole list is warnings.
        if (parsed->cls == MessageClass::Warning)
            ++st.lastWarning;
        host.markEntry(p, parsed->line, parsed->column, IsWarningMark(parsed->cls), locate);
    } else {
        row = PcuRowText(*parsed);
    }
    host.addRow(row);
    st.list[p] = TErrRec{fileName, parsed->line, parsed->column, p};
    st.messages[p] = parsed->message;
    st.classes[p] = parsed->cls;
    // Staleness compares the entry's file with the file being read: the error file or the unused
    // report.
    st.stale[p] = !pcu && IsNewerThan(fileName, sourceFile);
    host.showPanel();
    return true;
}

} // namespace

bool HandleError(ErrorCheckContext& ctx, int position, const QString& line, bool locate)
{
    Q_UNUSED(position);
    // The position is not used; the entries are checked for staleness against the error file's
    // time.
    return handleLine(ctx, line, locate, ctx.errorFileName);
}

bool CheckForErrors(ErrorCheckContext& ctx, const QString& displayName, bool locate)
{
    ErrorListState& st = *ctx.state;
    ErrorListHost& host = *ctx.host;
    host.clearMarks();
    st.clear();
    host.clearRows();
    // listFilled becomes true only after at least one entry was listed.
    st.listFilled = false;

    auto noErrors = [&] {
        host.hidePanel();
        // The no-errors notice is shown only for a named check while warnings are reported.
        if (!displayName.isEmpty() && ctx.switches.Warnings)
            host.information(displayName + QLatin1String("\nNo errors found"));
        return false;
    };
    // A stale error file was written by an earlier step, so it is reported as no errors instead of
    // being listed.
    if (ctx.errorFileName.isEmpty() || ctx.fileIsStale || !QFileInfo(ctx.errorFileName).isFile())
        return noErrors();
    // A tiny error file hides the panel without the no-errors notice.
    if (tooShort(ctx.errorFileName)) {
        host.hidePanel();
        return false;
    }
    host.reloadChangedFiles();

    LineReader reader(ctx.errorFileName);
    QString line;
    // At most ten lines are read here, whether or not they become entries.
    for (int n = 0; n < MaxErrorEntries && reader.next(&line); ++n)
        HandleError(ctx, n, line, locate);
    if (st.current < 0)
        return noErrors();

    if (locate && ctx.msgBeep)
        host.errorSound();
    bool stop = true;
    st.listFilled = true;
    // current holds the last entry's number; three entries leave it at 2, which gives entries 3
    // and lastEntry 2 before the list moves to entry 0.
    const int entries = st.current + 1;
    st.lastEntry = entries - 1;
    st.current = 0;
    GetNextError(ctx, 0);
    host.entriesListed();

    if (!displayName.isEmpty() && ctx.errorPopup) {
        // When every entry is a warning, the user chooses between continue and abort; a list with
        // any error is only reported and stop stays true.
        if (st.lastWarning == st.lastEntry) {
            stop = host.askAbort(QStringLiteral("%1\n%2 warnings found\n\ncontinue or abort").arg(displayName).arg(entries));
        } else {
            host.error(QStringLiteral("%1\n%2 errors found").arg(displayName).arg(entries));
        }
    }
    // stop is true whenever entries were listed, unless the user chose Ignore on a list of
    // warnings only.
    return stop;
}

bool CheckForUnused(ErrorCheckContext& ctx, bool locate)
{
    ErrorListState& st = *ctx.state;
    ErrorListHost& host = *ctx.host;
    host.clearMarks();
    st.clear();
    host.clearRows();

    const QString report = ctx.errorFileName.isEmpty() ? QString() : UnusedReportName(ctx.errorFileName);
    if (report.isEmpty() || tooShort(report)) {
        host.hidePanel();
        return false;
    }
    host.reloadChangedFiles();

    LineReader reader(report);
    QString line;
    int entries = 0;
    // Unlike the error file, only lines that became entries count toward the ten.
    while (entries < MaxErrorEntries && reader.next(&line)) {
        if (handleLine(ctx, line, locate, report))
            ++entries;
    }
    if (entries == 0) {
        host.hidePanel();
        return false;
    }
    // current is still the last entry's number here, so lastEntry takes it directly.
    st.lastEntry = st.current;
    st.current = 0;
    GetNextError(ctx, 0);
    host.entriesListed();
    return true;
}

void GetNextError(ErrorCheckContext& ctx, int position)
{
    // Positions outside the ten slots, entries whose mark was removed and entries whose file no
    // longer exists are ignored; current then keeps its old value.
    if (position < 0 || position >= MaxErrorEntries)
        return;
    const TErrRec& e = ctx.state->list[position];
    if (e.FileName.isEmpty() || !QFileInfo::exists(e.FileName))
        return;
    ctx.host->goToEntry(position, e.FileName);
    ctx.state->current = position;
}

int ErrorMarkCleared(ErrorListState& state, const QString& editorFile)
{
    // Scans all 17 slots and empties only the first entry of the file, matched case-insensitively;
    // later entries of the same file stay.
    for (int i = 0; i < int(state.list.size()); ++i) {
        if (!state.list[i].FileName.isEmpty()
            && state.list[i].FileName.compare(editorFile, Qt::CaseInsensitive) == 0) {
            state.list[i].FileName.clear();
            return i;
        }
    }
    return -1;
}

} // namespace build
