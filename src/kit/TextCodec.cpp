#include "kit/TextCodec.h"


namespace kit {

bool isValidUtf8(const QByteArray& bytes)
{
    // Strict check (no overlongs, no surrogates, nothing above U+10FFFF).
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
        else return false;
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

qsizetype utf16Length(QByteArrayView utf8)
{
    // Every byte but a continuation byte starts a character; a four-byte one needs two units.
    qsizetype units = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        units += (c & 0xC0) != 0x80;
        units += c >= 0xF0;
    }
    return units;
}

qsizetype codePointCount(QByteArrayView utf8)
{
    qsizetype count = 0;
    for (const char ch : utf8)
        count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return count;
}

DecodedText decodeText(const QByteArray& bytes)
{
    // NUL bytes are legal UTF-8 but a text with them is almost always an 8-bit file; keep them via Latin-1.
    if (!bytes.contains('\0') && isValidUtf8(bytes))
        return {QString::fromUtf8(bytes), TextEncoding::Utf8};
    return {QString::fromLatin1(bytes), TextEncoding::Latin1};
}

QByteArray encodeText(const QString& text, TextEncoding encoding, TextEncoding* used)
{
    // A text holding NUL is read back as Latin-1 (see decodeText), so it is written so when it
    // can be; as UTF-8 its other non-ASCII characters would come back garbled.
    if (encoding == TextEncoding::Latin1 || text.contains(QChar(0))) {
        bool fits = true;
        for (QChar c : text) {
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        }
        if (fits) {
            if (used)
                *used = TextEncoding::Latin1;
            return text.toLatin1();
        }
    }
    if (used)
        *used = TextEncoding::Utf8;
    return text.toUtf8();
}

} // namespace kit
