/*
 * Maps the compiler's type codes to a keyword, display name, size in bytes and category, and maps
 * storage classes to names, through two constant tables whose lookups fall back to the first entry
 * for codes outside them. Type words read from the symbol file become codes by an exact match
 * against the table's keywords. An array's dimensions in use are counted, and a source file's line
 * table is filled, with its last slot taking every entry past the limit.
 */
#include "symbols/SymbolTypes.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace Category;

// Indexed by type code, so the order must follow the TypeCode constants; the two entries without a
// keyword (codes 0 and 33) can never be matched from a word.
const TypeInfo kTypes[TypeCode::Count] = {
    {nullptr, "???", 0, Structured},
    {"BYTE", "Byte", 1, Unsigned},
    {"CHAR", "Char", 1, Character},
    {"BOOLEAN", "Boolean", 1, Boolean},
    {"INTEGER", "Integer", 2, Signed},
    {"WORD", "Word", 2, Unsigned},
    {"POINTER", "Pointer", 2, Unsigned},
    {"LONGINT", "LongInt", 4, Signed},
    {"LONGWORD", "LongWord", 4, Unsigned},
    {"FLOAT", "Float", 4, Float},
    {"WORD64", "Word64", 8, Unsigned},
    {"INT64", "Int64", 8, Signed},
    {"FIX64", "Fix64", 8, Signed},
    {"DOUBLE", "Double", 8, Float},
    {"ARRAY", "Array", 0, Structured},
    {"STRING", "String", 0, String},
    {"BITSET8", "BitSet8", 1, Set},
    {"BITSET16", "BitSet16", 2, Set},
    {"ENUM", "Enum", 1, Set},
    {"RECORD", "Record", 0, Structured},
    {"DEVICELOCK", "DevLock", 1, Boolean},
    {"SEMAPHORE", "Sema", 1, Signed},
    {"PIPE", "Pipe", 0, Structured},
    {"FILE", "File", 0, Unsigned},
    {"BIT8", "Bit8", 1, Boolean},
    {"BIT16", "Bit16", 2, Boolean},
    {"PROCEDURE", "Procedure", 2, Structured},
    {"FUNCTION", "Function", 2, Structured},
    {"PROCESS", "Process", 2, Structured},
    {"TASK", "Task", 2, Structured},
    {"SYSTIMER8", "SysTimer8", 1, Signed},
    {"SYSTIMER", "SysTimer", 2, Signed},
    {"SYSTIMER32", "SysTimer32", 4, Signed},
    {nullptr, "Pointer", 0, Unsigned},
    {"INT8", "Int8", 1, Signed},
};

// Indexed by storage class: the thirteen names cover classes 0 to 12, and storageClassName gives
// the first one for anything else.
const char* const kStorageNames[] = {"???",   "Register", "Ports",      "iData",     "Global RAM",
                                     "xData", "EEPROM",   "Local",      "Local VAR^", "User Data",
                                     "BANK# ", "ROM",     "imm"};

} // namespace

quint8 typeCodeForWord(QByteArrayView word)
{
    // The keywords with their lengths, measured once; most words fail on the length or first byte.
    static const std::vector<std::pair<QByteArrayView, quint8>> keywords = [] {
        std::vector<std::pair<QByteArrayView, quint8>> list;
        for (int code = 1; code < TypeCode::Count; ++code) {
            if (kTypes[code].keyword)
                list.emplace_back(QByteArrayView(kTypes[code].keyword), quint8(code));
        }
        return list;
    }();
    for (const auto& [keyword, code] : keywords) {
        // A word matches only byte for byte: "WORD" gives 5, while "Word" or an empty word matches
        // nothing and falls through to Named (0).
        if (keyword.size() == word.size() && !word.isEmpty() && keyword[0] == word[0] &&
            std::memcmp(keyword.data(), word.data(), size_t(word.size())) == 0)
            return code;
    }
    return TypeCode::Named;
}

const TypeInfo& typeInfo(int code)
{
    return (code >= 0 && code < TypeCode::Count) ? kTypes[code] : kTypes[0];
}

QString typeDisplayName(int code)
{
    return QString::fromLatin1(typeInfo(code).displayName);
}

QString storageClassName(int storageClass)
{
    constexpr int n = int(sizeof kStorageNames / sizeof *kStorageNames);
    return QString::fromLatin1(storageClass >= 0 && storageClass < n ? kStorageNames[storageClass]
                                                                     : kStorageNames[0]);
}

int tArrDef::dimensionsInUse() const
{
    int n = 0;
    // Stops at the first dimension with no count, so counts {3, 4, 0, 2} give 2.
    while (n < 4 && count[n] > 0)
        ++n;
    return n;
}

void tFileDesc::addLine(qint32 sourceLine, qint32 listingLine)
{
    // Below the limit each pair is appended and counted. Past it lineCount stays at 10000: the
    // first extra call appends the pair at index 10000, and each later one overwrites that same
    // slot, so the vector never exceeds 10001 pairs.
    if (lineCount < kMaxLineEntries) {
        lines.emplace_back(sourceLine, listingLine);
        ++lineCount;
        return;
    }
    // The table is full: the spare pair after the last one takes every further entry.
    if (lines.size() <= size_t(kMaxLineEntries))
        lines.emplace_back(sourceLine, listingLine);
    else
        lines[kMaxLineEntries] = {sourceLine, listingLine};
}
