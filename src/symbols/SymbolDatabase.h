#pragma once
// The symbol database of one project slot: unit table with its name dictionaries, file table,
// memory usage, ROM figures, the project function list and the order in which symbols were
// given to the System and Project trees. It owns every record it holds and is rebuilt whole by
// each reading of the symbol file (ReadSymbols).
#include "symbols/SymbolTypes.h"

#include <QHash>
#include <memory>
#include <utility>
#include <vector>

// Records in blocks of a fixed size: pointers stay valid, and a slot's symbols are freed at once.
template <typename T>
class RecordArena {
public:
    T* make()
    {
        if (m_used == kBlock) {
            m_blocks.push_back(std::make_unique<T[]>(kBlock));
            m_used = 0;
        }
        return &m_blocks.back()[m_used++];
    }
    void clear()
    {
        m_blocks.clear();
        m_used = kBlock;
    }
    size_t size() const { return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * kBlock + m_used; }

private:
    static constexpr size_t kBlock = 512;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_used = kBlock;
};

// A name as a dictionary key: equal and hashed without regard to case, sharing the name's text.
struct NameKey {
    QString name;
    friend bool operator==(const NameKey& a, const NameKey& b);
};
size_t qHash(const NameKey& key, size_t seed = 0);

// Names compared without regard to case; entering a name that is already there fails.
class NameDictionary {
public:
    bool add(const QString& name, tSymbDef* symbol);
    tSymbDef* find(const QString& name) const;
    tSymbDef* find(QByteArrayView name) const;
    int size() const { return int(m_map.size()); }
    void clear() { m_map.clear(); }

    static QString keyOf(const QString& name) { return name.toUpper(); }

private:
    QHash<NameKey, tSymbDef*> m_map;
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

constexpr int kUnitEntries = 101;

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

    // Number (1..128) of the file, entered with `kind` and `unitIndex` when new; for a known file
    // its stored kind and unit index are handed back. 0 when the table is full.
    int RegisterFile(const QString& fileName, quint8& kind, qint32& unitIndex);
    const tFileDesc& file(int number) const { return m_files[number < 0 || number > kMaxFiles ? 0 : number]; }
    tFileDesc& file(int number) { return m_files[number < 0 || number > kMaxFiles ? 0 : number]; }
    int fileCount() const { return m_fileCount; }
    // Unit index of the unit file (kind 1) with that name, compared without regard to case; -1.
    int unitIndexOfFile(const QString& fileName) const;

    TDict& unit(int index) { return m_units[index < 0 || index >= kUnitEntries ? 0 : index]; }
    const TDict& unit(int index) const { return m_units[index < 0 || index >= kUnitEntries ? 0 : index]; }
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
    std::array<TDict, kUnitEntries> m_units;
    std::array<tFileDesc, kMaxFiles + 1> m_files; // entry 0 is never used
    int m_fileCount = 0;
    QHash<QString, int> m_fileNumbers; // upper-cased name -> number
    RecordArena<tSymbDef> m_symbols;
    RecordArena<tMemberList> m_memberLists;
    RecordArena<tNameList> m_nameLists;
    RecordArena<tArrDef> m_arrays;
};
