// Type constructors, constant expressions and the values of typed constants.
#include "Parser.h"

namespace pc {
namespace {

TypeRef makeType(int code, int size)
{
    auto t = std::make_shared<Type>();
    t->code = code;
    t->size = size;
    return t;
}

// Writes the low byte first, taking two's-complement bytes through the unsigned cast: -2 with size
// 2 gives FE FF, and 300 with size 1 is cut to 0x2C.
QByteArray littleEndian(qint64 v, int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b += char((quint64(v) >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

// Chooses the kind of type from the first token. name is the declared type name, or empty for a
// type written inline, and later checks use that emptiness to tell named types from anonymous
// ones.
TypeRef Parser::parseType(Scope& scope, const QString& name)
{
    const Nesting nesting(*this, m_tok);
    const Token at = m_tok;
    if (accept("^")) {
        // A pointer takes a type name after the caret rather than an inline type, and is always 2
        // bytes.
        TypeRef target = typeByName(scope, m_tok);
        TypeRef t = makeType(tPointer, 2);
        t->element = target;
        t->name = name;
        return t;
    }
    if (accept("(")) {
        TypeRef t = makeType(tEnum, 1);
        t->name = name;
        // next counts up from 0, and an explicit "= value" restarts the count from there: (A, B =
        // 5, C) gives 0, 5 and 6.
        qint64 next = 0;
        qint64 maxValue = 0;
        do {
            const Token vAt = m_tok;
            const QString vName = expectIdent();
            if (accept("="))
                next = constExpr(scope);
            // A negative value is reported but still declared, so parsing goes on.
            if (next < 0)
                m_c.error(vAt.file, vAt.line, vAt.col, QStringLiteral("Enumeration values must not be negative"));
            SymbolRef v = declare(scope, vName, SymKind::EnumValue, vAt);
            v->type = t;
            v->value = next;
            v->storage = Storage::Imm;
            t->values.append({vName, next});
            maxValue = qMax(maxValue, next);
            ++next;
        } while (accept(","));
        expect(")");
        if (t->values.size() > 256)
            m_c.error(at.file, at.line, at.col, QStringLiteral("Too many enumeration values"));
        // The size follows the largest value: 255 fits in 1 byte, 256 needs 2, and 70000 needs 4.
        t->size = maxValue <= 0xFF ? 1 : maxValue <= 0xFFFF ? 2 : 4;
        return t;
    }
    if (accept("array")) {
        expect("[");
        TypeRef t = makeType(tArray, 0);
        t->name = name;
        do {
            Dim d;
            const Token dAt = m_tok;
            // A dimension written as a named enumeration type stands for 0..count-1 of its values;
            // anything else is parsed as low..high constants.
            SymbolRef enumType = dAt.kind == Token::Ident ? scope.find(dAt.text) : SymbolRef();
            if (enumType && enumType->kind == SymKind::Type && enumType->type->code == tEnum) {
                advance();
                enumType->used = true;
                d.low = 0;
                d.count = enumType->type->values.size();
            } else {
                d.low = constExpr(scope);
                expect("..");
                const qint64 high = constExpr(scope);
                // For example, [1..10] gives low 1 and count 10, while [5..4] gives count 0 and is
                // reported.
                d.count = high - d.low + 1;
            }
            if (d.count <= 0 || d.count > 65536)
                m_c.error(dAt.file, dAt.line, dAt.col, QStringLiteral("Illegal array bounds"));
            t->dims.append(d);
        } while (accept(","));
        expect("]");
        expect("of");
        const Token eAt = m_tok;
        TypeRef element = parseType(scope, QString());
        // An anonymous inner array is folded into the outer one, so "array[0..1] of array[0..2] of
        // Byte" becomes one type with dimensions 2 and 3 and element Byte. An inner array with a
        // name stays as the element.
        if (element->code == tArray && element->name.isEmpty()) {
            t->dims += element->dims;
            element = element->element;
        }
        // The limit is checked after folding, so dimensions taken from inner arrays count too.
        if (t->dims.size() > 4)
            m_c.error(at.file, at.line, at.col, QStringLiteral("Arrays have at most 4 dimensions"));
        if (element->name.isEmpty() && (element->code == tRecord || element->code == tEnum))
            m_c.error(eAt.file, eAt.line, eAt.col, QStringLiteral("Element type must be a named type"));
        t->element = element;
        // Negative counts are treated as 0, so a bad bound gives size 0 rather than a negative
        // one. Sizes are capped at 0x7FFFFFFF; dimensions 2 and 3 of a 2-byte element give 12.
        qint64 count = 1;
        for (const Dim& d : t->dims)
            count *= qMax<qint64>(d.count, 0);
        t->size = int(qMin<qint64>(count * element->size, 0x7FFFFFFF));
        return t;
    }
    if (accept("record")) {
        TypeRef t = makeType(tRecord, 0);
        t->name = name;
        // Field names go into a scope of their own, so they cannot clash with outer names, while
        // field types are still looked up in the enclosing scope.
        Scope fields;
        while (!m_tok.is("end")) {
            QList<SymbolRef> group;
            do {
                const Token fAt = m_tok;
                group.append(declare(fields, expectIdent(), SymKind::Field, fAt));
            } while (accept(","));
            expect(":");
            TypeRef ft = parseType(scope, QString());
            for (const SymbolRef& f : group) {
                f->type = ft;
                // Each field's offset is the record's running size. With "x, y" of a 2-byte type
                // followed by a 1-byte field, the offsets are 0, 2 and 4, and the size is 5.
                f->value = t->size;
                t->size += ft->size;
                t->fields.append(f);
            }
            // The semicolon before end may be left out; without one the loop stops, and
            // expect("end") then requires the end.
            if (!accept(";"))
                break;
        }
        expect("end");
        if (t->fields.size() > 128)
            m_c.error(at.file, at.line, at.col, QStringLiteral("Records have at most 128 fields"));
        return t;
    }
    if (accept("string")) {
        int len = 32;
        if (accept("[")) {
            const Token lAt = m_tok;
            len = int(constExpr(scope));
            if (len < 1 || len > 254)
                m_c.error(lAt.file, lAt.line, lAt.col, QStringLiteral("String length must be 1 to 254"));
            expect("]");
        }
        // The extra byte holds the current length, so the default string is 33 bytes.
        TypeRef t = makeType(tString, len + 1);
        t->name = name;
        return t;
    }
    if (accept("pipe")) {
        expect("[");
        const int depth = int(constExpr(scope));
        expect("]");
        expect("of");
        TypeRef t = makeType(tPipe, 0);
        t->name = name;
        t->element = parseType(scope, QString());
        t->pipeDepth = depth;
        // The type holds the element slots plus 3 bytes: a pipe[8] of a 2-byte element is 19
        // bytes.
        t->size = depth * t->element->size + 3;
        return t;
    }
    if (m_tok.is("BitSet8") || m_tok.is("BitSet16")) {
        const int code = m_tok.is("BitSet8") ? tBitSet8 : tBitSet16;
        advance();
        TypeRef t = makeType(code, code == tBitSet8 ? 1 : 2);
        t->name = name;
        // "of" is optional; without it the set has no element type.
        if (accept("of")) {
            const Token eAt = m_tok;
            t->element = typeByName(scope, eAt);
            if (t->element->code != tEnum || t->element->name.isEmpty())
                m_c.error(eAt.file, eAt.line, eAt.col, QStringLiteral("Bit sets need a named enumeration type"));
        }
        return t;
    }
    if (m_tok.kind != Token::Ident || isReserved(m_tok))
        syntax(QStringLiteral("Type"));
    return typeByName(scope, m_tok);
}

// Handles the additive operators from left to right, with no overflow check. The type and text
// outputs come only from the first operand, and the type is cleared once any operator combines
// values, so a typed or string result survives only for a lone operand.
qint64 Parser::constExpr(Scope& scope, TypeRef* type, QString* text)
{
    qint64 v = constTerm(scope, type, text);
    for (;;) {
        if (accept("+"))
            v += constTerm(scope, nullptr, nullptr);
        else if (accept("-"))
            v -= constTerm(scope, nullptr, nullptr);
        else if (accept("or"))
            v |= constTerm(scope, nullptr, nullptr);
        else if (accept("xor"))
            v ^= constTerm(scope, nullptr, nullptr);
        else
            return v;
        if (type)
            type->reset();
    }
}

// Handles the multiplicative operators. Shift counts are masked to 0..63, and shr is a logical
// shift: -1 shr 60 gives 15.
qint64 Parser::constTerm(Scope& scope, TypeRef* type, QString* text)
{
    qint64 v = constFactor(scope, type, text);
    for (;;) {
        const Token at = m_tok;
        if (accept("*")) {
            v *= constFactor(scope, nullptr, nullptr);
        } else if (accept("div") || accept("mod")) {
            const qint64 d = constFactor(scope, nullptr, nullptr);
            if (d == 0) {
                m_c.error(at.file, at.line, at.col, QStringLiteral("Division by zero"));
                // After a division by zero, v keeps its value and parsing carries on with the next
                // operator.
                continue;
            }
            // at was captured before accept consumed the operator, so it still tells div from mod.
            v = at.is("div") ? v / d : v % d;
        } else if (accept("and")) {
            v &= constFactor(scope, nullptr, nullptr);
        } else if (accept("shl")) {
            v <<= constFactor(scope, nullptr, nullptr) & 63;
        } else if (accept("shr")) {
            v = qint64(quint64(v) >> (constFactor(scope, nullptr, nullptr) & 63));
        } else {
            return v;
        }
        if (type)
            type->reset();
    }
}

qint64 Parser::constFactor(Scope& scope, TypeRef* type, QString* text)
{
    const Nesting nesting(*this, m_tok);
    const Token at = m_tok;
    if (at.kind == Token::Number) {
        advance();
        return at.number;
    }
    if (at.kind == Token::String) {
        advance();
        // A one-character string becomes a Char when the caller asks for a type. A longer string
        // is allowed only when both type and text are asked for, as typedConstant does, and then
        // returns 0 with the characters in text.
        if (at.text.size() == 1 && type) {
            *type = makeType(tChar, 1);
            return at.text.at(0).unicode();
        }
        if (type && text) {
            *type = makeType(tString, int(at.text.size()) + 1);
            *text = at.text;
            return 0;
        }
        // With no type asked for, a one-character string gives its character code: 'A' gives 65.
        if (at.text.size() == 1)
            return at.text.at(0).unicode();
        m_c.error(at.file, at.line, at.col, QStringLiteral("Constant expression expected"));
        return 0;
    }
    if (accept("(")) {
        const qint64 v = constExpr(scope, type, text);
        expect(")");
        return v;
    }
    if (accept("-"))
        return -constFactor(scope, nullptr, nullptr);
    if (accept("+"))
        return constFactor(scope, type, text);
    if (accept("not"))
        return ~constFactor(scope, nullptr, nullptr);
    if (at.kind == Token::Ident && !isReserved(at)) {
        advance();
        // SizeOf takes a type name and gives its byte size: a type declared as string[10] gives
        // 11.
        if (at.is("SizeOf") && accept("(")) {
            TypeRef t = typeByName(scope, m_tok);
            expect(")");
            return t->size;
        }
        SymbolRef s = scope.find(at.text);
        if (!s) {
            m_c.error(at.file, at.line, at.col, QStringLiteral("Unknown identifier: ") + at.text);
            return 0;
        }
        s->used = true;
        if (s->kind != SymKind::Const && s->kind != SymKind::LocalConst && s->kind != SymKind::EnumValue) {
            m_c.error(at.file, at.line, at.col, QStringLiteral("Constant expression expected"));
            return 0;
        }
        // Typed constants are stored as data, so they have no value the compiler can fold here.
        if (s->storage == Storage::Rom) {
            m_c.error(at.file, at.line, at.col, QStringLiteral("Typed constant is not allowed here: ") + at.text);
            return 0;
        }
        if (type)
            *type = s->type;
        return s->value;
    }
    syntax(QStringLiteral("Constant expression"));
}

QByteArray Parser::typedConstant(Scope& scope, const TypeRef& type)
{
    const Token at = m_tok;
    // Every dimension's values are written as one flat list, because each element is parsed as one
    // element-type constant: a 2 by 3 Byte array takes "(1,2,3,4,5,6)".
    if (type->code == tArray) {
        qint64 count = 1;
        for (const Dim& d : type->dims)
            count *= d.count;
        QByteArray bytes;
        expect("(");
        qint64 n = 0;
        do {
            bytes += typedConstant(scope, type->element);
            ++n;
        } while (accept(","));
        expect(")");
        if (n != count)
            m_c.error(at.file, at.line, at.col, QStringLiteral("Array constant needs %1 values, %2 given").arg(count).arg(n));
        return bytes;
    }
    if (type->code == tRecord) {
        m_c.error(at.file, at.line, at.col, QStringLiteral("Record constants are not supported"));
        // Throws Abort after the error, which stops this parse instead of returning bytes.
        throw Abort{};
    }
    QString text;
    TypeRef valueType;
    const qint64 v = constExpr(scope, &valueType, &text);
    // The text may be at most size-1 characters. A string[5] (6 bytes) holding 'Hello' gives 05
    // followed by the five letters; longer text is reported and cut to fit.
    if (type->code == tString) {
        if (text.size() >= type->size)
            m_c.error(at.file, at.line, at.col, QStringLiteral("String constant too long"));
        QByteArray b(type->size, '\0');
        b[0] = char(qMin<int>(int(text.size()), type->size - 1));
        for (int i = 0; i < b.at(0); ++i)
            b[i + 1] = char(text.at(i).toLatin1());
        return b;
    }
    // Only these four codes are range-checked; other scalar values are simply cut to the type's
    // size by littleEndian.
    if ((type->code == tByte && (v < 0 || v > 255)) || (type->code == tInt8 && (v < -128 || v > 127))
        || (type->code == tWord && (v < 0 || v > 65535)) || (type->code == tInteger && (v < -32768 || v > 32767)))
        m_c.error(at.file, at.line, at.col, QStringLiteral("Constant out of range: %1").arg(v));
    // Taking at least 1 means a zero-size type still gets one byte.
    return littleEndian(v, qMax(type->size, 1));
}

} // namespace pc
