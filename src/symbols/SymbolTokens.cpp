/*
 * Splits symbol-file lines into tokens and numbers. A LineCursor walks one line, each token kind
 * pairing a set of bytes skipped before it with a set that ends it; convertValue parses
 * hexadecimal and decimal text, and valueOf and the code-field functions wrap it so that any
 * failure becomes 0. codeField counts fields by blanks alone, apart from any cursor.
 */
#include "symbols/SymbolTokens.h"

#include <cstring>
#include <limits>

namespace {

// In the value sets '=' and '|' are skipped before a value, while ';' and '|' end it, so "= 5;"
// yields 5.
constexpr ByteSet kBlank(" ");
constexpr ByteSet kBlankComma(" ,");
constexpr ByteSet kWordSeparators(" ,;=");
constexpr ByteSet kValueSkip(" ,=|");
constexpr ByteSet kValueStop(" ,;|");
constexpr ByteSet kSymSeparators(" ,.;=");
constexpr ByteSet kCodeFieldStop(" ,;");

// Type words that may stand before a constant's value; the value is the token after them.
bool isPassedOverTypeWord(QByteArrayView t)
{
    static const char* const words[] = {"BYTE",    "CHAR",    "WORD",     "INTEGER",
                                        "INT8",    "LONGINT", "LONGWORD", "WORD64"};
    for (const char* w : words) {
        // Matching is case sensitive; a type word in lower case is not passed over.
        if (t == QByteArrayView(w))
            return true;
    }
    return false;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

char LineCursor::peekNonBlank() const
{
    qsizetype p = m_pos;
    while (p < m_line.size() && m_line[p] == ' ')
        ++p;
    // Returns '\0' when only blanks remain; the cursor does not move.
    return p < m_line.size() ? m_line[p] : '\0';
}

QByteArrayView LineCursor::take(const ByteSet& skip, const ByteSet& stop)
{
    const qsizetype size = m_line.size();
    const char* data = m_line.data();
    while (m_pos < size && skip.contains(data[m_pos]))
        ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < size && !stop.contains(data[m_pos]))
        ++m_pos;
    // At the end of the line this gives an empty view and leaves the cursor at the end.
    return m_line.sliced(start, m_pos - start);
}

QByteArrayView LineCursor::name()
{
    // Starts from the beginning of the line and passes over its first word, so the name is the
    // second word.
    m_pos = 0;
    while (m_pos < m_line.size() && m_line[m_pos] != ' ')
        ++m_pos;
    return take(kBlank, kWordSeparators);
}

QByteArrayView LineCursor::typeWord() { return take(kBlankComma, kWordSeparators); }
QByteArrayView LineCursor::word() { return take(kWordSeparators, kWordSeparators); }
QByteArrayView LineCursor::nextWord() { return take(kBlank, kWordSeparators); }
QByteArrayView LineCursor::valueToken() { return take(kValueSkip, kValueStop); }
QByteArrayView LineCursor::symWord() { return take(kSymSeparators, kSymSeparators); }

qint64 LineCursor::value()
{
    QByteArrayView t = valueToken();
    qint64 v = 0;
    if (convertValue(t, &v))
        return v;
    // "BYTE 5" yields 5; a token that is neither a number nor such a type word yields 0.
    if (isPassedOverTypeWord(t))
        return valueOf(valueToken());
    return 0;
}

bool convertValue(QByteArrayView t, qint64* out)
{
    if (t.isEmpty())
        return false;
    if (t[0] == '$') {
        // A lone "$" means -1; up to 16 hex digits are taken, and 16 digits may wrap, e.g.
        // "$FFFFFFFFFFFFFFFF" gives -1.
        if (t.size() == 1) {
            *out = -1;
            return true;
        }
        if (t.size() > 17)
            return false;
        quint64 v = 0;
        for (qsizetype i = 1; i < t.size(); ++i) {
            const int d = hexDigit(t[i]);
            if (d < 0)
                return false;
            v = (v << 4) | quint64(d);
        }
        *out = qint64(v);
        return true;
    }
    qsizetype i = 0;
    const bool negative = t[0] == '-';
    if (t[0] == '-' || t[0] == '+')
        ++i;
    if (i == t.size())
        return false;
    if (t.size() - i <= 18) {
        // Up to 18 digits cannot overflow: no range check per digit.
        qint64 v = 0;
        for (; i < t.size(); ++i) {
            const unsigned d = unsigned(t[i] - '0');
            if (d > 9)
                return false;
            v = v * 10 + qint64(d);
        }
        *out = negative ? -v : v;
        return true;
    }
    quint64 v = 0;
    // A negative number may reach one past the largest positive, so "-9223372036854775808" is
    // accepted while its positive form fails.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        const quint64 d = quint64(t[i] - '0');
        // Checked before the multiply so that v * 10 + d never goes past the limit.
        if (v > (limit - d) / 10)
            return false;
        v = v * 10 + d;
    }
    *out = negative ? qint64(0 - v) : qint64(v);
    return true;
}

qint64 valueOf(QByteArrayView token)
{
    qint64 v = 0;
    return convertValue(token, &v) ? v : 0;
}

QByteArrayView codeField(QByteArrayView line, int n)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end && *p == ' ')
        ++p;
    // Fields are counted by blanks only, so with "a,b c" field 2 is "c"; an n of 1 or less gives
    // the first field.
    for (int word = 1; word < n; ++word) {
        while (p < end && *p != ' ')
            ++p;
        while (p < end && *p == ' ')
            ++p;
    }
    const char* const start = p;
    while (p < end && !kCodeFieldStop.contains(*p))
        ++p;
    return QByteArrayView(start, p - start);
}

qint32 codeFieldValue(QByteArrayView line, int n)
{
    return codeTokenValue(codeField(line, n));
}

qint32 codeTokenValue(QByteArrayView t)
{
    qint64 v = 0;
    if (!convertValue(t, &v))
        return 0;
    // Hex values from 0 to $FFFFFFFF are kept as their 32-bit pattern, so "$FFFFFFFF" gives -1;
    // decimals must fit a qint32, anything else gives 0.
    if (t[0] == '$')
        return (v >= 0 && v <= 0xFFFFFFFFLL) ? qint32(quint32(v)) : 0;
    return (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
               ? qint32(v)
               : 0;
}
