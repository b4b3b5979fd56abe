/*
 * Builds the text lines of the project information window's two lists from the files beside the
 * project. projectFunctions prefers the ".opt" report and reformats its comma-separated lines
 * through functionsFromOptimiser. When there is no report, it reads the ".u" file as byte lines
 * and passes them to functionsFromSymbolFile. projectMemory reads ".sym" and splits its lines into
 * an EEPROM group and a RAM group, each sorted by address key. Every file goes through
 * readListFile, and decoded text goes through textLines, which accepts CRLF, CR or LF line ends.
 */
#include "info/InfoLists.h"

#include "kit/Paths.h"
#include "kit/TextCodec.h"
#include "projects/ProjectPaths.h"
#include "symbols/SymbolTokens.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace info {
namespace {

// 64 << 20 is 67,108,864 bytes; the size is checked after opening and before readAll, so an
// oversized file gives a failure instead of being loaded.
constexpr qint64 kMaxListFile = 64 << 20; // far beyond any real report; a damaged size stops here

constexpr int kOptNameWidth = 32;   // the size before starts at column 33
constexpr int kOptBeforeWidth = 9;  // " -> " starts at column 42
constexpr int kFuncNameWidth = 33;
constexpr int kSymKindColumn = 31;  // 0-based: column 32
constexpr int kSymAddressColumn = 47; // 0-based: column 48
constexpr int kSymKeyWidth = 5;

// Trims first so padded fields such as " 120 " parse; on failure the caller gets false and must
// pick its own fallback.
bool toNumber(const QString& text, qint64* out)
{
    bool ok = false;
    *out = text.trimmed().toLongLong(&ok);
    return ok;
}

// Address key of a symbol table line: the hex digits from column 48 without leading blanks and
// zeros, left-padded with "0" to five characters.
QString addressKey(const QString& line)
{
    // Example: "  00A3F" at column 48 skips to "A3F" and pads to "00A3F"; a short line or an
    // all-zero address gives "00000". Padding to five characters makes string order follow numeric
    // order for up to five uppercase hex digits.
    qsizetype p = kSymAddressColumn;
    while (p < line.size() && (line[p] == ' ' || line[p] == '0'))
        ++p;
    qsizetype e = p;
    while (e < line.size() && line[e] != ' ')
        ++e;
    return line.mid(p, e - p).rightJustified(kSymKeyWidth, '0');
}

bool isEepromLine(const QString& line)
{
    // The first non-blank character from column 32 decides; a line that is blank there or too
    // short counts as RAM.
    for (qsizetype p = kSymKindColumn; p < line.size(); ++p) {
        if (line[p] != ' ')
            return line[p] == 'E';
    }
    return false;
}

QStringList byAddress(QList<std::pair<QString, QString>> keyed)
{
    // A stable sort keeps lines with equal keys in file order; the list is taken by value, so the
    // caller's list is not reordered.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& k : keyed)
        out << k.second;
    return out;
}

ValueResult<QByteArray> readListFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ValueResult<QByteArray>::failure(QStringLiteral("Cannot open file \"%1\".\r%2").arg(path, f.errorString()));
    // A file above kMaxListFile is refused without reading its contents.
    if (f.size() > kMaxListFile)
        return ValueResult<QByteArray>::failure(QStringLiteral("File \"%1\" is too large.").arg(path));
    return ValueResult<QByteArray>::success(f.readAll());
}

QStringList textLines(const QByteArray& bytes)
{
    QString text = kit::decodeText(bytes).text;
    // CRLF is replaced before lone CR so one line end never becomes two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    // Drops the one empty entry left by a final line end; empty input gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QStringList functionsFromOptimiser(const QStringList& optLines)
{
    QStringList out{QStringLiteral(">>>>>>> Project Procedures and Functions optimised [bytes] <<<<<<<<")};
    qint64 removed = 0;
    for (const QString& line : optLines) {
        if (line.trimmed().isEmpty())
            continue;
        // Missing fields read as empty strings through value().
        const QStringList f = line.split(',');
        const QString name = f.value(0).trimmed();
        const QString beforeText = f.value(1).trimmed();
        const QString afterText = f.value(2).trimmed();
        qint64 before = 0, after = 0;
        if (!toNumber(beforeText, &before))
            before = 0;
        // A removed function counts its whole before-size as removed. Example: "foo,120,80" adds
        // 40 and "bar,30,REMOVED" adds 30, for a total of 70.
        if (afterText.compare(QLatin1String("REMOVED"), Qt::CaseInsensitive) == 0)
            after = 0;
        else if (!toNumber(afterText, &after))
            after = before; // unknown: counted as not changed
        removed += before - after;
        // leftJustified pads but does not cut, so a name longer than 32 characters pushes the
        // later columns right.
        out << name.leftJustified(kOptNameWidth) + beforeText.leftJustified(kOptBeforeWidth) + QStringLiteral(" -> ")
                + afterText;
    }
    out << QStringLiteral(">>>>>>> Optimiser removed total <<<<<<<<");
    out << QStringLiteral("        %1 bytes").arg(removed);
    return out;
}

QStringList functionsFromSymbolFile(const QList<QByteArray>& lines)
{
    qsizetype i = 0;
    // Without ".CODESTART", i reaches the end and only the heading is returned.
    while (i < lines.size() && !lines.at(i).startsWith(".CODESTART"))
        ++i;
    QStringList rows;
    for (; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (!line.startsWith("FUNC"))
            continue;
        const qint64 start = quint32(codeFieldValue(line, 4));
        // start - 2 makes the size below come out as 0.
        qint64 end = start - 2; // no "ENDFUNC" after it: nothing measured
        // Takes the first "ENDFUNC" after this line, even if another "FUNC" comes before it.
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            if (lines.at(j).startsWith("ENDFUNC")) {
                end = quint32(codeFieldValue(lines.at(j), 3));
                break;
            }
        }
        // Size is end - start + 2; for example, start 0x100 and end 0x10A give 12.
        rows << QString::fromLatin1(codeField(line, 2)).leftJustified(kFuncNameWidth) + QStringLiteral("addr: ")
                + QString::number(start, 16).toUpper().rightJustified(6, '0') + QStringLiteral("    size: ")
                + QString::number(end - start + 2);
    }
    // Sorting before the heading is prepended keeps the heading first; rows begin with the name,
    // so they are ordered by name.
    rows.sort(Qt::CaseInsensitive);
    rows.prepend(QStringLiteral(">>>>>>> Project Procedures and Functions [bytes] <<<<<<<<"));
    return rows;
}

QStringList memoryFromSymbolTable(const QStringList& symLines)
{
    QList<std::pair<QString, QString>> eeprom, ram;
    for (const QString& line : symLines) {
        if (line.trimmed().isEmpty())
            continue;
        (isEepromLine(line) ? eeprom : ram).append(std::make_pair(addressKey(line), line));
    }
    QStringList out{QStringLiteral(">>>>>>> EEprom vars and const <<<<<<<<")};
    out += byAddress(eeprom);
    out << QString() << QStringLiteral(">>>>>>> Variables in RAM <<<<<<<<");
    out += byAddress(ram);
    return out;
}

ValueResult<QStringList> projectFunctions(const QString& mainFile)
{
    QString opt;
    if (kit::existsIgnoringCase(projects::withExtension(mainFile, QStringLiteral(".opt")), &opt)) {
        const auto bytes = readListFile(opt);
        if (!bytes)
            return ValueResult<QStringList>::failure(bytes.message);
        return ValueResult<QStringList>::success(functionsFromOptimiser(textLines(*bytes)));
    }
    // The path is not checked here; a missing file fails in readListFile with a message naming it.
    const QString u = kit::findExistingPath(projects::withExtension(mainFile, QStringLiteral(".u")));
    const auto bytes = readListFile(u);
    if (!bytes)
        return ValueResult<QStringList>::failure(bytes.message);
    // These lines stay as bytes without decoding, so the CR of CRLF ends is chopped by hand.
    QList<QByteArray> lines = bytes->split('\n');
    for (QByteArray& l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return ValueResult<QStringList>::success(functionsFromSymbolFile(lines));
}

ValueResult<QStringList> projectMemory(const QString& projectFile)
{
    const QString sym = kit::findExistingPath(projects::withExtension(projectFile, QStringLiteral(".sym")));
    const auto bytes = readListFile(sym);
    if (!bytes)
        return ValueResult<QStringList>::failure(bytes.message);
    return ValueResult<QStringList>::success(memoryFromSymbolTable(textLines(*bytes)));
}

} // namespace info
