#pragma once
// Text files are read as UTF-8 when the bytes are valid UTF-8, else as Latin-1 (every byte kept),
// and written back in the encoding they were read in.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kit {

enum class TextEncoding { Utf8, Latin1 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText decodeText(const QByteArray& bytes);
// Latin-1 text holding a character outside Latin-1 is written as UTF-8 so nothing typed is lost;
// `used` (optional) tells which encoding was written.
QByteArray encodeText(const QString& text, TextEncoding encoding, TextEncoding* used = nullptr);
bool isValidUtf8(const QByteArray& bytes);
// The length in UTF-16 units (what QString::size() gives) of valid UTF-8 bytes, without decoding.
qsizetype utf16Length(QByteArrayView utf8);
// The number of characters (code points) of valid UTF-8 bytes.
qsizetype codePointCount(QByteArrayView utf8);

} // namespace kit
