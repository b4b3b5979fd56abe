#include "TextBytes.h"

#include <QStringDecoder>
#include <algorithm>

namespace tools {
namespace {

// Strict: no overlong forms, no surrogates, nothing beyond U+10FFFF, no sequence cut short.
bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

TextBytes decodeText(const QByteArray& bytes)
{
    // A text with NUL bytes is almost always an 8-bit file. A byte-order mark stays a character,
    // so that it is written back.
    if (!bytes.contains('\0') && isUtf8(bytes))
        return {QString::fromUtf8(bytes), true};
    return {QString::fromLatin1(bytes), false};
}

QByteArray encodeText(const QString& text, bool utf8)
{
    const bool fitsLatin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    // NUL makes a file read back as Latin-1, so such a text is written so when it can be.
    if ((!utf8 || text.contains(QChar(0))) && fitsLatin1)
        return text.toLatin1();
    return text.toUtf8();
}

} // namespace tools
