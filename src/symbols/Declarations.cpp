// Declarations of the definition part: type word and type-dependent fields, storage, source
// line; named types looked up and copied; declarations whose type is not yet known are deferred
// and tried again after each "TYPE" record and at the end of the definition part.
#include "symbols/DefinitionReader.h"

#include <algorithm>
#include <charconv>

namespace {

// Deepest record nesting recordFields follows; a deeper record keeps only its header member, so a
// damaged definition part cannot recurse without bound.
constexpr int kMaxRecordNesting = 32;
constexpr qint64 kSizeLimit = qint64(1) << 40; // sizes beyond any target's memory

QString latin1(QByteArrayView v)
{
    return QString::fromLatin1(v);
}

// Takes size and category from the type table for the code; callers then overwrite the size where
// the declaration gives its own, as for strings, arrays and records.
void setType(tSymbDef* s, quint8 code)
{
    s->typeCode = code;
    s->size = typeInfo(code).size;
    s->category = typeInfo(code).category;
}

// Every size, bound and count read from the definition part passes through here, so it stays
// within plus or minus 2^40.
qint64 clampSize(qint64 v)
{
    return std::clamp<qint64>(v, -kSizeLimit, kSizeLimit);
}

// What a field or element adds to the size of what holds it.
qint64 heldSize(const tSymbDef* s)
{
    // An array contributes its computed total size rather than its own size, and a pointer always
    // 2 bytes, whatever target details were copied into it.
    switch (s->typeCode) {
    case TypeCode::Array:
        return s->array ? s->array->totalSize : 0;
    case TypeCode::Pointer:
        return 2;
    default:
        return s->size;
    }
}

// "[low..high]" of an array dimension.
QString boundsText(qint64 low, qint64 high)
{
    // The buffer holds the worst case: "[" plus up to 20 characters for each 64-bit number, sign
    // included, plus ".." and "]", 44 characters in all. Low 0 and high 9 give "[0..9]".
    char text[48] = "[";
    char* p = std::to_chars(text + 1, text + 21, low).ptr;
    *p++ = '.';
    *p++ = '.';
    p = std::to_chars(p, p + 20, high).ptr;
    *p++ = ']';
    return QString::fromLatin1(text, p - text);
}

bool isProcedureType(quint8 code)
{
    // Relies on the procedure-like codes lying in one range from Procedure to Task.
    return code >= TypeCode::Procedure && code <= TypeCode::Task;
}

} // namespace

// A type is looked up in the private unit's dictionary first, when one is set (m_privateUnit not
// negative), and then in unit 0's dictionary, so a unit's own type hides a global one of the same
// name.
const tSymbDef* DefinitionReader::lookupType(QByteArrayView name) const
{
    if (m_privateUnit >= 0) {
        if (const tSymbDef* t = m_db.unit(m_privateUnit).dictionary.find(name))
            return t;
    }
    return m_db.unit(0).dictionary.find(name);
}

const tNameList* DefinitionReader::enumerationOf(QByteArrayView name) const
{
    const tSymbDef* t = lookupType(name);
    return t ? t->enumeration : nullptr;
}

// Advances i only when another line exists before m_end; otherwise it reports the declaration as
// truncated, leaves i unchanged and the caller skips the continuation.
bool DefinitionReader::nextLine(int& i, const tSymbDef* s)
{
    if (i + 1 >= m_end) {
        m_ctx.reportDamage(QStringLiteral("truncated"), i,
                           QStringLiteral("the declaration of %1 is incomplete; recompile project!")
                               .arg(s->name));
        return false;
    }
    ++i;
    return true;
}

// Fills s from the declaration line at i and any continuation lines, leaving i on the last line
// used. The cursor reads left to right, so each case reads its type details first, then
// storagePart, then sourceLinePart, which looks past the ';'. The result is empty when the type is
// settled, or names the type still awaited; recordFields defers such a symbol under that name and
// retryDeferred later parses the same line again.
QString DefinitionReader::parseDeclaration(tSymbDef* s, int& i, quint8 kind, int depth)
{
    LineCursor c(m_ctx.line(i));
    s->name = m_ctx.names.text(c.name());
    s->kind = kind;
    const QByteArrayView typeWord = c.typeWord();
    const quint8 code = typeCodeForWord(typeWord);
    setType(s, code);
    QString awaited;

    switch (code) {
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
        // A set names its enumeration type right after the type word.
        s->enumeration = enumerationOf(c.word());
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        break;
    case TypeCode::File:
        fileElement(c, s, false);
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        break;
    case TypeCode::Pipe:
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        // A pipe's element type and its depth follow on the next line.
        if (nextLine(i, s)) {
            LineCursor e(m_ctx.line(i));
            fileElement(e, s, true);
            s->pipeDepth = e.value();
        }
        break;
    case TypeCode::Enum:
        // An enumeration type lists its values on the next line; a variable or constant of an
        // enumeration type only names that type.
        if (kind == SymKind::Type || kind == SymKind::LocalType) {
            storagePart(c, s, kind);
            sourceLinePart(c, s);
            if (nextLine(i, s)) {
                LineCursor e(m_ctx.line(i));
                enumValues(e, s);
            }
        } else {
            s->enumeration = enumerationOf(c.word());
            storagePart(c, s, kind);
            sourceLinePart(c, s);
        }
        break;
    case TypeCode::Array:
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        if (nextLine(i, s)) {
            LineCursor e(m_ctx.line(i));
            arrayElement(e, s);
        }
        break;
    case TypeCode::Record:
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        recordFields(s, i, depth);
        break;
    case TypeCode::Pointer:
        awaited = pointerTarget(c, s);
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        break;
    case TypeCode::String:
        s->size = clampSize(c.value());
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        break;
    // storagePart runs before the copy so the address, storage class and target name read from
    // this line can be put back after *s = *t overwrites every field with the named type's. When
    // the type is not known yet the symbol keeps the Named code and its type word is returned to
    // wait.
    case TypeCode::Named: {
        storagePart(c, s, kind);
        if (const tSymbDef* t = lookupType(typeWord)) {
            const QString name = s->name;
            const qint64 value = s->value;
            const quint8 storage = s->storageClass;
            const QString targetName = s->targetName;
            *s = *t;
            s->name = name;
            s->value = value;
            s->storageClass = storage;
            s->targetName = targetName;
            s->kind = kind;
            s->baseType = t;
            s->exported = false;  // set by the record that enters the symbol
            s->sourceLine = 0;    // read again below
        } else {
            awaited = latin1(typeWord);
        }
        sourceLinePart(c, s);
        break;
    }
    default:
        storagePart(c, s, kind);
        sourceLinePart(c, s);
        break;
    }
    // Set after every case, since copying a named type would otherwise leave that type's file
    // number.
    s->fileNumber = m_fileNumber;
    return awaited;
}

// Reads the location part according to the kind. Kinds not listed, and variables or locals without
// a ',' next, keep their value untouched; a variable whose section word is none of the four gets
// value 0 and keeps its storage class.
void DefinitionReader::storagePart(LineCursor& c, tSymbDef* s, quint8 kind)
{
    qint64 value = 0;
    switch (kind) {
    case SymKind::Variable: {
        if (c.peek() != ',')
            return;
        const QByteArrayView w = c.word();
        if (w == QByteArrayView("RAM")) {
            value = c.value();
            s->storageClass = Storage::GlobalRam;
        } else if (w == QByteArrayView("EEPROM")) {
            value = c.value();
            s->storageClass = Storage::Eeprom;
        } else if (w == QByteArrayView("USER")) {
            value = c.value();
            s->storageClass = Storage::UserData;
        } else if (w == QByteArrayView("BANK")) {
            // The bank number defaults to 1 when its word is not a number and goes above the
            // address: bank 2 with address $0100 gives $20100.
            qint64 bank = 1;
            if (!convertValue(c.word(), &bank))
                bank = 1;
            value = c.value() + qint64(quint64(bank & 0xFFFF) << 16);
            s->storageClass = Storage::Bank;
        }
        break;
    }
    case SymKind::LocalVariable:
    case SymKind::RefParam:
        if (c.peek() != ',')
            return;
        value = c.value();
        s->storageClass = kind == SymKind::LocalVariable ? Storage::Local : Storage::LocalVarRef;
        break;
    case SymKind::Constant: {
        const QByteArrayView w = c.word();
        if (w == QByteArrayView("ROM")) {
            value = c.value();
            s->storageClass = Storage::Rom;
            // A ROM value below zero, whose upper 32 bits are then negative, turns the type code
            // to Named.
            if ((value >> 32) < 0)
                s->typeCode = TypeCode::Named;
        } else if (s->typeCode == TypeCode::Pointer && isProcedureType(s->elementType)) {
            s->targetName = latin1(c.word());
            s->storageClass = Storage::Immediate;
        } else {
            value = c.value();
            s->storageClass = Storage::Immediate;
        }
        break;
    }
    default:
        return;
    }
    s->value = value;
}

// The source line defaults to 1 and is replaced only by a number from 1 to INT32_MAX found after
// the first ';' at or past the cursor; "...;42" gives 42, and a ';' that ends the line keeps the
// default.
void DefinitionReader::sourceLinePart(LineCursor& c, tSymbDef* s)
{
    if (s->sourceLine == 0)
        s->sourceLine = 1;
    const QByteArrayView line = c.line();
    const qsizetype semi = line.indexOf(';', c.pos());
    if (semi < 0 || semi + 1 >= line.size())
        return;
    LineCursor v(line, semi + 1);
    const qint64 n = v.value();
    if (n >= 1 && n <= INT32_MAX)
        s->sourceLine = qint32(n);
}

// Element of a file or pipe: a type word with the details of its type.
void DefinitionReader::fileElement(LineCursor& c, tSymbDef* s, bool pipe)
{
    const quint8 code = typeCodeForWord(c.typeWord());
    s->elementType = code;
    // A file's own size is 2 whatever its element; a pipe takes its element's size, which the
    // record, array and string cases below may replace.
    s->size = pipe ? typeInfo(code).size : 2;
    switch (code) {
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
    case TypeCode::Enum:
        s->enumeration = enumerationOf(c.word());
        break;
    case TypeCode::Record:
        if (const tSymbDef* t = lookupType(c.word())) {
            s->members = t->members;
            s->size = t->size;
        }
        break;
    case TypeCode::Array:
        if (const tSymbDef* t = lookupType(c.word())) {
            // The array description is shared with the named type, and the pipe's size becomes one
            // element's size.
            s->array = t->array;
            s->size = t->array && t->array->element ? t->array->element->size : 0;
        }
        break;
    case TypeCode::String:
        if (pipe)
            s->size = clampSize(c.value());
        break;
    default:
        break;
    }
}

// Builds a new element symbol of the same kind as s and a new array description, then reads four
// pairs of low bound and element count from the line, whether or not each dimension is in use.
void DefinitionReader::arrayElement(LineCursor& c, tSymbDef* s)
{
    tSymbDef* e = m_db.newSymbol();
    const quint8 code = typeCodeForWord(c.typeWord());
    setType(e, code);
    e->kind = s->kind;
    switch (code) {
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
    case TypeCode::Enum:
        e->enumeration = enumerationOf(c.word());
        break;
    case TypeCode::String:
        e->size = clampSize(c.value());
        break;
    case TypeCode::Pointer: {
        const QByteArrayView target = c.typeWord();
        e->elementType = typeCodeForWord(target);
        if (e->elementType == TypeCode::Named) {
            const QByteArrayView name = c.word();
            e->baseType = lookupType(name);
        }
        e->size = 2;
        break;
    }
    case TypeCode::Record: {
        const QByteArrayView name = c.word();
        e->name = m_ctx.names.text(name);
        if (const tSymbDef* t = lookupType(name)) {
            e->members = t->members;
            e->size = t->size;
            e->baseType = t;
        }
        break;
    }
    default:
        break;
    }
    tArrDef& a = *m_db.newArray();
    s->array = &a;
    a.element = e;
    s->elementType = code;
    for (int d = 0; d < 4; ++d) {
        a.low[size_t(d)] = clampSize(c.value());
        a.count[size_t(d)] = clampSize(c.value());
    }
    const int used = a.dimensionsInUse();
    // With no dimension in use the element count, and so the total size, is 0; otherwise the
    // counts multiply: 10 by 4 gives 40.
    a.elementCount = used > 0 ? 1 : 0;
    for (int d = 0; d < used; ++d) {
        // Both factors are at most 2^40: saturate instead of overflowing on a damaged record.
        const qint64 count = a.count[size_t(d)];
        a.elementCount = (count != 0 && qAbs(a.elementCount) > kSizeLimit / qAbs(count))
                             ? ((a.elementCount < 0) != (count < 0) ? -kSizeLimit : kSizeLimit)
                             : clampSize(a.elementCount * count);
        // Each text runs from the low bound to low plus count less one: low 1 and count 10 give
        // "[1..10]".
        a.texts[size_t(d)] = boundsText(a.low[size_t(d)], a.low[size_t(d)] + a.count[size_t(d)] - 1);
    }
    // The product is checked in double first, so an element count and element size near the limit
    // give kSizeLimit instead of overflowing; 40 elements of 2 bytes give 80.
    a.totalSize = clampSize(qint64(double(a.elementCount) * double(e->size) > double(kSizeLimit)
                                       ? kSizeLimit
                                       : a.elementCount * e->size));
}

// Slot 0 of the new name list holds the type's own name and value v sits in slot v + 1. The
// leading number is the highest index, capped at 255, so at most 256 names are read; a name
// followed by '=' takes that value, others take their position.
void DefinitionReader::enumValues(LineCursor& c, tSymbDef* s)
{
    tNameList* names = m_db.newNameList();
    names->set(0, s->name);
    s->enumeration = names;
    const qint64 last = std::min<qint64>(c.value(), 255);
    qint64 largest = 0;
    for (qint64 k = 0; k <= last; ++k) {
        const QString name = m_ctx.names.text(c.word());
        qint64 v = k;
        if (c.peekNonBlank() == '=')
            v = c.value();
        largest = std::max(largest, v);
        if (v >= 0 && v <= 255 && !name.isEmpty())
            names->set(v + 1, name);
    }
    // Values outside 0 to 255 get no name but still set the size: a largest value of 300 gives 2
    // bytes, 70000 gives 4.
    s->size = largest <= 255 ? 1 : largest <= 65535 ? 2 : 4;
}

void DefinitionReader::recordFields(tSymbDef* s, int& i, int depth)
{
    // The member list starts with a header entry carrying the record's name and, at the end, its
    // total size; it is attached before the nesting check so even a too-deep record has one.
    tMemberList* members = m_db.newMemberList();
    members->reserve(8);
    tSymbDef* header = m_db.newSymbol();
    header->name = s->name;
    header->typeCode = TypeCode::Record;
    header->sourceLine = s->sourceLine;
    members->push_back(header);
    s->members = members;
    if (depth >= kMaxRecordNesting) {
        m_ctx.reportDamage(QStringLiteral("nesting"), i,
                           QStringLiteral("records nested too deeply; recompile project!"));
        return;
    }
    qint64 size = 0;
    // Each field is parsed as a type one level deeper, which consumes its own continuation lines,
    // until an END line or the end of the data.
    while (true) {
        if (!nextLine(i, s))
            break;
        if (startsWith(m_ctx.line(i), "END"))
            break;
        const int first = i;
        tSymbDef* field = m_db.newSymbol();
        const QString awaited = parseDeclaration(field, i, SymKind::Type, depth + 1);
        field->definingFile = m_currentFileName;
        // The field's first line is kept so a deferred field is parsed again from its own start.
        if (!awaited.isEmpty())
            defer(field, first, SymKind::Type, awaited);
        // The header takes one of the kMemberSlots, so at most kMemberSlots - 1 fields are kept;
        // later ones are still parsed to move past their lines but add neither a member nor size.
        if (members->size() < size_t(kMemberSlots)) {
            members->push_back(field);
            size = clampSize(size + heldSize(field));
        } else {
            m_ctx.reportDamage(QStringLiteral("fields"), first,
                               QStringLiteral("record %1 has more than %2 fields; the rest are not shown")
                                   .arg(s->name)
                                   .arg(kMemberSlots - 1));
        }
    }
    s->size = size;
    header->size = size;
}

// Reads what the pointer points to and returns the type name to wait for when a named target is
// not known yet; every other target is settled at once.
QString DefinitionReader::pointerTarget(LineCursor& c, tSymbDef* s)
{
    const QByteArrayView target = c.typeWord();
    const quint8 code = typeCodeForWord(target);
    s->elementType = code;
    switch (code) {
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
    case TypeCode::Enum:
        s->enumeration = enumerationOf(c.word());
        return {};
    case TypeCode::String:
        c.value(); // the length; a pointer's own size stays 2
        return {};
    case TypeCode::Named:
        break;
    default:
        return {};
    }
    const tSymbDef* t = lookupType(target);
    if (!t)
        return latin1(target);
    // A pointer to a named pointer type becomes a copy of that type, keeping its own name, kind
    // and storage class; value is cleared because storagePart reads it afterwards.
    if (t->typeCode == TypeCode::Pointer) {
        const QString name = s->name;
        const quint8 kind = s->kind;
        const quint8 storage = s->storageClass;
        *s = *t;
        s->name = name;
        s->kind = kind;
        s->storageClass = storage;
        s->value = 0;
        s->exported = false;
        s->sourceLine = 0;
    } else {
        // Any other named target lends its type code and shares its enumeration, array and member
        // descriptions.
        s->elementType = t->typeCode;
        s->enumeration = t->enumeration;
        s->array = t->array;
        s->members = t->members;
    }
    s->baseType = t;
    return {};
}

// Files the waiting declaration under the key of the awaited name so retryDeferred can find it
// once that name is entered; past kMaxDeferred declarations a symbol is reported and keeps its
// unresolved type. m_waiting counts those not yet resolved.
void DefinitionReader::defer(tSymbDef* s, int lineIndex, quint8 kind, const QString& awaited)
{
    if (int(m_ctx.deferred.size()) >= kMaxDeferred) {
        m_ctx.reportDamage(QStringLiteral("deferred"), lineIndex,
                           QStringLiteral("more than %1 declarations wait for their type; %2 keeps "
                                          "an unknown type")
                               .arg(kMaxDeferred)
                               .arg(s->name));
        return;
    }
    m_awaiting[NameDictionary::keyOf(awaited)].push_back(int(m_ctx.deferred.size()));
    m_ctx.deferred.push_back({m_privateUnit, lineIndex, kind, s, false});
    ++m_waiting;
}

void DefinitionReader::retryDeferred(bool all)
{
    // Only a declaration waiting for a name entered since the last try can resolve now (the
    // final try takes them all), so a long definition part stays linear.
    std::vector<int> todo;
    if (all) {
        for (int k = 0; k < int(m_ctx.deferred.size()); ++k)
            todo.push_back(k);
    } else {
        for (const QString& name : m_enteredSinceRetry) {
            auto it = m_awaiting.constFind(name);
            if (it != m_awaiting.cend())
                todo.insert(todo.end(), it->begin(), it->end());
        }
        std::sort(todo.begin(), todo.end());
        todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
    }
    m_enteredSinceRetry.clear();
    const int savedPrivate = m_privateUnit;
    const int savedFile = m_fileNumber;
    // Later entries are tried first. Each declaration is parsed again with the unit and file
    // number it was first read under, which parseDeclaration uses for lookups and sets on the
    // symbol; the reader's own unit and file are restored after the loop.
    for (auto it = todo.rbegin(); it != todo.rend(); ++it) {
        DeferredDecl& d = m_ctx.deferred[size_t(*it)];
        if (d.resolved)
            continue;
        tSymbDef* s = d.symbol;
        // Where the symbol was declared stays as first read.
        const QString definingFile = s->definingFile;
        const bool exported = s->exported;
        const qint32 fileNumber = s->fileNumber;
        const quint8 storage = s->storageClass;
        m_privateUnit = d.unitIndex;
        m_fileNumber = fileNumber;
        s->storageClass = storage;
        // A copy of the line index is passed so the stored one stays on the declaration's first
        // line for any later try.
        int line = d.lineIndex;
        d.resolved = parseDeclaration(s, line, d.kind).isEmpty();
        if (d.resolved)
            --m_waiting;
        s->definingFile = definingFile;
        s->exported = exported;
    }
    m_privateUnit = savedPrivate;
    m_fileNumber = savedFile;
}
