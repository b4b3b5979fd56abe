/*
 * Stores a project's symbols. A case-insensitive open-addressing NameDictionary maps names to
 * symbols, and SymbolDatabase holds the units, a 1-based file table, allocators for symbols and
 * their lists, and the project function list. The hash gives the same value for a name as UTF-16
 * text and as Latin-1 bytes, so lookups can use raw file bytes without converting them. Clearing
 * keeps the unit entries, the file entries' line tables and the dictionary slot arrays, so each
 * new reading refills memory it already has.
 */
#include "symbols/SymbolDatabase.h"
#include "symbols/SymbolTokens.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr quint64 kAsciiUnits = 0xFF80FF80FF80FF80ull; // a bit outside ASCII in any of four units
constexpr quint64 kCaseBits = 0x0020002000200020ull;

// A UTF-16 unit as the hash sees it: ASCII with bit 5 set, so that both cases of a letter agree
// (other ASCII characters may collide, which only costs a comparison); anything else case folded.
quint64 hashUnit(char16_t u)
{
    if (u >= 128) {
        const char32_t folded = QChar::toCaseFolded(char32_t(u));
        if (folded >= 128)
            return folded & 0xFFFF;
        u = char16_t(folded);
    }
    return u | 0x20;
}

quint64 mixWord(quint64 h, quint64 word)
{
    h = (h ^ word) * kMultiplier;
    return h ^ (h >> 29);
}

size_t finish(quint64 h, qsizetype length)
{
    h = (h ^ quint64(length)) * kMultiplier;
    return size_t(h ^ (h >> 32));
}

// Names are nearly always ASCII: compare those directly and leave the rest to Qt's folding.
bool sameName(const QString& a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        if (x[i] >= 128 || y[i] >= 128)
            return QStringView(a).compare(b, Qt::CaseInsensitive) == 0;
        if (asciiUpper(char(x[i])) != asciiUpper(char(y[i])))
            return false;
    }
    return true;
}

bool sameName(const QString& a, QByteArrayView latin1)
{
    const qsizetype n = a.size();
    if (n != latin1.size())
        return false;
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    // Bytes are read as unsigned, so Latin-1 characters above 127 take the Qt comparison path
    // instead of being read as negative.
    const uchar* y = reinterpret_cast<const uchar*>(latin1.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        if (x[i] >= 128 || y[i] >= 128)
            return QStringView(a).compare(QLatin1StringView(latin1), Qt::CaseInsensitive) == 0;
        if (asciiUpper(char(x[i])) != asciiUpper(char(y[i])))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Four units at a time, as four 16-bit lanes of one word: a name's UTF-16 text and its Latin-1
// bytes give the same words.
template <typename Unit>
size_t hashUnits(const Unit* p, qsizetype n)
{
    auto word = [p](qsizetype i, int count) {
        quint64 w = 0;
        for (int k = 0; k < count; ++k)
            w |= quint64(p[i + k]) << (16 * k);
        // Four ASCII units can skip per-unit folding because OR-ing in kCaseBits sets bit 5 in
        // every lane, just as hashUnit does. A shorter tail word always goes through hashUnit,
        // which gives the same value for ASCII.
        if (count == 4 && (w & kAsciiUnits) == 0)
            return w | kCaseBits;
        w = 0;
        for (int k = 0; k < count; ++k)
            w |= hashUnit(p[i + k]) << (16 * k);
        return w;
    };
    quint64 h = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        h = mixWord(h, word(i, 4));
    if (i < n)
        h = mixWord(h, word(i, int(n - i)));
    // The length is mixed in last, so names that differ only by trailing zero lanes of the final
    // word still hash apart.
    return finish(h, n);
}

} // namespace

size_t NameDictionary::hashOf(QStringView name)
{
    return hashUnits(name.utf16(), name.size());
}

size_t NameDictionary::hashOf(QByteArrayView latin1Name)
{
    return hashUnits(reinterpret_cast<const uchar*>(latin1Name.data()), latin1Name.size());
}

template <typename Name>
size_t NameDictionary::slotOf(Name name, size_t hash) const
{
    // The slot count is a power of two, so the mask wraps the probe. Each slot holds the hash's
    // upper 32 bits as a tag and the entry's index plus one in its lower 32 bits, with 0 meaning
    // empty. The probe ends at the first empty slot or at the slot of an equal name, which always
    // exists because add keeps the table at most half full.
    const size_t mask = m_slots.size() - 1;
    const quint64 tag = quint64(hash) >> 32;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint64 slot = m_slots[i];
        if (slot == 0)
            return i;
        if ((slot >> 32) == tag && sameName(m_entries[size_t(slot & 0xFFFFFFFFu) - 1].name, name))
            return i;
    }
}

void NameDictionary::grow()
{
    // Starts at 16 slots and doubles. Every entry is placed again by linear probing; the entries
    // themselves keep their order and index.
    const size_t size = m_slots.empty() ? 16 : m_slots.size() * 2;
    m_slots.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        const size_t hash = hashOf(QStringView(m_entries[e].name));
        size_t i = hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = (quint64(hash) >> 32 << 32) | quint64(e + 1);
    }
}

bool NameDictionary::add(const QString& name, tSymbDef* symbol)
{
    // Growing before the insert keeps at least half the slots empty: with 8 entries and 16 slots,
    // the 9th insert grows to 32 slots.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    const size_t hash = hashOf(QStringView(name));
    const size_t i = slotOf(QStringView(name), hash);
    // A name already present, in any case, is refused and keeps its first symbol.
    if (m_slots[i] != 0)
        return false;
    m_entries.push_back({name, symbol});
    m_slots[i] = (quint64(hash) >> 32 << 32) | quint64(m_entries.size());
    return true;
}

tSymbDef* NameDictionary::find(const QString& name) const
{
    // This check also guards a dictionary that never grew, whose empty slot array would make the
    // mask wrap to the largest size_t.
    if (m_entries.empty())
        return nullptr;
    const quint64 slot = m_slots[slotOf(QStringView(name), hashOf(QStringView(name)))];
    return slot ? m_entries[size_t(slot & 0xFFFFFFFFu) - 1].symbol : nullptr;
}

tSymbDef* NameDictionary::find(QByteArrayView latin1Name) const
{
    if (m_entries.empty())
        return nullptr;
    const quint64 slot = m_slots[slotOf(latin1Name, hashOf(latin1Name))];
    return slot ? m_entries[size_t(slot & 0xFFFFFFFFu) - 1].symbol : nullptr;
}

void NameDictionary::clear()
{
    if (m_entries.empty())
        return;
    m_entries.clear();
    // The slot array keeps its size, so the next filling reuses it and grows only past the old
    // count.
    std::fill(m_slots.begin(), m_slots.end(), 0);
}

void TDict::clear()
{
    fileName.clear();
    unitName.clear();
    dictionary.clear();
    names.clear();
    exports.clear();
    exportNames.clear();
}

void SymbolDatabase::clear()
{
    for (TDict& u : m_units)
        u.clear();
    // Only the line table is moved out and back; every other field of the file entry is reset.
    for (tFileDesc& f : m_files) {
        // The line tables keep their memory for the next reading.
        auto lines = std::move(f.lines);
        lines.clear();
        f = tFileDesc();
        f.lines = std::move(lines);
    }
    m_fileCount = 0;
    m_fileNumbers.clear();
    m_symbols.clear();
    m_memberLists.clear();
    m_nameLists.clear();
    m_arrays.clear();
    projectFunctions.clear();
    routineCompletions.clear();
    systemTreeSymbols.clear();
    projectTreeSymbols.clear();
    usedMemory = tUsedArr();
    romSize = codeSize = romConstAddress = 0;
    romPresent = false;
    shownUnit = 0;
}

tSymbDef* SymbolDatabase::newSymbol()
{
    return m_symbols.make();
}

tSymbDef* SymbolDatabase::copySymbol(const tSymbDef& from)
{
    return m_symbols.make(from);
}

tMemberList* SymbolDatabase::newMemberList()
{
    return m_memberLists.make();
}

tArrDef* SymbolDatabase::newArray()
{
    return m_arrays.make();
}

tNameList* SymbolDatabase::newNameList()
{
    return m_nameLists.make();
}

int SymbolDatabase::RegisterFile(const QString& fileName, quint8& kind, qint32& unitIndex)
{
    const QString name = fileName.trimmed();
    const QString key = name.toUpper();
    // An unknown key gives 0. A known file ignores the passed kind and unit index and writes the
    // stored ones into them instead.
    if (const int known = m_fileNumbers.value(key)) {
        kind = m_files[known].kind;
        unitIndex = m_files[known].unitIndex;
        return known;
    }
    // Numbers start at 1. Entries left from an earlier reading are reused, and the table grows by
    // one entry only when the new number reaches its end.
    m_fileNumbers.insert(key, ++m_fileCount);
    if (size_t(m_fileCount) == m_files.size())
        m_files.emplace_back();
    tFileDesc& f = m_files[size_t(m_fileCount)];
    f.fileName = name;
    f.kind = kind;
    f.unitIndex = unitIndex;
    return m_fileCount;
}

TDict& SymbolDatabase::unit(int index)
{
    // A negative index gives the first entry. An index past the end creates empty units up to it.
    if (index < 0)
        return m_units.front();
    while (size_t(index) >= m_units.size())
        m_units.emplace_back();
    return m_units[size_t(index)];
}

int SymbolDatabase::freeUnitEntry()
{
    // The search starts at 1, so the program's entry 0 is never handed out.
    for (int entry = 1; entry < unitCount(); ++entry)
        if (m_units[size_t(entry)].isFree())
            return entry;
    m_units.emplace_back();
    return unitCount() - 1;
}

int SymbolDatabase::unitIndexOfFile(const QString& fileName) const
{
    // Only files of kind 1 are considered, compared without case. The result is -1 when none
    // matches.
    for (int i = 1; i <= m_fileCount; ++i) {
        if (m_files[i].kind == 1 && m_files[i].fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return m_files[i].unitIndex;
    }
    return -1;
}

void SymbolDatabase::addFunctionListLine(const QString& text)
{
    if (text.startsWith(QLatin1String("UNIT"))) {
        projectFunctions.append(QString());
        // Drops the last three characters, then collapses the blanks after "UNIT". Example: "UNIT
        // Foo" loses index 4 twice, giving "UNIT Foo".
        QString t = text.left(qMax<qsizetype>(0, text.size() - 3));
        // One blank between "UNIT" and the unit's name.
        while (t.size() > 5 && t[5] == QLatin1Char(' '))
            t.remove(4, 1);
        projectFunctions.append(t);
    } else if (text.startsWith(QLatin1String("MAIN"))) {
        projectFunctions.append(QString());
        projectFunctions.append(QStringLiteral("MAIN ") + QFileInfo(mainFile).completeBaseName());
    } else {
        projectFunctions.append(QStringLiteral("    ") + text);
    }
}
