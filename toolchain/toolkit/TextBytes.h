#pragma once
// Text files as the tools read them: UTF-8 when the bytes are valid UTF-8 (and hold no NUL),
// else Latin-1 with every byte kept; written back in the encoding they came in.
#include <QByteArray>
#include <QString>

namespace tools {

struct TextBytes {
    QString text;
    bool utf8 = true;
};

TextBytes decodeText(const QByteArray& bytes);
// Latin-1 text with a character beyond Latin-1 is written as UTF-8, so nothing is lost.
QByteArray encodeText(const QString& text, bool utf8);

} // namespace tools
