/*
 * Maps type codes to their keywords and sizes through two tables indexed by TypeCode, and
 * implements the case-insensitive symbol lookup of scopes. Both tables must follow the enum's
 * order up to tInt8; entries without a keyword never match a word.
 */
#include "Model.h"

namespace pc {
namespace {
const char* const kKeywords[] = {
    "", "BYTE", "CHAR", "BOOLEAN", "INTEGER", "WORD", "POINTER", "LONGINT", "LONGWORD", "FLOAT",
    "WORD64", "INT64", "FIX64", "DOUBLE", "ARRAY", "STRING", "BITSET8", "BITSET16", "ENUM", "RECORD",
    "DEVICELOCK", "SEMAPHORE", "PIPE", "FILE", "BIT8", "BIT16", "PROCEDURE", "FUNCTION", "PROCESS",
    "TASK", "SYSTIMER8", "SYSTIMER", "SYSTIMER32", "", "INT8",
};
const int kSizes[] = {0, 1, 1, 1, 2, 2, 2, 4, 4, 4, 8, 8, 8, 8, 0, 0, 1, 2, 1, 0, 1, 1, 0, 0, 1, 2, 2, 2, 2, 2, 1, 2, 4, 2, 1};
} // namespace

const char* typeKeyword(int code)
{
    // Codes outside the table give an empty keyword, and simpleTypeSize gives 0 for them.
    return code >= 0 && code <= tInt8 ? kKeywords[code] : "";
}

int typeCodeForKeyword(const QString& upperWord)
{
    for (int i = 1; i <= tInt8; ++i)
        if (*kKeywords[i] && upperWord == QLatin1String(kKeywords[i]))
            return i;
    return -1;
}

int simpleTypeSize(int code) { return code >= 0 && code <= tInt8 ? kSizes[code] : 0; }

bool Scope::add(const SymbolRef& s)
{
    // Keys are upper-cased, so "Foo" and "FOO" collide; the first symbol stays and the second is
    // not entered.
    const QString key = s->name.toUpper();
    if (m_byName.contains(key))
        return false;
    m_byName.insert(key, s);
    m_order.append(s);
    return true;
}

SymbolRef Scope::findLocal(const QString& name) const { return m_byName.value(name.toUpper()); }

SymbolRef Scope::find(const QString& name) const
{
    // Each level searches its own names, then its imports in the order they were added, then its
    // parent. A local name therefore shadows an imported one, and an earlier used unit wins over a
    // later one.
    for (const Scope* s = this; s; s = s->m_parent) {
        if (SymbolRef r = s->findLocal(name))
            return r;
        for (const Scope* imp : s->m_imports)
            if (SymbolRef r = imp->findLocal(name))
                return r;
    }
    return {};
}

} // namespace pc
