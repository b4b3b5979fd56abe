#pragma once
// Token readers of the symbol file. Each works on one line with a position and differs only in
// the separators it skips before the token and the ones it stops at after it. Tokens are views
// into the line's bytes; nothing is copied until a name is kept.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <array>
#include <cstring>

// A set of separator bytes as a table, so that a token scan costs one load per byte.
class ByteSet {
public:
    constexpr explicit ByteSet(const char* members)
    {
        for (const char* m = members; *m; ++m)
            m_in[static_cast<unsigned char>(*m)] = true;
    }
    constexpr bool contains(char c) const { return m_in[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> m_in{};
};

class LineCursor {
public:
    explicit LineCursor(QByteArrayView line, qsizetype pos = 0) : m_line(line), m_pos(pos) {}

    QByteArrayView line() const { return m_line; }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype pos) { m_pos = qBound<qsizetype>(0, pos, m_line.size()); }
    bool atEnd() const { return m_pos >= m_line.size(); }
    char peek() const { return atEnd() ? '\0' : m_line[m_pos]; }
    // Position of the next character that is not a blank.
    char peekNonBlank() const;

    // The first word of the line and the blanks after it are passed over, then a name.
    QByteArrayView name();
    QByteArrayView typeWord();
    QByteArrayView word();
    QByteArrayView nextWord();
    QByteArrayView valueToken();
    // A value token converted; the type words that may stand before a value are passed over.
    qint64 value();
    // Word with the separators of the "SYM" records (blank , . ; =).
    QByteArrayView symWord();

private:
    QByteArrayView take(const ByteSet& skip, const ByteSet& stop);

    QByteArrayView m_line;
    qsizetype m_pos;
};

// A value: decimal or "$" hexadecimal, signed 64-bit; "$" alone is -1; anything else 0.
bool convertValue(QByteArrayView token, qint64* out);
qint64 valueOf(QByteArrayView token);

// Field n (1 = the keyword) of a code-part line: the n-th blank-separated word, up to blank , ;
QByteArrayView codeField(QByteArrayView line, int n);
// Converted as a signed 32-bit number, 0 when it does not convert.
qint32 codeFieldValue(QByteArrayView line, int n);
// A field's token converted the same way.
qint32 codeTokenValue(QByteArrayView token);

inline char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// A keyword given as a literal: its length is known at compile time.
template <size_t N>
inline bool startsWith(QByteArrayView line, const char (&keyword)[N])
{
    return line.size() >= qsizetype(N - 1) && std::memcmp(line.data(), keyword, N - 1) == 0;
}

inline bool startsWith(QByteArrayView line, QByteArrayView keyword)
{
    return line.size() >= keyword.size() && std::memcmp(line.data(), keyword.data(), size_t(keyword.size())) == 0;
}
