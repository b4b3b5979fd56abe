/*
 * Builds the compiler's routine list from the ".funcs" file beside the compiler, sorted, with the
 * project's interrupt lines appended. It also turns these "name=header" lines into completion
 * entries and into the texts of the function list window. LoadFunctionList produces the list that
 * SystemCompletionEntries and SystemFunctionListing consume, and both filter headers through
 * FamilyHeader for the chosen processor family. The functions share only the constant markers and
 * section name, and keep no state between calls.
 */
#include "symbols/FunctionList.h"

#include "kit/FileRead.h"
#include "kit/TExecExe.h"
#include "kit/TIniEditor.h"
#include "kit/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kAvrMarker = QStringLiteral("// AVR");
const QString kXMegaMarker = QStringLiteral("// XMega");
const QString kInterruptsSection = QStringLiteral("Interrupts");
// A damaged list cannot make us hold more than this many lines.
constexpr qsizetype kMaxListBytes = 16 * 1024 * 1024;

// The text before the first "="; the whole line when it has none.
QString nameOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

// The text after the first "="; a line without "=" has an empty header.
QString headerOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString dashes(int n) { return QStringLiteral("  ") + QString(n, QLatin1Char('-')); }

} // namespace

// For "/opt/tc/cc.v2.exe" this gives "/opt/tc/cc.funcs", because the name is cut at its first dot.
QString FunctionListFile(const QString& compilerCommand)
{
    const QString program = TExecExe::ProgramOfEntry(compilerCommand);
    if (program.isEmpty())
        return {};
    const QFileInfo fi(program);
    const QString name = fi.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    // The directory keeps its trailing separator exactly as spelled in the program path.
    const QString dir = program.left(program.size() - name.size());
    return dir + base + QStringLiteral(".funcs");
}

QStringList InterruptNames(const TIniEditor& projectIni)
{
    QStringList names;
    const int count = projectIni.ReadInt(kInterruptsSection, QStringLiteral("count"), 0);
    // A damaged count is bounded by the keys that are really there; missing names are skipped.
    const int present = int(projectIni.ReadSection(kInterruptsSection).size());
    // With count 5 and three keys present, only keys "1" to "3" are read, whatever their names.
    for (int n = 1; n <= std::min(count, present); ++n) {
        const QString name = projectIni.ReadStr(kInterruptsSection, QString::number(n), QString());
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString InterruptLine(const QString& name)
{
    // For "T0" the line is "Interrupt T0=Interrupt Interrupt T0;", so its header holds " Interrupt
    // ", which SystemFunctionListing looks for.
    return QStringLiteral("Interrupt ") + name + QStringLiteral("=Interrupt Interrupt ") + name + QLatin1Char(';');
}

std::optional<QStringList> LoadFunctionList(const QString& funcsFile, const QStringList& interrupts)
{
    if (funcsFile.isEmpty())
        return std::nullopt;
    QFile f(funcsFile);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only up to kMaxListBytes are read before decoding.
    const QString text = kit::decodeText(kit::readUpTo(f, kMaxListBytes)).text;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Lines ending in "\r\n" lose their "\r".
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line break that ends the file opens no line
    // The sort is stable, so lines equal apart from case keep their file order. Interrupts are
    // appended afterwards, so they stay at the end in project order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : interrupts)
        lines << InterruptLine(name);
    return lines;
}

std::optional<QString> FamilyHeader(const QString& header, bool xmega)
{
    const QString& other = xmega ? kAvrMarker : kXMegaMarker;
    const QString& own = xmega ? kXMegaMarker : kAvrMarker;
    if (header.contains(other))
        return std::nullopt;
    QString out = header;
    // Only the first occurrence of the family's own marker is removed.
    if (const qsizetype at = out.indexOf(own); at >= 0)
        out.remove(at, own.size());
    return out;
}

QString MakeCompletionText(const QString& header)
{
    QString text = header;
    // For "PROC Wait(ms);" the tab goes after the blanks at 5, and code 3 with "b" goes before
    // "(", giving "PROC \tWait\x03b(ms);". A header without a blank is returned unchanged.
    qsizetype i = text.indexOf(QLatin1Char(' '));
    if (i < 0)
        return text;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i < text.size() - 1)
        text.insert(i, QLatin1Char('\t'));
    qsizetype at = -1;
    // The last character is not searched, so a final ";" does not count. Without "(" or an earlier
    // ";", the codes go before the last character.
    for (qsizetype j = i; j < text.size() - 1 && at < 0; ++j)
        if (text[j] == QLatin1Char('(') || text[j] == QLatin1Char(';'))
            at = j;
    if (at < 0)
        at = std::max<qsizetype>(0, text.size() - 1);
    text.insert(at, QStringLiteral("\x03" "b"));
    return text;
}

QString CompletionMatchText(const QString& displayText)
{
    const qsizetype tab = displayText.indexOf(QLatin1Char('\t'));
    QString text = tab < 0 ? displayText : displayText.mid(tab + 1);
    // Each code 3 is removed together with the character after it, so "PROC \tWait\x03b(ms);"
    // gives "Wait(ms);". k stays put, because the text shifts left.
    for (qsizetype k = text.indexOf(QChar(3)); k >= 0; k = text.indexOf(QChar(3), k))
        text.remove(k, 2);
    return text;
}

std::vector<CompletionEntry> SystemCompletionEntries(const QStringList& functionList, bool xmega)
{
    std::vector<CompletionEntry> entries;
    entries.reserve(size_t(functionList.size()));
    for (const QString& line : functionList) {
        // Headers of the other family are dropped, and what gets inserted is the name part of the
        // line.
        if (const std::optional<QString> header = FamilyHeader(headerOf(line), xmega))
            entries.push_back({MakeCompletionText(*header), nameOf(line)});
    }
    return entries;
}

QStringList ReservedWordLines(const QStringList& languageFileLines)
{
    QStringList out;
    for (const QString& line : languageFileLines) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // A line without "|" is taken whole.
        out << QStringLiteral("  ") + (bar < 0 ? line : line.left(bar));
    }
    return out;
}

FunctionListing SystemFunctionListing(const QStringList& functionList, bool xmega)
{
    const QString family = xmega ? QStringLiteral("[XMega]") : QStringLiteral("[AVR]");
    FunctionListing out;
    out.caption = QStringLiteral("Torvex System/Library/Driver Functions ") + family;
    out.hint = QStringLiteral("List of all system functions. Leftclick to open Printer dialog.");
    out.lines << QStringLiteral("  List of all ") + out.caption << dashes(xmega ? 57 : 55);
    bool interruptHeading = false;
    for (const QString& line : functionList) {
        QString text = QStringLiteral("  ") + headerOf(line);
        // The interrupt heading is inserted once, before the first line that contains " Interrupt
        // ".
        if (text.contains(QLatin1String(" Interrupt "))) {
            if (!interruptHeading) {
                out.lines << QString() << QStringLiteral("  List of all possible Interrupts ") + family
                          << dashes(xmega ? 38 : 37);
                interruptHeading = true;
            }
            // Removes the first "Interrupt": "  Interrupt Interrupt T0;" becomes "  Interrupt
            // T0;".
            text.remove(1, 10);
        }
        if (const std::optional<QString> shown = FamilyHeader(text, xmega))
            out.lines << *shown;
    }
    return out;
}

FunctionListing ProjectFunctionListing(const QStringList& projectFunctions)
{
    FunctionListing out;
    out.caption = QStringLiteral("User Functions");
    out.hint = QStringLiteral("List of all project functions. Leftclick to open Printer dialog.");
    for (const QString& line : projectFunctions)
        out.lines << QStringLiteral("  ") + line;
    return out;
}

FunctionListing ReservedWordListing(const QStringList& reservedWords)
{
    FunctionListing out;
    out.caption = QStringLiteral("Torvex reserved words");
    out.hint = QStringLiteral("List of all reserved words. Leftclick to open Printer dialog.");
    out.lines << QStringLiteral("  List of all Torvex reserved words") << dashes(32) << reservedWords;
    return out;
}
