/*
 * Answers three questions from a built SymbolDatabase: which fields a record path names, what the
 * Declarations window lists for a symbol, and what text code completion should use at the caret.
 * Record lookups turn a typed path into parts with SplitRecordPath, find the first part in a
 * unit's dictionaries, and then walk member lists with forEachMember. Member lists are read from
 * entry 1 onward and end at the first missing or unnamed entry. The completion helpers only scan
 * the line's text backward from the caret and never touch the database.
 */
#include "symbols/RecordItems.h"

#include "symbols/DeclarationText.h"

#include <QFileInfo>
#include <algorithm>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Start of the text before `end` made of name characters and, for a record path, "." and "^".
qsizetype startOfRun(const QString& line, qsizetype end, bool path)
{
    qsizetype i = end;
    while (i > 0) {
        const QChar c = line[i - 1];
        if (!(isNameChar(c) || (path && (c == QLatin1Char('.') || c == QLatin1Char('^')))))
            break;
        --i;
    }
    return i;
}

// Yields null for an index past the list, so a short list ends the walk just as an empty name
// does.
const tSymbDef* memberAt(const tMemberList& members, int index)
{
    return index < int(members.size()) ? members[size_t(index)] : nullptr;
}

// Entries 1..128 up to the first empty one.
template <typename Visit>
void forEachMember(const tMemberList& members, Visit visit)
{
    for (int k = 1; k < kMemberSlots; ++k) {
        const tSymbDef* m = memberAt(members, k);
        if (!m || m->name.isEmpty())
            return;
        if (!visit(*m))
            return;
    }
}

// completeBaseName drops only the last suffix, so "lib/Foo.pas" gives "Export from Unit: Foo".
QString unitOf(const tSymbDef& s)
{
    return QStringLiteral("Export from Unit: ") + QFileInfo(s.definingFile).completeBaseName();
}

} // namespace

// Splits at every "." and removes only the first "^" of each part. Parts past kMaxRecordParts are
// dropped. An empty word still gives one part with an empty name. Example: "Current^.Value" gives
// {Current, pointer 1} and {Value, pointer 0}.
QList<TRecordItems> SplitRecordPath(const QString& word)
{
    QList<TRecordItems> parts;
    const QStringList pieces = word.split(QLatin1Char('.'));
    for (const QString& piece : pieces) {
        if (parts.size() == kMaxRecordParts)
            break;
        TRecordItems part;
        part.name = piece;
        if (const qsizetype caret = piece.indexOf(QLatin1Char('^')); caret >= 0) {
            part.name.remove(caret, 1);
            part.pointer = 1;
        }
        parts << part;
    }
    return parts;
}

std::optional<QStringList> RecordItemNames(const SymbolDatabase& db, const QString& editorFile,
                                           const QString& word)
{
    if (word.isEmpty())
        return std::nullopt;
    // Units are matched on file name alone and without case. Unit 0 stays the default when no unit
    // file matches.
    const QString own = QFileInfo(editorFile).fileName();
    // A file of no unit (an include file) looks in the program's dictionary, as the hover does.
    int u = 0;
    for (int k = 0; k < db.unitCount(); ++k) {
        const QString unitFile = db.unit(k).fileName;
        if (!unitFile.isEmpty() && QFileInfo(unitFile).fileName().compare(own, Qt::CaseInsensitive) == 0) {
            u = k;
            break;
        }
    }
    // `word` is non-empty here, so the split gives at least one part and first() has an element.
    const QList<TRecordItems> parts = SplitRecordPath(word);
    const QString& name = parts.first().name;
    // Lookup order is the unit's own dictionary, then its exports, then FindInExports over the
    // whole database.
    const tSymbDef* symbol = db.unit(u).dictionary.find(name);
    if (!symbol)
        symbol = db.unit(u).exports.find(name);
    if (!symbol)
        symbol = FindInExports(db, name);
    if (!symbol)
        return std::nullopt;

    const tMemberList* members = symbol->members;
    // Each further part replaces `members` with those of the first member whose name matches
    // without case. The walk fails only when the current symbol or member carries no member list.
    for (qsizetype p = 1; p < parts.size(); ++p) {
        if (!members)
            return std::nullopt;
        forEachMember(*members, [&](const tSymbDef& m) {
            if (m.name.compare(parts[p].name, Qt::CaseInsensitive) != 0)
                return true;
            members = m.members;
            return false;
        });
    }
    // Only the first part's symbol decides whether the result counts as a record, either directly
    // or as a pointer whose element type is a record.
    const bool record = symbol->typeCode == TypeCode::Record
                        || (symbol->typeCode == TypeCode::Pointer && symbol->elementType == TypeCode::Record);
    if (!record || !members)
        return std::nullopt;
    QStringList names;
    forEachMember(*members, [&](const tSymbDef& m) {
        names << m.name;
        return true;
    });
    // The list box keeps its items sorted.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Each non-empty listing starts with the unit line and a blank line. Types without a case below
// give an empty list.
QStringList DeclarationListing(const tSymbDef& s)
{
    QStringList lines;
    switch (s.typeCode) {
    case TypeCode::Enum:
        lines << unitOf(s) << QString() << QStringLiteral("Enumeration ") + s.name;
        // Enumeration values start at entry 1 and end at the first empty entry or at
        // tNameList::kEntries.
        for (int k = 1; s.enumeration && k < tNameList::kEntries; ++k) {
            const QString& value = (*s.enumeration)[k];
            if (value.isEmpty())
                break;
            lines << QStringLiteral("  ") + value;
        }
        break;
    case TypeCode::Procedure:
    case TypeCode::Function:
        lines << unitOf(s) << QString() << QStringLiteral("  ") + s.comment;
        break;
    case TypeCode::Array: {
        QString dims;
        // The element's own type code wins over `elementType` when the array record points to an
        // element symbol. The dimension texts are joined as they stand.
        const tSymbDef* element = s.array ? s.array->element : nullptr;
        if (s.array)
            for (const QString& t : s.array->texts)
                dims += t;
        lines << unitOf(s) << QString() << s.name
              << QStringLiteral("   array") + dims + QStringLiteral(" of ")
                     + typeDisplayName(element ? element->typeCode : s.elementType);
        break;
    }
    case TypeCode::Record:
        if (!s.members)
            return {};
        lines << unitOf(s) << QString() << s.name;
        forEachMember(*s.members, [&](const tSymbDef& m) {
            lines << QStringLiteral("  ") + m.name + QStringLiteral(" : ") + typeDisplayName(m.typeCode);
            return true;
        });
        break;
    case TypeCode::Pointer: {
        QString target = QStringLiteral("  Pointer to ") + typeDisplayName(s.elementType);
        // Only array, enum and record targets are named, using the base type's name when it is
        // linked and the stored target name otherwise.
        if (s.elementType == TypeCode::Array || s.elementType == TypeCode::Enum || s.elementType == TypeCode::Record)
            target += QStringLiteral(" \"") + (s.baseType ? s.baseType->name : s.targetName) + QLatin1Char('"');
        lines << unitOf(s) << QString() << s.name << target;
        break;
    }
    default:
        break;
    }
    return lines;
}

// The caret is clamped into the line first. Example: line "p^." with index 3 has "." before the
// caret and the caret at the end, so it asks for Parameters of RecordPathBefore(line, 2), which is
// "p^". Any other position gives a List request for the name characters just before the caret.
CompletionRequest CompletionRequestAt(const QString& line, int index)
{
    CompletionRequest request;
    const qsizetype caret = std::clamp<qsizetype>(index, 0, line.size());
    const bool afterDot = caret > 0 && line[caret - 1] == QLatin1Char('.');
    const bool endOrBlank = caret >= line.size() || line[caret] == QLatin1Char(' ');
    if (afterDot && endOrBlank) {
        request.kind = CompletionRequest::Kind::Parameters;
        request.text = RecordPathBefore(line, int(caret - 1));
        return request;
    }
    const qsizetype start = startOfRun(line, caret, false);
    request.text = line.mid(start, caret - start);
    return request;
}

// Takes the run of name characters, "." and "^" that ends at the clamped index; the character at
// `index` itself is not included.
QString RecordPathBefore(const QString& line, int index)
{
    const qsizetype end = std::clamp<qsizetype>(index, 0, line.size());
    const qsizetype start = startOfRun(line, end, true);
    return line.mid(start, end - start);
}
