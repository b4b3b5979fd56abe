/*
 * Builds the status-line texts for a symbol under the mouse and finds that symbol. DeclarationText
 * asks typeAndValue for a type phrase and a value phrase, then frames them by the symbol's kind. A
 * type code that typeAndValue does not list yields an empty text. FindHoverSymbol maps the
 * editor's file to a file table number, searches that file's unit dictionary and exports, and then
 * the export dictionaries of all units through FindInExports. ClockText and EnumHintText format
 * single figures.
 */
#include "symbols/DeclarationText.h"

#include "symbols/SymbolValueText.h"

#include <QFileInfo>
#include <cstring>

namespace {

// Masks the value to the given number of hex digits before padding, so a negative value shows only
// its low digits: hex(-1, 2) gives "$FF" and hex(10, 4) gives "$000A". Sixteen or more digits take
// all 64 bits, since shifting a 64-bit one by 64 is undefined.
QString hex(qint64 v, int digits)
{
    const quint64 mask = digits >= 16 ? ~quint64(0) : (quint64(1) << (4 * digits)) - 1;
    return QLatin1Char('$') + QString::number(quint64(v) & mask, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString dec(qint64 v) { return QString::number(v); }
QString withDecimal(const QString& text, qint64 v) { return text + QStringLiteral(" [") + dec(v) + QLatin1Char(']'); }

// Reads the low 32 bits as a single-precision IEEE float through memcpy and prints up to 8
// significant digits.
QString floatText(qint64 v)
{
    const quint32 bits = quint32(quint64(v) & 0xFFFFFFFFu);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return QString::number(double(f), 'g', 8);
}

// An array symbol names its element type through its array description when that has an element,
// and through elementType otherwise.
QString elementName(const tSymbDef& s)
{
    if (s.array && s.array->element)
        return typeDisplayName(s.array->element->typeCode);
    return typeDisplayName(s.elementType);
}

struct TypeAndValue {
    QString type;
    QString value;
    bool ok = true;
};

// The value starts as the symbol's value in four hex digits, which a variable of most types keeps
// as its address; constants and types replace it with a text that depends on the type code. ok
// turns false for any type code not listed, and DeclarationText then returns nothing.
TypeAndValue typeAndValue(const tSymbDef& s)
{
    const bool variable = s.kind == SymKind::Variable;
    const qint64 v = s.value;
    TypeAndValue out{typeDisplayName(s.typeCode), hex(v, 4)};
    switch (s.typeCode) {
    case TypeCode::Byte:
        if (!variable)
            out.value = withDecimal(hex(v, 2), v);
        break;
    case TypeCode::Char:
        if (!variable)
            out.value = QLatin1Char('"') + QChar(char16_t(v & 0xFFFF)) + QLatin1Char('"');
        break;
    case TypeCode::Boolean:
        if (!variable)
            out.value = v != 0 ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case TypeCode::Integer:
    case TypeCode::LongInt:
    case TypeCode::Int64:
        if (!variable)
            out.value = withDecimal(dec(v), v);
        break;
    case TypeCode::Word:
        if (!variable)
            out.value = withDecimal(hex(v, 4), v);
        break;
    case TypeCode::Pointer:
        out.type += QStringLiteral(" to ") + typeDisplayName(s.elementType);
        if (!variable)
            out.value = hex(v, 4) + QLatin1Char('^');
        break;
    case TypeCode::LongWord:
        if (!variable)
            out.value = withDecimal(hex(v, 8), v);
        break;
    case TypeCode::Float:
        if (!variable)
            out.value = floatText(v);
        break;
    case TypeCode::Word64:
        if (!variable)
            out.value = withDecimal(hex(v, 16), v);
        break;
    case TypeCode::Fix64:
    case TypeCode::BitSet8:
    case TypeCode::BitSet16:
    case TypeCode::Enum:
    case TypeCode::Sema:
        if (!variable)
            out.value = SymbolValueText(s);
        break;
    // The type reads as the dimension texts in order followed by the element, for example
    // "[0..9][1..4] of Byte"; the byte count comes from the array's total size, or from the
    // symbol's size when it has no array description.
    case TypeCode::Array: {
        if (s.array)
            for (const QString& t : s.array->texts)
                out.type += t;
        out.type += QStringLiteral(" of ") + elementName(s);
        const QString bytes = QStringLiteral("  bytes : ") + dec(s.array ? s.array->totalSize : s.size);
        out.value = variable ? hex(v, 4) + bytes : bytes;
        break;
    }
    case TypeCode::String:
        // Shows the size less one, so a string of size 21 reads "[20]"; constants and types of
        // this type show no value.
        out.type += QLatin1Char('[') + dec(s.size - 1) + QLatin1Char(']');
        if (!variable)
            out.value.clear();
        break;
    case TypeCode::Record:
        // A variable shows its address and size, "$0060  bytes: 12"; a type or constant gets "
        // [bytes: 12]", which DeclarationText appends right after the type.
        out.value = variable ? hex(v, 4) + QStringLiteral("  bytes: ") + dec(s.size)
                             : QStringLiteral(" [bytes: ") + dec(s.size) + QLatin1Char(']');
        break;
    case TypeCode::Pipe:
        if (variable)
            out.type += QLatin1Char('[') + dec(s.pipeDepth) + QStringLiteral("] of ") + typeDisplayName(s.elementType);
        else
            out.value = SymbolValueText(s);
        break;
    case TypeCode::Bit8:
    case TypeCode::Bit16:
        if (variable)
            out.value.insert(out.value.size() - 4, QLatin1Char('.'));
        else
            out.value = SymbolValueText(s);
        break;
    default:
        out.ok = false;
    }
    return out;
}

} // namespace

// Variables read "Var name type [addr: value]", with "EEp" put before the whole text when the
// storage class is EEPROM, giving "EEpVar ...".
QString DeclarationText(const tSymbDef& s)
{
    const TypeAndValue tv = typeAndValue(s);
    if (!tv.ok)
        return {};
    switch (s.kind) {
    case SymKind::Variable: {
        const QString text = QStringLiteral("Var ") + s.name + QLatin1Char(' ') + tv.type + QStringLiteral(" [addr: ") + tv.value + QLatin1Char(']');
        return s.storageClass == Storage::Eeprom ? QStringLiteral("EEp") + text : text;
    }
    // Kinds 2 and 3 both read as constants; the " = value" part is left out when the value text is
    // empty, as it is for strings.
    case 2:
    case 3:
        return QStringLiteral("Const ") + s.name + QStringLiteral(" : ") + tv.type
               + (tv.value.isEmpty() ? QString() : QStringLiteral(" = ") + tv.value);
    case SymKind::Type:
        return QStringLiteral("Type ") + s.name + QStringLiteral(" : ") + tv.type + tv.value;
    default:
        return {};
    }
}

// Hertz above 999999 are shown in MHz, all others in kHz, each with three decimals: 1000000 gives
// "1.000MHz" and 999999 gives "999.999kHz".
QString ClockText(qint64 hertz)
{
    if (hertz > 999999)
        return QString::number(double(hertz) / 1000000.0, 'f', 3) + QStringLiteral("MHz");
    return QString::number(double(hertz) / 1000.0, 'f', 3) + QStringLiteral("kHz");
}

// Units are searched from index 0 upward and the first export dictionary holding the word wins;
// unitIndex, when not null, receives that unit's index and is left untouched when nothing matches.
tSymbDef* FindInExports(const SymbolDatabase& db, const QString& word, int* unitIndex)
{
    for (int u = 0; u < db.unitCount(); ++u) {
        if (tSymbDef* s = db.unit(u).exports.find(word)) {
            if (unitIndex)
                *unitIndex = u;
            return s;
        }
    }
    return nullptr;
}

// Only the part after the directory is compared, ignoring case, so "src/Main.pas" matches an entry
// "MAIN.PAS" in any directory. File numbers run from 1 to fileCount inclusive; a name that is
// empty once its directory is removed gives 0.
int FileNumberOf(const SymbolDatabase& db, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty())
        return 0;
    for (int n = 1; n <= db.fileCount(); ++n) {
        const QString entry = db.file(n).fileName;
        if (!entry.isEmpty() && QFileInfo(entry).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return n;
    }
    return 0;
}

HoverMatch FindHoverSymbol(const SymbolDatabase& db, const QString& fileName, const QString& word)
{
    HoverMatch match;
    if (word.isEmpty())
        return match;
    const int number = FileNumberOf(db, fileName);
    if (number == 0) {
        // A file of no unit (an include file, say): a known name counts, but shows nothing.
        match.found = db.unit(0).dictionary.find(word) || FindInExports(db, word);
        match.fromExports = match.found;
        return match;
    }
    // A known file leads to its unit; a unit that isFree reports no match at all, without trying
    // any export dictionary.
    const TDict& unit = db.unit(db.file(number).unitIndex);
    if (unit.isFree())
        return match;
    // The unit's own dictionary is tried before its exports, and both before the other units'
    // exports, so a local name hides an exported one of the same spelling; fromExports stays false
    // here.
    if (const tSymbDef* s = unit.dictionary.find(word); s || (s = unit.exports.find(word))) {
        match.symbol = s;
        match.found = true;
        return match;
    }
    // Only this match comes from the export dictionaries of all units, which the caller learns
    // through fromExports.
    if (const tSymbDef* s = FindInExports(db, word)) {
        match.symbol = s;
        match.found = true;
        match.fromExports = true;
    }
    return match;
}

QString EnumHintText(const QString& word, qint64 value)
{
    return QStringLiteral("type enum : ") + word + QStringLiteral(" = ") + QString::number(value);
}
