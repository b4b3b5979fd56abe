#pragma once
// Records of the symbol database: one symbol, array dimensions, a source file with its line table,
// a memory area, and the tables that name the compiler's type codes and storage classes.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct tSymbDef;

// Declaration kinds as the compiler's symbol file knows them.
namespace SymKind {
constexpr quint8 Type = 0, Variable = 1, Constant = 2, LocalVariable = 5, RefParam = 6,
                 LocalType = 7, LocalConstant = 8, Procedure = 9, Function = 10, Process = 11;
}

// Storage classes (index into storageClassName()).
namespace Storage {
constexpr quint8 Unknown = 0, GlobalRam = 4, Eeprom = 6, Local = 7, LocalVarRef = 8, UserData = 9,
                 Bank = 10, Rom = 11, Immediate = 12;
}

// Type codes (index into the type table).
namespace TypeCode {
constexpr quint8 Named = 0, Byte = 1, Char = 2, Boolean = 3, Integer = 4, Word = 5, Pointer = 6,
                 LongInt = 7, LongWord = 8, Float = 9, Word64 = 10, Int64 = 11, Fix64 = 12,
                 Double = 13, Array = 14, String = 15, BitSet8 = 16, BitSet16 = 17, Enum = 18,
                 Record = 19, DevLock = 20, Sema = 21, Pipe = 22, File = 23, Bit8 = 24, Bit16 = 25,
                 Procedure = 26, Function = 27, Process = 28, Task = 29, SysTimer8 = 30,
                 SysTimer = 31, SysTimer32 = 32, PointerTarget = 33, Int8 = 34;
constexpr int Count = 35;
}

namespace Category {
constexpr quint8 Unsigned = 0, Signed = 1, Character = 2, Boolean = 4, Set = 5, Float = 6,
                 String = 7, Structured = 11;
}

struct TypeInfo {
    const char* keyword;     // as the symbol file writes it; nullptr for code 0 and 33
    const char* displayName;
    int size;
    quint8 category;
};

// Type code by keyword (exact, upper case as written); 0 for a word that names a type.
quint8 typeCodeForWord(QByteArrayView word);
const TypeInfo& typeInfo(int code);      // codes outside the table give the entry of code 0
QString typeDisplayName(int code);
QString storageClassName(int storageClass);

// Names of an enumeration: entry 0 is the type's name, entries 1..256 the values 0..255.
// Only the entries in use take memory; the others read as empty.
class tNameList {
public:
    static constexpr int kEntries = 257;
    const QString& operator[](qsizetype index) const
    {
        static const QString empty;
        return index >= 0 && index < qsizetype(m_names.size()) ? m_names[size_t(index)] : empty;
    }
    void set(qsizetype index, const QString& name)
    {
        if (index < 0 || index >= kEntries)
            return;
        if (index >= qsizetype(m_names.size()))
            m_names.resize(size_t(index) + 1);
        m_names[size_t(index)] = name;
    }

private:
    std::vector<QString> m_names;
};

struct tArrDef {
    std::array<QString, 4> texts;         // "[low..high]" per dimension in use
    qint64 totalSize = 0;                 // element size times element count
    qint64 elementCount = 0;
    const tSymbDef* element = nullptr;    // the element type
    std::array<qint64, 4> low{};
    std::array<qint64, 4> count{};

    int dimensionsInUse() const;
};

// Members of a record (entry 0 is the header, 1..128 the fields) or locals of a routine (0..128).
constexpr int kMemberSlots = 129;
using tMemberList = std::vector<tSymbDef*>;

struct tSymbDef {
    QString name;
    QString comment;
    QString definingFile;
    QString targetName;
    qint64 value = 0;
    qint64 size = 0;
    qint64 pipeDepth = 0;
    qint64 codeAddress = 0;
    const tSymbDef* baseType = nullptr;
    const tSymbDef* link = nullptr;
    const tArrDef* array = nullptr;         // shared, never changed once read
    const tMemberList* members = nullptr;   // shared, never changed once read
    const tNameList* enumeration = nullptr; // shared, never changed once read
    qint32 sourceLine = 0;
    qint32 fileNumber = 0;
    quint8 typeCode = 0;
    quint8 elementType = 0;
    quint8 storageClass = 0;
    quint8 kind = 0;
    quint8 category = 0;
    bool exported = false;
};

constexpr int kMaxLineEntries = 10000;

struct tFileDesc {
    QString fileName;
    quint8 kind = 0;   // 0 program file, 1 unit file, 2 include file
    qint32 unitIndex = 0;
    qint32 lineCount = 0;
    // Source line and listing line; grows up to kMaxLineEntries + 1 pairs, the last one being
    // overwritten once the count has reached the limit.
    std::vector<std::pair<qint32, qint32>> lines;

    void addLine(qint32 sourceLine, qint32 listingLine);
};

struct tUsedRec {
    qint64 start = 0;
    qint64 end = 0;
    qint64 size = 0;
    QString name;
};
constexpr int kUsedEntries = 33;
using tUsedArr = std::array<tUsedRec, kUsedEntries>;
