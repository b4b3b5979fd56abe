#include "symbols/SymbolTokens.h"

#include <cstring>
#include <limits>

namespace {

bool isOneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Type words that may stand before a constant's value; the value is the token after them.
bool isPassedOverTypeWord(QByteArrayView t)
{
    static const char* const words[] = {"BYTE",    "CHAR",    "WORD",     "INTEGER",
                                        "INT8",    "LONGINT", "LONGWORD", "WORD64"};
    for (const char* w : words) {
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
    return p < m_line.size() ? m_line[p] : '\0';
}

QByteArrayView LineCursor::take(const char* skip, const char* stop)
{
    while (m_pos < m_line.size() && isOneOf(m_line[m_pos], skip))
        ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < m_line.size() && !isOneOf(m_line[m_pos], stop))
        ++m_pos;
    return m_line.sliced(start, m_pos - start);
}

QByteArrayView LineCursor::name()
{
    m_pos = 0;
    while (m_pos < m_line.size() && m_line[m_pos] != ' ')
        ++m_pos;
    return take(" ", " ,;=");
}

QByteArrayView LineCursor::typeWord() { return take(" ,", " ,;="); }
QByteArrayView LineCursor::word() { return take(" ,;=", " ,;="); }
QByteArrayView LineCursor::nextWord() { return take(" ", " ,;="); }
QByteArrayView LineCursor::valueToken() { return take(" ,=|", " ,;|"); }
QByteArrayView LineCursor::symWord() { return take(" ,.;=", " ,.;="); }

qint64 LineCursor::value()
{
    QByteArrayView t = valueToken();
    qint64 v = 0;
    if (convertValue(t, &v))
        return v;
    if (isPassedOverTypeWord(t))
        return valueOf(valueToken());
    return 0;
}

bool convertValue(QByteArrayView t, qint64* out)
{
    if (t.isEmpty())
        return false;
    if (t[0] == '$') {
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
    quint64 v = 0;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        const quint64 d = quint64(t[i] - '0');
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
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < line.size() && line[p] == ' ')
            ++p;
    };
    skipBlanks();
    for (int word = 1; word < n; ++word) {
        while (p < line.size() && line[p] != ' ')
            ++p;
        skipBlanks();
    }
    const qsizetype start = p;
    while (p < line.size() && !isOneOf(line[p], " ,;"))
        ++p;
    return line.sliced(start, p - start);
}

qint32 codeFieldValue(QByteArrayView line, int n)
{
    const QByteArrayView t = codeField(line, n);
    qint64 v = 0;
    if (!convertValue(t, &v))
        return 0;
    if (t[0] == '$')
        return (v >= 0 && v <= 0xFFFFFFFFLL) ? qint32(quint32(v)) : 0;
    return (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
               ? qint32(v)
               : 0;
}
