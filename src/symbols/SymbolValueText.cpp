/*
 * Formats a symbol's value for display by its type code: hexadecimal with a "$" prefix for the
 * unsigned types, decimal for the signed ones, words for booleans and nil pointers, and
 * enumeration names for enums and bit sets. Type codes without a case show "...".
 */
#include "symbols/SymbolValueText.h"

#include <cstring>

namespace {

QString hex(qint64 v, int digits)
{
    // Keeps only the low 4 × digits bits and pads with zeros: v = -1 with 4 digits gives "$FFFF",
    // and v = 0x1A2 with 2 digits gives "$A2".
    const quint64 mask = digits >= 16 ? ~quint64(0) : (quint64(1) << (4 * digits)) - 1;
    return QLatin1Char('$') + QString::number(quint64(v) & mask, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// Fix64: upper 32 bits integral part, lower 32 bits fraction; nine decimals at most.
QString fix64Text(qint64 v)
{
    QString text;
    quint64 u = quint64(v);
    if (v < 0) {
        text = QStringLiteral("-");
        // The magnitude is formatted and the sign is put in front, so the fraction part is never
        // negative.
        u = 0 - u;
    }
    text += QString::number(u >> 32);
    const double fraction = double(u & 0xFFFFFFFFu) / 4294967296.0;
    // Ten decimals are printed, the leading "0." is cut off and nine are kept, and trailing zeros
    // are chopped down to one digit: 0x180000000 gives "1.5", and 0x100000000 gives "1.0".
    QString decimals = QString::number(fraction, 'f', 10).mid(2, 9);
    while (decimals.size() > 1 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return text + QLatin1Char('.') + decimals;
}

QString setText(const tSymbDef& s, int bits)
{
    QStringList names;
    for (int bit = 0; bit < bits; ++bit) {
        // Bit k names enumeration entry k + 1, so a value of 5 lists entries 1 and 3; without an
        // enumeration each set bit adds an empty name.
        if ((quint64(s.value) >> bit) & 1)
            names << (s.enumeration ? (*s.enumeration)[bit + 1] : QString());
    }
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString SymbolValueText(const tSymbDef& s)
{
    const qint64 v = s.value;
    switch (s.typeCode) {
    case TypeCode::Byte:
        return hex(v, 2);
    case TypeCode::Sema:
    case TypeCode::SysTimer8:
    case TypeCode::SysTimer:
    case TypeCode::LongInt:
    case TypeCode::Int64:
    case TypeCode::Pipe:
        return QString::number(v);
    case TypeCode::Char:
        if (v >= 32 && v <= 127)
            return QString(QChar(char16_t(v)));
        return QLatin1Char('#') + QString::number(v);
    case TypeCode::Boolean:
    case TypeCode::DevLock:
    case TypeCode::Bit8:
    case TypeCode::Bit16:
        return v == 0 ? QStringLiteral("false") : QStringLiteral("true");
    case TypeCode::Integer:
        // Only the low 16 bits count, read as signed, so 0xFFFF shows -1.
        return QString::number(qint16(quint16(v)));
    case TypeCode::Word:
    case TypeCode::File:
        return hex(v, 4);
    case TypeCode::Pointer:
    case TypeCode::PointerTarget:
        return v == 0 ? QStringLiteral("NIL") : hex(v, 4);
    case TypeCode::LongWord:
        return hex(v, 8);
    case TypeCode::SysTimer32:
        return QString::number(quint32(v));
    case TypeCode::Float: {
        // The low 32 bits are reinterpreted as an IEEE single and printed with eight significant
        // digits.
        const quint32 bits = quint32(v);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return QString::number(double(f), 'g', 8);
    }
    case TypeCode::Fix64:
        return fix64Text(v);
    case TypeCode::String:
        return QString();
    case TypeCode::BitSet8:
        return setText(s, 8);
    case TypeCode::BitSet16:
        return setText(s, 16);
    case TypeCode::Enum: {
        if (!s.enumeration)
            return QString();
        // The low byte selects the name, one slot past it because entry 0 is the type's name; a
        // value without a name shows "[...]".
        const QString& name = (*s.enumeration)[(v & 0xFF) + 1];
        return name.isEmpty() ? QStringLiteral("[...]") : name;
    }
    case TypeCode::Int8:
        return QString::number(qint8(quint8(v)));
    default:
        return QStringLiteral("...");
    }
}
