/*
 * Turns database records into tree nodes on demand: makeSymbolNode fills the columns of a
 * top-level symbol, hasChildren decides from the type code whether it can open, and childNodes
 * builds the children by kind. Children that need records of their own (record members, pointer
 * targets, pipe elements) get copies held by the node's shared pointer, so a child stays valid
 * while the node lives. groupCaptions and groupIndexFor together place a symbol under a caption;
 * nodeText paints the columns, jumpTargetFor resolves a file and line, and insertDroppedName
 * places a dragged name.
 */
#include "symbols/SymbolNodes.h"
#include "symbols/SymbolValueText.h"

#include <QFileInfo>
#include "kit/Paths.h"

namespace {

// More elements than anyone can read in a tree; a damaged pipe depth must not build millions.
constexpr qint64 kMaxPipeElements = 1024;

// ROM and immediate symbols show their storage; every other storage class gives an empty column.
QString storageText(const tSymbDef& s)
{
    if (s.storageClass == Storage::Immediate)
        return SymbolValueText(s);
    if (s.storageClass == Storage::Rom)
        return QStringLiteral("ROM");
    return QString();
}

bool isRoutine(const tSymbDef& s)
{
    // Depends on the routine kinds lying next to each other from Procedure to Process in the
    // enumeration.
    return s.kind >= SymKind::Procedure && s.kind <= SymKind::Process;
}

tNodeData storageLeaf(const tSymbDef& s)
{
    tNodeData n;
    n.role = NodeRole::Storage;
    n.symbol = &s;
    n.extra = storageText(s);
    return n;
}

QString enumName(const tSymbDef& s)
{
    // The enumeration's first entry, or empty when the symbol has none.
    return s.enumeration ? (*s.enumeration)[0] : QString();
}

tNodeData pointerTarget(const tSymbDef& p)
{
    // A copy of the pointer retyped as its target; its link back to the pointer is what
    // hasChildren and childNodes use for a bit-set target, and the node owns the copy.
    auto link = std::make_shared<tSymbDef>(p);
    link->typeCode = TypeCode::PointerTarget;
    link->category = typeInfo(p.elementType).category;
    link->link = &p;
    if (p.storageClass == Storage::Rom)
        link->codeAddress = p.codeAddress;
    tNodeData n;
    n.role = NodeRole::PointerTarget;
    n.symbol = link.get();
    n.type = typeDisplayName(p.elementType);
    n.extra = storageText(p);
    switch (p.elementType) {
    case TypeCode::Pointer:
    case TypeCode::Record:
    case TypeCode::Pipe:
    case TypeCode::PointerTarget:
    case TypeCode::Array:
        n.detail = p.baseType ? p.baseType->name : QStringLiteral("???");
        break;
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
        n.detail = enumName(p);
        break;
    default:
        // For a plain target the detail shows "ROM" or the immediate value, and "..." for any
        // other storage, whose text would be empty.
        n.detail = storageText(p);
        if (p.storageClass != Storage::Rom && p.storageClass != Storage::Immediate)
            n.detail = QStringLiteral("...");
        break;
    }
    n.owned = std::move(link);
    return n;
}

tNodeData arrayInfo(const tSymbDef& s)
{
    static const tArrDef none;
    const tArrDef& a = s.array ? *s.array : none;
    tNodeData n;
    n.role = NodeRole::ArrayInfo;
    n.symbol = &s;
    // Each further dimension drops the closing character and appends its text without the first
    // one; with texts "[0..3]" and "[1..8]" the name becomes "A[0..3, 1..8]".
    n.name = s.name + a.texts[0];
    for (int d = 1; d < a.dimensionsInUse(); ++d) {
        n.name.chop(1);
        n.name += QStringLiteral(", ") + a.texts[size_t(d)].mid(1);
    }
    const quint8 element = a.element ? a.element->typeCode : s.elementType;
    n.type = QStringLiteral("of ") + typeDisplayName(element);
    if (a.element && a.element->typeCode == TypeCode::Pointer)
        n.detail = QStringLiteral("to ") + typeDisplayName(a.element->elementType);
    return n;
}

std::vector<tNodeData> recordMembers(const tSymbDef& r)
{
    std::vector<tNodeData> out;
    if (!r.members)
        return out;
    // Members are laid out one after another from the record's value; entry 0 is skipped and the
    // first null entry ends the list.
    qint64 address = r.value;
    for (size_t k = 1; k < r.members->size() && k < size_t(kMemberSlots); ++k) {
        const tSymbDef* m = (*r.members)[k];
        if (!m)
            break;
        auto copy = std::make_shared<tSymbDef>(*m);
        // The copies take the record's storage class, kind and link so they display and resolve as
        // parts of that record.
        copy->storageClass = r.storageClass;
        copy->kind = r.kind;
        copy->value = address;
        copy->link = r.link;
        // Arrays and pipes advance by their total size, pointers by 2, everything else by its
        // size; members of size 1, 2 and 4 sit at value, value+1 and value+3.
        if (m->typeCode == TypeCode::Array || m->typeCode == TypeCode::Pipe)
            address += m->array ? m->array->totalSize : 0;
        else if (m->typeCode == TypeCode::Pointer)
            address += 2;
        else
            address += m->size;
        out.push_back(makeSymbolNode(std::move(copy)));
    }
    return out;
}

std::vector<tNodeData> pipeElements(const tSymbDef& p)
{
    std::vector<tNodeData> out;
    // An array element steps by the array's total size, any other by the pipe's size; each element
    // is the pipe retyped to its element type.
    const qint64 step = p.elementType == TypeCode::Array ? (p.array ? p.array->totalSize : 0) : p.size;
    const qint64 n = std::min(p.pipeDepth, kMaxPipeElements);
    for (qint64 i = 0; i < n; ++i) {
        auto e = std::make_shared<tSymbDef>(p);
        e->typeCode = p.elementType;
        e->elementType = 0;
        e->category = typeInfo(p.elementType).category;
        // With a step of 4 the elements sit at value+5, value+9, value+13 and so on.
        e->value = p.value + 5 + i * step;
        tNodeData node = makeSymbolNode(std::move(e));
        node.name = typeDisplayName(p.elementType);
        out.push_back(std::move(node));
    }
    return out;
}

} // namespace

QStringList groupCaptions(TreeKind tree)
{
    switch (tree) {
    case TreeKind::System:
    case TreeKind::Project:
        return {QStringLiteral("constants"), QStringLiteral("types"), QStringLiteral("variables"),
                QStringLiteral("functions")};
    case TreeKind::Unit:
        return {QStringLiteral("constants export"), QStringLiteral("types     export"),
                QStringLiteral("variables export"), QStringLiteral("functions export"),
                QStringLiteral("constants"),        QStringLiteral("types"),
                QStringLiteral("variables"),        QStringLiteral("functions")};
    case TreeKind::Local:
        return {QStringLiteral("constants"), QStringLiteral("types"), QStringLiteral("variables")};
    case TreeKind::PCode:
        break;
    }
    return {};
}

int groupIndexFor(const tSymbDef& s, TreeKind tree)
{
    int group = -1;
    switch (s.kind) {
    // Kinds 2 and 3 go under constants, 0 under types, 1, 4 and 12 under variables, 9 and 10 under
    // functions.
    case 2:
    case 3:
        group = 0;
        break;
    case 0:
        group = 1;
        break;
    case 1:
    case 4:
    case 12:
        group = 2;
        break;
    case 9:
    case 10:
        group = 3;
        break;
    case 11:
        // Kind 11 is left out of the System tree but listed under functions on every other tree
        // that has them.
        group = tree == TreeKind::System ? -1 : 3;
        break;
    default:
        break;
    }
    // The Local tree has no functions group and the PCode tree no groups at all.
    if (group < 0 || tree == TreeKind::PCode || (tree == TreeKind::Local && group == 3))
        return -1;
    if (tree == TreeKind::Unit && !s.exported)
        group += 4;
    return group;
}

tNodeData makeGroupNode(const QString& caption)
{
    tNodeData n;
    n.caption = caption;
    return n;
}

tNodeData makeSymbolNode(const tSymbDef& s)
{
    tNodeData n;
    n.role = NodeRole::Symbol;
    n.symbol = &s;
    n.name = s.name;
    n.type = typeDisplayName(s.typeCode);
    switch (s.typeCode) {
    case TypeCode::Pointer:
    case TypeCode::Array:
        n.detail = typeDisplayName(s.elementType);
        break;
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
        n.detail = enumName(s);
        break;
    case TypeCode::Record:
    case TypeCode::Named:
    case TypeCode::Procedure:
    case TypeCode::Function:
    case TypeCode::Process:
    case TypeCode::Task:
        break;
    case TypeCode::Pipe:
        n.detail = typeDisplayName(s.elementType);
        // A pipe's extra column always starts at "0".
        n.extra = QStringLiteral("0");
        break;
    case TypeCode::File:
        n.extra = typeDisplayName(s.elementType);
        break;
    default:
        // Type codes from PointerTarget on show no storage column.
        if (s.typeCode < TypeCode::PointerTarget)
            n.detail = storageText(s);
        break;
    }
    if (isRoutine(s) && s.value == 0)
        n.note = QStringLiteral("<REMOVED>");
    return n;
}

tNodeData makeSymbolNode(std::shared_ptr<const tSymbDef> owned)
{
    tNodeData n = makeSymbolNode(*owned);
    n.owned = std::move(owned);
    return n;
}

bool hasChildren(const tNodeData& node)
{
    if (!node.symbol)
        return false;
    const tSymbDef& s = *node.symbol;
    switch (node.role) {
    case NodeRole::Symbol:
        switch (s.typeCode) {
        case TypeCode::Pointer:
        case TypeCode::BitSet8:
        case TypeCode::BitSet16:
            return true;
        case TypeCode::Array:
            // An array opens only when its first dimension counts at least one element, a record
            // only when member 1 exists.
            return s.array && s.array->count[0] > 0;
        case TypeCode::Record:
            return s.members && s.members->size() > 1 && (*s.members)[1];
        case TypeCode::Pipe:
            return s.pipeDepth > 0;
        default:
            return false;
        }
    case NodeRole::PointerTarget:
        // A pointer target opens only when the pointed-to type is a bit set; its child shows the
        // pointer's storage.
        return s.link && (s.link->elementType == TypeCode::BitSet8 ||
                          s.link->elementType == TypeCode::BitSet16);
    default:
        return false;
    }
}

std::vector<tNodeData> childNodes(const tNodeData& node)
{
    // hasChildren has already checked the symbol and, for a pointer target, its link, so the
    // dereferences below rely on it.
    if (!hasChildren(node))
        return {};
    const tSymbDef& s = *node.symbol;
    if (node.role == NodeRole::PointerTarget)
        return {storageLeaf(*s.link)};
    switch (s.typeCode) {
    case TypeCode::Pointer:
        return {pointerTarget(s)};
    case TypeCode::Array:
        return {arrayInfo(s)};
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
        return {storageLeaf(s)};
    case TypeCode::Record:
        return recordMembers(s);
    case TypeCode::Pipe:
        return pipeElements(s);
    default:
        return {};
    }
}

QString nodeText(const tNodeData& node, TreeKind tree)
{
    if (node.isGroup())
        return node.caption;
    const bool routine = node.role == NodeRole::Symbol && node.symbol && isRoutine(*node.symbol);
    // Routines read type first, other symbols name first; empty columns are skipped rather than
    // leaving double blanks.
    QString text = routine ? node.type + QLatin1Char(' ') + node.name
                           : node.name + QLatin1Char(' ') + node.type;
    for (const QString* column : {&node.detail, &node.extra, &node.fifth}) {
        if (!column->isEmpty())
            text += QLatin1Char(' ') + *column;
    }
    if (tree == TreeKind::Project && node.role == NodeRole::Symbol && node.symbol &&
        node.symbol->exported)
        text += QStringLiteral(" in ") + QFileInfo(node.symbol->definingFile).completeBaseName();
    if (!node.note.isEmpty())
        text += QLatin1Char(' ') + node.note;
    return text;
}

std::vector<const tSymbDef*> unitTreeSymbols(const SymbolDatabase& db, int unitIndex)
{
    std::vector<const tSymbDef*> out;
    // Entry 0 is the program's, so it and any index out of range give no symbols; names missing
    // from their dictionary are skipped.
    if (unitIndex <= 0 || unitIndex >= db.unitCount())
        return out;
    const TDict& u = db.unit(unitIndex);
    for (const QString& name : u.names) {
        if (const tSymbDef* s = u.dictionary.find(name))
            out.push_back(s);
    }
    for (const QString& name : u.exportNames) {
        if (const tSymbDef* s = u.exports.find(name))
            out.push_back(s);
    }
    return out;
}

SymbolJump jumpTargetFor(const tSymbDef& top, TreeKind tree, const SymbolDatabase& db)
{
    SymbolJump jump;
    // An empty file in the result sends the double-click to the declaration window.
    if (tree == TreeKind::System || top.fileNumber < 0)
        return jump;
    const QString name = kit::normalizeSeparators(db.file(top.fileNumber).fileName);
    if (name.isEmpty())
        return jump;
    QString path = name;
    // A relative file name is taken from the folder of the project's main file.
    if (!kit::isAbsoluteStoredPath(name))
        path = QFileInfo(db.mainFile).absolutePath() + QLatin1Char('/') + name;
    jump.file = kit::findExistingPath(path);
    jump.line = qMax(1, int(top.sourceLine));
    return jump;
}

DropInsertion insertDroppedName(const QString& line, int x, const QString& name)
{
    DropInsertion out;
    out.line = line;
    const int column = qMax(1, x);
    // For line "ab" and x = 5 the pad is 2, the line becomes "ab  " + name, and inserted is the
    // name's length plus 2; x of 0 or less counts as column 1.
    const int pad = qMax(0, column - 1 - int(line.size()));
    out.line += QString(pad, QLatin1Char(' '));
    out.line.insert(column - 1, name);
    out.inserted = int(name.size()) + pad;
    return out;
}
