#include "symbols/SymbolDatabase.h"
#include "symbols/SymbolTokens.h"

#include <QFileInfo>

size_t qHash(const NameKey& key, size_t seed)
{
    // FNV-1a over the upper-cased characters, so that names differing in case collide.
    size_t h = 1469598103934665603ull ^ seed;
    for (QChar c : key.name) {
        const char16_t u = c.unicode();
        h = (h ^ (u < 128 ? char16_t(asciiUpper(char(u))) : QChar::toUpper(u))) * 1099511628211ull;
    }
    return h;
}

bool operator==(const NameKey& a, const NameKey& b)
{
    // Names are nearly always ASCII: compare those directly and leave the rest to Qt's folding.
    const qsizetype n = a.name.size();
    if (n != b.name.size())
        return false;
    const char16_t* x = reinterpret_cast<const char16_t*>(a.name.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.name.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        if (x[i] >= 128 || y[i] >= 128)
            return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
        if (asciiUpper(char(x[i])) != asciiUpper(char(y[i])))
            return false;
    }
    return true;
}

bool NameDictionary::add(const QString& name, tSymbDef* symbol)
{
    const NameKey key{name};
    if (m_map.contains(key))
        return false;
    m_map.insert(key, symbol);
    return true;
}

tSymbDef* NameDictionary::find(const QString& name) const
{
    return m_map.value(NameKey{name}, nullptr);
}

tSymbDef* NameDictionary::find(QByteArrayView name) const
{
    return find(QString::fromLatin1(name));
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
    for (tFileDesc& f : m_files)
        f = tFileDesc();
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
    tSymbDef* s = m_symbols.make();
    *s = from;
    return s;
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
    if (const int known = m_fileNumbers.value(key)) {
        kind = m_files[known].kind;
        unitIndex = m_files[known].unitIndex;
        return known;
    }
    if (m_fileCount >= kMaxFiles)
        return 0;
    m_fileNumbers.insert(key, m_fileCount + 1);
    tFileDesc& f = m_files[++m_fileCount];
    f.fileName = name;
    f.kind = kind;
    f.unitIndex = unitIndex;
    return m_fileCount;
}

int SymbolDatabase::unitIndexOfFile(const QString& fileName) const
{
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
