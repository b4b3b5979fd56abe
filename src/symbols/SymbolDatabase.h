#pragma once
// The symbol database of one project slot: unit table with its name dictionaries, file table,
// memory usage, ROM figures, the project function list and the order in which symbols were
// given to the System and Project trees. It owns every record it holds and is rebuilt whole by
// each reading of the symbol file (ReadSymbols).
#include "symbols/SymbolTypes.h"

#include <QHash>
#include <deque>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Records in blocks of a fixed size: pointers stay valid, and a slot's symbols are freed at once.
// A record is constructed only when it is made; clear() destroys the records but keeps the
// blocks, because a slot's database is refilled by every reading of the symbol file.
template <typename T>
class RecordArena {
public:
    RecordArena() = default;
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;
    ~RecordArena()
    {
        clear();
        for (T* block : m_blocks)
            ::operator delete(block, std::align_val_t(alignof(T)));
    }

    template <typename... Args>
    T* make(Args&&... args)
    {
        if (m_used == kBlock || m_active == 0) {
            if (m_active == m_blocks.size())
                m_blocks.push_back(static_cast<T*>(::operator new(sizeof(T) * kBlock, std::align_val_t(alignof(T)))));
            ++m_active;
            m_used = 0;
        }
        T* record = new (m_blocks[m_active - 1] + m_used) T(std::forward<Args>(args)...);
        ++m_used;
        return record;
    }
    void clear()
    {
        for (size_t b = 0; b < m_active; ++b)
            std::destroy_n(m_blocks[b], b + 1 == m_active ? m_used : kBlock);
        m_active = 0;
        m_used = 0;
    }
    size_t size() const { return m_active == 0 ? 0 : (m_active - 1) * kBlock + m_used; }

private:
    static constexpr size_t kBlock = 512;
    std::vector<T*> m_blocks; // raw storage; the first m_active blocks hold records
    size_t m_active = 0;
    size_t m_used = 0; // records in the last active block
};

// Names compared without regard to case; entering a name that is already there fails. An open
// table probed linearly: one hash per entry or look-up, and a name given as Latin-1 bytes (as the
// symbol file holds it) is looked up without being converted first.
class NameDictionary {
public:
    bool add(const QString& name, tSymbDef* symbol);
    tSymbDef* find(const QString& name) const;
    tSymbDef* find(QByteArrayView latin1Name) const;
    int size() const { return int(m_entries.size()); }
    // Starts fetching the memory a look-up or entry of the name will need; a hint only.
    void prefetch(QByteArrayView latin1Name) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hashOf(latin1Name) & (m_slots.size() - 1)]);
    }
    // Empties the dictionary; its table is kept for the next reading.
    void clear();

    static QString keyOf(const QString& name) { return name.toUpper(); }
    // Equal for names that are equal without regard to case, whether given as text or as Latin-1.
    static size_t hashOf(QStringView name);
    static size_t hashOf(QByteArrayView latin1Name);

private:
    struct Entry {
        QString name;
        tSymbDef* symbol;
    };
    // The slot holding the name, else the free slot where it would go.
    template <typename Name>
    size_t slotOf(Name name, size_t hash) const;
    void grow();

    std::vector<Entry> m_entries; // in the order entered
    // Open table of empty or a power of two slots, at most half of them used: 0 for a free slot,
    // else the upper half of the name's hash over the entry's index plus 1.
    std::vector<quint64> m_slots;
};

// One unit (entry 0: the program and every globally visible symbol).
struct TDict {
    QString fileName;
    QString unitName;
    NameDictionary dictionary;
    QStringList names;
    NameDictionary exports;
    QStringList exportNames;

    bool isFree() const { return fileName.isEmpty(); }
    void clear();
};

struct RoutineHeader {
    QString name;
    QString header;
};

class SymbolDatabase {
public:
    SymbolDatabase() = default;
    SymbolDatabase(const SymbolDatabase&) = delete;
    SymbolDatabase& operator=(const SymbolDatabase&) = delete;

    // Frees every symbol and empties every table; the project name and main file stay.
    void clear();

    // Records owned by the database; they live until the next clear().
    tSymbDef* newSymbol();
    tSymbDef* copySymbol(const tSymbDef& from);
    tMemberList* newMemberList();
    tNameList* newNameList();
    tArrDef* newArray();
    qsizetype recordCount() const { return qsizetype(m_symbols.size()); }

    // Number (from 1) of the file, entered with `kind` and `unitIndex` when new; for a known file
    // its stored kind and unit index are handed back.
    int RegisterFile(const QString& fileName, quint8& kind, qint32& unitIndex);
    const tFileDesc& file(int number) const { return m_files[fileSlot(number)]; }
    tFileDesc& file(int number) { return m_files[fileSlot(number)]; }
    int fileCount() const { return m_fileCount; }
    // Unit index of the unit file (kind 1) with that name, compared without regard to case; -1.
    int unitIndexOfFile(const QString& fileName) const;

    // Unit entries 0 .. unitCount() - 1. Asked for changing, an entry past them is made (with
    // every entry before it, all free); a negative index, or one past them when only reading,
    // gives entry 0.
    TDict& unit(int index);
    const TDict& unit(int index) const { return m_units[unitSlot(index)]; }
    int unitCount() const { return int(m_units.size()); }
    // Index of the first free unit entry after the program's; a new entry when all are taken.
    int freeUnitEntry();
    // The symbol visible everywhere (system, program, interfaces) with that name, or nullptr.
    tSymbDef* findGlobal(const QString& name) const { return m_units[0].dictionary.find(name); }

    void addFunctionListLine(const QString& text);

    QString projectName;
    QString mainFile;            // full path of the project's main source
    bool xmega = false;          // processor family of the last reading
    QStringList projectFunctions;
    std::vector<RoutineHeader> routineCompletions;  // project routines offered for completion
    std::vector<const tSymbDef*> systemTreeSymbols; // in the order they were read
    std::vector<const tSymbDef*> projectTreeSymbols;
    tUsedArr usedMemory;
    qint64 romSize = 0;
    qint64 codeSize = 0;
    bool romPresent = false;
    qint64 romConstAddress = 0;
    int shownUnit = 0;

private:
    size_t unitSlot(int index) const { return index < 0 || size_t(index) >= m_units.size() ? 0 : size_t(index); }
    size_t fileSlot(int number) const { return number < 0 || size_t(number) >= m_files.size() ? 0 : size_t(number); }

    // Both tables grow as the symbol file asks and keep their entries (and the memory of their
    // dictionaries and line tables) for the next reading; a deque leaves entries in place when it
    // grows, so references taken during a reading stay good.
    std::deque<TDict> m_units = std::deque<TDict>(1);
    std::deque<tFileDesc> m_files = std::deque<tFileDesc>(1); // entry 0 is never used
    int m_fileCount = 0;
    QHash<QString, int> m_fileNumbers; // upper-cased name -> number
    RecordArena<tSymbDef> m_symbols;
    RecordArena<tMemberList> m_memberLists;
    RecordArena<tNameList> m_nameLists;
    RecordArena<tArrDef> m_arrays;
};
