/*
 * Flattens a SymbolDatabase into two parallel vectors for a quick filter: display items and the
 * entries they lead back to. Units come first, followed by symbols gathered from the project tree,
 * each unit's export and private dictionaries, and finally the system tree. A set of pointers
 * keeps any symbol reachable from several of these sources to its first place. PlaceTexts caches
 * the file text shown for each symbol, and catalogTarget turns a chosen entry back into a jump
 * through jumpTargetFor.
 */
#include "symbols/SymbolCatalog.h"

#include <QSet>
#include <algorithm>

namespace {

// The comparison is exact, so only a defining file of "SYSTEM" in capitals counts.
bool isSystem(const tSymbDef& s) { return s.definingFile == QLatin1String("SYSTEM"); }

// The name after the last "/" or "\\".
QString baseFileName(const QString& path)
{
    // When neither separator occurs, both searches give -1 and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The unit or file a symbol belongs to, as the list shows it; the texts are made once per file.
class PlaceTexts {
public:
    // Slot n caches the text of file number n. A null string means not yet computed, which differs
    // from an empty base name.
    explicit PlaceTexts(const SymbolDatabase& db) : m_db(db), m_numbered(size_t(db.fileCount()) + 1) {}

    // Order of choice: "system", then the symbol's numbered file if it gives a non-empty name,
    // then the main file for "Global", else the base name of the defining file.
    QString of(const tSymbDef& s)
    {
        if (isSystem(s))
            return QStringLiteral("system");
        if (s.fileNumber > 0 && s.fileNumber <= m_db.fileCount()) {
            QString& text = m_numbered[size_t(s.fileNumber)];
            if (text.isNull())
                text = baseFileName(m_db.file(s.fileNumber).fileName);
            if (!text.isEmpty())
                return text;
        }
        if (s.definingFile == QLatin1String("Global") && !m_db.mainFile.isEmpty())
            return baseFileName(m_db.mainFile);
        return baseFileName(s.definingFile);
    }

private:
    const SymbolDatabase& m_db;
    std::vector<QString> m_numbered;
};

// The file table entry of a unit's file, 0 when there is none.
int fileNumberOfUnit(const SymbolDatabase& db, int unitIndex)
{
    // A unit without a file name, or whose file is missing from the file table, gives 0, which
    // catalogTarget turns into an empty jump.
    const QString name = db.unit(unitIndex).fileName;
    if (name.isEmpty())
        return 0;
    for (int n = 1; n <= db.fileCount(); ++n)
        if (db.file(n).fileName.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

} // namespace

QString symbolKindText(quint8 kind)
{
    // Kinds with no case here, such as locals, give an empty string, and collectSymbolCatalog
    // skips those symbols.
    switch (kind) {
    case SymKind::Type: return QStringLiteral("type");
    case SymKind::Variable: case 4: case 12: return QStringLiteral("variable");
    case SymKind::Constant: case 3: return QStringLiteral("constant");
    case SymKind::Procedure: return QStringLiteral("procedure");
    case SymKind::Function: return QStringLiteral("function");
    case SymKind::Process: return QStringLiteral("process");
    default: return QString();
    }
}

SymbolCatalog collectSymbolCatalog(const SymbolDatabase& db)
{
    SymbolCatalog out;
    // The size is only a reservation hint: unit rows and the exclusion of system symbols from the
    // project pass mean the final count can differ.
    const size_t expected = db.projectTreeSymbols.size() + db.systemTreeSymbols.size();
    out.items.reserve(expected);
    out.entries.reserve(expected);

    for (int u = 0; u < db.unitCount(); ++u) {
        const TDict& unit = db.unit(u);
        // Free unit slots with no name are left out. Index 0 is always labelled "program" and
        // every other index "unit".
        if (unit.unitName.isEmpty())
            continue;
        out.items.push_back({unit.unitName, u == 0 ? QStringLiteral("program") : QStringLiteral("unit"),
                             baseFileName(unit.fileName)});
        out.entries.push_back({nullptr, u});
    }

    PlaceTexts places(db);
    QSet<const tSymbDef*> seen;
    seen.reserve(qsizetype(expected));
    // Unnamed symbols, symbols of a kind with no text and symbols already added are skipped, so a
    // symbol found through both the tree and a dictionary appears once, at its first place.
    const auto add = [&](const tSymbDef* s) {
        if (!s || s->name.isEmpty())
            return;
        const QString kind = symbolKindText(s->kind);
        if (kind.isEmpty() || seen.contains(s))
            return;
        seen.insert(s);
        out.items.push_back({s->name, kind, places.of(*s)});
        out.entries.push_back({s, -1});
    };
    // The system part comes last, so that equal matches show the project's own symbols first.
    for (const tSymbDef* s : db.projectTreeSymbols)
        if (!isSystem(*s))
            add(s);
    // Unit 0 is skipped here, so the program's symbols come only from the project tree.
    for (int u = 1; u < db.unitCount(); ++u) {
        const TDict& unit = db.unit(u);
        for (const QString& name : unit.exportNames)
            add(unit.exports.find(name));
        for (const QString& name : unit.names)
            add(unit.dictionary.find(name));
    }
    for (const tSymbDef* s : db.systemTreeSymbols)
        add(s);
    return out;
}

SymbolJump catalogTarget(const SymbolCatalogEntry& entry, const SymbolDatabase& db)
{
    if (entry.symbol)
        return jumpTargetFor(*entry.symbol, isSystem(*entry.symbol) ? TreeKind::System : TreeKind::Project, db);
    // A unit has no record of its own: its file from the first line, as its symbols would open it.
    tSymbDef start;
    start.fileNumber = fileNumberOfUnit(db, entry.unitIndex);
    start.sourceLine = 1;
    if (start.fileNumber == 0)
        return {};
    return jumpTargetFor(start, TreeKind::Project, db);
}
