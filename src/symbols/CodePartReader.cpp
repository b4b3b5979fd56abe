// The code part of the symbol file: the ROM addresses of constants ("SYM"), the memory sections
// and ROM figures, then the line tables and the code addresses of the routines.
#include "symbols/SymbolReaderContext.h"
#include "symbols/SymbolTokens.h"

#include <QHash>
#include <cstring>

namespace {

bool startsWithUpper(QByteArrayView line, QByteArrayView keyword)
{
    if (line.size() < keyword.size())
        return false;
    for (qsizetype k = 0; k < keyword.size(); ++k) {
        if (asciiUpper(line[k]) != keyword[k])
            return false;
    }
    return true;
}

// "ROM, $" in any case, without copying the line: every "$" is looked at, few lines have one.
bool containsRomDollar(QByteArrayView line)
{
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    for (const char* p = begin; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '$', size_t(end - p)));
        if (!p)
            return false;
        const qsizetype at = p - begin;
        if (at >= 5 && begin[at - 1] == ' ' && begin[at - 2] == ',' &&
            startsWithUpper(line.sliced(at - 5), "ROM"))
            return true;
    }
    return false;
}

// A "SYM" record: unit and constant (upper case, joined by a blank, which neither can hold) and
// the constant's ROM address.
struct SymRecord {
    QByteArray key;
    quint32 value = 0;
};

void appendUpper(QByteArray& to, QByteArrayView from)
{
    for (char c : from)
        to.append(asciiUpper(c));
}

// The line each "SYM" record rewrites: the first definition line of the record's unit that
// contains "ROM, $" and " name, ". The lines are found through their "$" in one search over the
// text, and only the lines before one of them are looked at for the unit they belong to, so that
// a long definition part with many records stays linear.
class RomTargets {
public:
    RomTargets(const SymbolReaderContext& ctx, const std::vector<SymRecord>& records)
    {
        for (const SymRecord& r : records)
            m_lines.insert(r.key, -1);
        const int last = qMin(ctx.boundary, ctx.lineCount() - 1);
        if (last < 0)
            return;
        const QByteArrayView text = ctx.originalText();
        const char* const begin = text.data();
        const char* const end = begin + qMin<qsizetype>(text.size(), ctx.lineEnd(last));
        QByteArray unit = "SYSTEM";
        int unitsKnownTo = 0; // lines before this one have been looked at for their unit
        int i = 0;
        for (const char* p = begin; p < end; ++p) {
            p = static_cast<const char*>(std::memchr(p, '$', size_t(end - p)));
            if (!p)
                break;
            i = ctx.lineAt(p - begin, i);
            const QByteArrayView line = ctx.line(i);
            p = begin + ctx.lineEnd(i); // the rest of this line is not searched again
            if (!containsRomDollar(line))
                continue;
            for (; unitsKnownTo <= i; ++unitsKnownTo) {
                const QByteArrayView l = ctx.line(unitsKnownTo);
                if (startsWithUpper(l, "UNIT"))
                    unit = LineCursor(l, 4).word().toByteArray().toUpper();
                else if (startsWithUpper(l, "IMPLEMENT"))
                    unit = LineCursor(l, 9).word().toByteArray().toUpper();
            }
            takeCandidates(unit, line, i);
        }
    }

    int lineOf(const QByteArray& key) const { return m_lines.value(key, -1); }

private:
    // Every blank followed by a name and ", " marks a candidate.
    void takeCandidates(const QByteArray& unit, QByteArrayView line, int i)
    {
        static constexpr ByteSet kNameEnd(" ,.;=");
        for (qsizetype p = line.indexOf(' '); p >= 0; p = line.indexOf(' ', p + 1)) {
            qsizetype e = p + 1;
            while (e < line.size() && !kNameEnd.contains(line[e]))
                ++e;
            if (e + 1 < line.size() && line[e] == ',' && line[e + 1] == ' ') {
                m_key.resize(0); // keeps the buffer
                m_key.append(unit).append(' ');
                appendUpper(m_key, line.sliced(p + 1, e - p - 1));
                const auto it = m_lines.find(m_key);
                if (it != m_lines.end() && *it < 0)
                    *it = i;
            }
        }
    }

    QHash<QByteArray, int> m_lines; // record key -> line, -1 while not found
    QByteArray m_key;
};

void rewriteRomLine(SymbolReaderContext& ctx, int index, quint32 value)
{
    const QByteArrayView line = ctx.line(index);
    const qsizetype dollar = line.indexOf('$');
    if (dollar < 0)
        return;
    qsizetype end = dollar + 1;
    while (end < line.size() && line[end] != ';' && line[end] != '\r' && line[end] != '\n')
        ++end;
    QByteArray text = line.first(dollar + 1).toByteArray();
    text += QByteArray::number(value, 16).toUpper().rightJustified(6, '0');
    text += line.sliced(end);
    ctx.replaceLine(index, std::move(text));
}

struct SectionTable {
    SymbolReaderContext& ctx;
    int next = 1; // next free entry; entry 0 is the vector table
    bool any = false;

    bool addEntry(int index, qint64 start, qint64 size, const QString& name, bool counted, int lineIndex)
    {
        if (index > kMaxSections) {
            ctx.reportDamage(QStringLiteral("sections"), lineIndex,
                             QStringLiteral("more than %1 memory sections; the rest are not shown")
                                 .arg(kMaxSections));
            return false;
        }
        ctx.db.usedMemory[size_t(index)] = {start, start + size - 1, size, name};
        if (counted)
            ctx.db.codeSize += size;
        return true;
    }

    void section(QByteArrayView line, int lineIndex)
    {
        const qint64 start = codeFieldValue(line, 3);
        const qint64 size = codeFieldValue(line, 4);
        tUsedArr& used = ctx.db.usedMemory;
        if (line.contains("BOOT")) {
            ctx.bootStart = start;
            ctx.bootEnd = start + size;
        }
        if (!any) {
            any = true;
            addEntry(1, start, size, QStringLiteral("Code"), true, lineIndex);
            next = 2;
        } else if (line.contains("VECTTABB")) {
            if (addEntry(next, start, size, QStringLiteral("Boot Vectors"), false, lineIndex))
                ++next;
        } else if (line.contains("VECTTAB")) {
            addEntry(0, start, size, QStringLiteral("Vector Table"), false, lineIndex);
            used[1].start = start + size;
            used[1].size -= size;
        } else if (line.contains("BOOT")) {
            // The boot area is one entry of its own at the end.
        } else {
            QString name;
            if (start < ctx.db.romConstAddress)
                name = QStringLiteral("Code");
            else if (line.contains("ROMC"))
                name = QStringLiteral("ROMconst");
            else if (line.contains("CONST"))
                name = QString::fromLatin1(line.sliced(qMin<qsizetype>(9, line.size())).first(
                    qMin<qsizetype>(6, qMax<qsizetype>(0, line.size() - 9))));
            else
                name = QStringLiteral("Constants");
            if (addEntry(next, start, size, name, true, lineIndex))
                ++next;
        }
    }
};

} // namespace

void readCodeFirstPass(SymbolReaderContext& ctx)
{
    ctx.boundary = ctx.codeStartLine();
    int sectionStart = 0;
    std::vector<SymRecord> symRecords;
    if (ctx.boundary >= 0) {
        for (int i = ctx.boundary + 1; i < ctx.lineCount(); ++i) {
            const QByteArrayView line = ctx.line(i);
            if (startsWith(line, ".ROMSTART") || startsWith(line, ".ROMEND")) {
                sectionStart = i;
                break;
            }
            if (!startsWith(line, "SYM"))
                continue;
            LineCursor c(line, 3);
            SymRecord r;
            appendUpper(r.key, c.symWord());
            r.key.append(' ');
            appendUpper(r.key, c.symWord());
            r.value = quint32(c.value());
            symRecords.push_back(std::move(r));
        }
    }
    if (!symRecords.empty()) {
        // In the order of the records: of two for the same constant the later one stays.
        const RomTargets targets(ctx, symRecords);
        for (const SymRecord& r : symRecords) {
            const int target = targets.lineOf(r.key);
            if (target >= 0)
                rewriteRomLine(ctx, target, r.value);
        }
    }

    SectionTable sections{ctx};
    for (int i = sectionStart; i < ctx.lineCount(); ++i) {
        const QByteArrayView line = ctx.line(i);
        if (line.isEmpty() || line[0] != '.')
            continue;
        if (startsWith(line, ".SECTION")) {
            sections.section(line, i);
        } else if (startsWith(line, ".ROMSTART")) {
            ctx.romStart = LineCursor(line, 9).value();
        } else if (startsWith(line, ".ROMEND")) {
            ctx.db.romSize = LineCursor(line, 7).value() - ctx.romStart + 1;
        } else if (startsWith(line, ".ROMCONST")) {
            ctx.db.romConstAddress = LineCursor(line, 9).value();
        }
    }
    if (ctx.bootStart != ctx.bootEnd) {
        if (sections.addEntry(sections.next, ctx.bootStart, ctx.bootEnd - ctx.bootStart,
                              QStringLiteral("Boot"), true, ctx.lineCount() - 1)) {
            // The boot entry ends where the area ends.
            ctx.db.usedMemory[size_t(sections.next)].end = ctx.bootEnd;
        }
    }
}

namespace {

int unitNamed(const SymbolDatabase& db, const QString& name)
{
    for (int u = 0; u < db.unitCount(); ++u) {
        const QString& unitName = db.unit(u).unitName;
        if (!unitName.isEmpty() && unitName.compare(name, Qt::CaseInsensitive) == 0)
            return u;
    }
    return -1;
}

// "FUNC name address": the routine's word address, looked up in the current code unit first.
bool storeFunctionAddress(SymbolReaderContext& ctx, int codeUnit, QByteArrayView line)
{
    const QByteArrayView name = codeField(line, 2);
    const qint64 wordAddress = codeFieldValue(line, 4) / 2;
    SymbolDatabase& db = ctx.db;
    if (codeUnit >= 0) {
        if (tSymbDef* sym = db.unit(codeUnit).dictionary.find(name)) {
            sym->value = sym->codeAddress = wordAddress;
            tSymbDef* global = db.unit(0).dictionary.find(name);
            if (global && global->definingFile == sym->definingFile)
                global->value = global->codeAddress = wordAddress;
            return true;
        }
    }
    tSymbDef* global = db.unit(0).dictionary.find(name);
    if (!global)
        return false;
    global->value = global->codeAddress = wordAddress;
    return true;
}

// A plain decimal of up to 9 digits at `p`, ended by one of `stops` or the end of the line.
bool plainNumber(const char*& p, const char* end, const ByteSet& stops, qint32& out)
{
    const char* const start = p;
    qint32 v = 0;
    while (p < end && p - start < 9 && unsigned(*p - '0') <= 9)
        v = v * 10 + (*p++ - '0');
    if (p == start || (p < end && !stops.contains(*p)))
        return false;
    out = v;
    return true;
}

// Fields 2 and 4 of a "LINE" or "XLINE" record: the source line and the listing line.
std::pair<qint32, qint32> lineRecordFields(QByteArrayView line)
{
    static constexpr ByteSet kBlankStop(" ");
    static constexpr ByteSet kFieldStop(" ,;");
    // The usual form, plain decimals, in one walk over the line.
    const char* p = line.data();
    const char* const end = p + line.size();
    auto skipWord = [&] {
        while (p < end && *p != ' ')
            ++p;
        while (p < end && *p == ' ')
            ++p;
    };
    skipWord();
    qint32 source = 0, listing = 0;
    if (plainNumber(p, end, kBlankStop, source)) {
        while (p < end && *p == ' ')
            ++p;
        skipWord();
        if (plainNumber(p, end, kFieldStop, listing))
            return {source, listing};
    }
    // Anything else as any code field.
    const QByteArrayView sourceField = codeField(line, 2);
    qsizetype wordEnd = sourceField.data() - line.data();
    while (wordEnd < line.size() && line[wordEnd] != ' ')
        ++wordEnd;
    return {codeTokenValue(sourceField), codeFieldValue(line.sliced(wordEnd), 2)};
}

} // namespace

void readCodeLineRecords(SymbolReaderContext& ctx)
{
    SymbolDatabase& db = ctx.db;
    int codeUnit = unitNamed(db, db.unit(0).unitName);
    int currentFile = 0;
    for (int i = qMax(ctx.boundary, 0); i < ctx.lineCount(); ++i) {
        const QByteArrayView line = ctx.line(i);
        if (line.isEmpty())
            continue;
        if (startsWith(line, "LINE") || startsWith(line, "XLINE")) {
            if (currentFile > 0) {
                const auto [source, listing] = lineRecordFields(line);
                db.file(currentFile).addLine(source, listing);
            }
        } else if (line[0] != 'F' && line[0] != 'E' && line[0] != 'R' && line[0] != 'U') {
            // No other record starts otherwise.
        } else if (startsWith(line, "FRAME") || startsWith(line, "ENTRY") || startsWith(line, "RESET")) {
        } else if (startsWith(line, "FUNC")) {
            if (!storeFunctionAddress(ctx, codeUnit, line)) {
                ctx.reportRecompile();
                return;
            }
        } else if (startsWith(line, "ENDFUNC")) {
        } else if (startsWith(line, "UNIT")) {
            codeUnit = unitNamed(db, QString::fromLatin1(codeField(line, 2)));
        } else if (startsWith(line, "FILE")) {
            quint8 kind = 0;
            qint32 unitIndex = 0;
            currentFile = db.RegisterFile(QString::fromLatin1(codeField(line, 2)), kind, unitIndex);
        }
    }
}
