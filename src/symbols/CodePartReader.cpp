// The code part of the symbol file: the ROM addresses of constants ("SYM"), the memory sections
// and ROM figures, then the line tables and the code addresses of the routines.
#include "symbols/SymbolReaderContext.h"
#include "symbols/SymbolTokens.h"

#include <QHash>
#include <cstring>
#include <optional>

namespace {

QByteArray upperLine(QByteArrayView line)
{
    return line.toByteArray().toUpper();
}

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

// Index of the definition lines a "SYM" record may rewrite: (unit, name) -> first line of the
// unit that contains "ROM, $" and " name, ". Built once so that many records stay linear.
class RomLineIndex {
public:
    explicit RomLineIndex(const SymbolReaderContext& ctx)
    {
        QByteArray unit = "SYSTEM";
        const int last = qMin(ctx.boundary, ctx.lineCount() - 1);
        for (int i = 0; i <= last; ++i) {
            const QByteArrayView line = ctx.line(i);
            if (startsWithUpper(line, "UNIT"))
                unit = LineCursor(line, 4).word().toByteArray().toUpper();
            else if (startsWithUpper(line, "IMPLEMENT"))
                unit = LineCursor(line, 9).word().toByteArray().toUpper();
            if (!containsRomDollar(line))
                continue;
            const QByteArray up = upperLine(line);
            // Every blank followed by a name and ", " marks a candidate.
            for (qsizetype p = up.indexOf(' '); p >= 0; p = up.indexOf(' ', p + 1)) {
                qsizetype e = p + 1;
                while (e < up.size() && !QByteArrayView(" ,.;=").contains(up[e]))
                    ++e;
                if (e + 1 < up.size() && up[e] == ',' && up[e + 1] == ' ') {
                    const std::pair<QByteArray, QByteArray> key{unit, up.mid(p + 1, e - p - 1)};
                    if (!m_first.contains(key))
                        m_first.insert(key, i);
                }
            }
        }
    }

    int find(const QByteArray& unit, const QByteArray& name) const
    {
        return m_first.value({unit, name}, -1);
    }

private:
    QHash<std::pair<QByteArray, QByteArray>, int> m_first;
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
    ctx.boundary = -1;
    for (int i = 0; i < ctx.lineCount(); ++i) {
        if (startsWith(ctx.line(i), ".CODESTART")) {
            ctx.boundary = i;
            break;
        }
    }
    int sectionStart = 0;
    std::optional<RomLineIndex> romIndex;
    if (ctx.boundary >= 0) {
        for (int i = ctx.boundary + 1; i < ctx.lineCount(); ++i) {
            const QByteArrayView line = ctx.line(i);
            if (startsWith(line, ".ROMSTART") || startsWith(line, ".ROMEND")) {
                sectionStart = i;
                break;
            }
            if (!startsWith(line, "SYM"))
                continue;
            if (!romIndex)
                romIndex.emplace(ctx);
            LineCursor c(line, 3);
            const QByteArray unit = c.symWord().toByteArray().toUpper();
            const QByteArray name = c.symWord().toByteArray().toUpper();
            const quint32 value = quint32(c.value());
            const int target = romIndex->find(unit, name);
            if (target >= 0)
                rewriteRomLine(ctx, target, value);
        }
    }

    SectionTable sections{ctx};
    for (int i = sectionStart; i < ctx.lineCount(); ++i) {
        const QByteArrayView line = ctx.line(i);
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
    for (int u = 0; u < kUnitEntries; ++u) {
        const QString& unitName = db.unit(u).unitName;
        if (!unitName.isEmpty() && unitName.compare(name, Qt::CaseInsensitive) == 0)
            return u;
    }
    return -1;
}

// "FUNC name address": the routine's word address, looked up in the current code unit first.
bool storeFunctionAddress(SymbolReaderContext& ctx, int codeUnit, QByteArrayView line)
{
    const QString name = QString::fromLatin1(codeField(line, 2));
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
                // Fields 2 and 4 (source line, listing line) in one walk over the line.
                const QByteArrayView source = codeField(line, 2);
                qsizetype wordEnd = source.data() - line.data();
                while (wordEnd < line.size() && line[wordEnd] != ' ')
                    ++wordEnd;
                db.file(currentFile).addLine(codeTokenValue(source), codeFieldValue(line.sliced(wordEnd), 2));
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
            if (currentFile == 0)
                ctx.reportDamage(QStringLiteral("files"), i,
                                 QStringLiteral("max %1 Files possible!").arg(kMaxFiles));
        }
    }
}
