#include "editor/EditorFileText.h"

#include "kit/FileRead.h"

namespace editor {

ValueResult<LoadedText> readTextFile(const QString& path)
{
    kit::FileBytes file = kit::readFileBytes(path, kMaxTextFileSize);
    if (!file.read())
        return ValueResult<LoadedText>::failure(QString("Cannot open file \"%1\":\r%2.").arg(path, file.reason));
    const QByteArray bytes = std::move(file.bytes);
    LoadedText loaded;
    if (!bytes.contains('\0') && kit::isValidUtf8(bytes)) {
        loaded.utf8 = bytes;
        loaded.encoding = kit::TextEncoding::Utf8;
    } else {
        loaded.utf8 = QString::fromLatin1(bytes).toUtf8();
        loaded.encoding = kit::TextEncoding::Latin1;
    }
    return ValueResult<LoadedText>::success(std::move(loaded));
}

namespace {

bool endsWithLineBreak(const QByteArray& doc)
{
    return doc.endsWith('\n') || doc.endsWith('\r');
}

// Start of the last line when a final line break does not open a new line.
qsizetype lastLineStart(const QByteArray& doc, qsizetype* lineEnd)
{
    qsizetype end = doc.size();
    if (doc.endsWith("\r\n"))
        end -= 2;
    else if (endsWithLineBreak(doc))
        end -= 1;
    qsizetype start = end;
    while (start > 0 && doc[start - 1] != '\n' && doc[start - 1] != '\r')
        --start;
    *lineEnd = end;
    return start;
}

} // namespace

QByteArray endRuleSuffix(const QByteArray& doc)
{
    if (doc.isEmpty())
        return {};
    qsizetype end = 0;
    const qsizetype start = lastLineStart(doc, &end);
    const QByteArray last = doc.mid(start, end - start).toUpper();
    if (!last.contains("END"))
        return {};
    return endsWithLineBreak(doc) ? QByteArray("\r\n") : QByteArray("\r\n\r\n");
}

QByteArray toCrLfLines(const QByteArray& doc)
{
    QByteArray out;
    out.reserve(doc.size() + doc.size() / 16 + 2);
    const char* p = doc.constData();
    const qsizetype n = doc.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\r') {
            out.append("\r\n", 2);
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.append("\r\n", 2);
        } else {
            out.append(c);
        }
    }
    if (!out.isEmpty() && !out.endsWith("\r\n"))
        out.append("\r\n", 2);
    return out;
}

QByteArray fileBytesForSave(const QByteArray& docUtf8, kit::TextEncoding encoding, kit::TextEncoding* used)
{
    const QByteArray lines = toCrLfLines(docUtf8);
    if (encoding == kit::TextEncoding::Utf8) {
        if (used)
            *used = kit::TextEncoding::Utf8;
        return lines;
    }
    return kit::encodeText(QString::fromUtf8(lines), encoding, used);
}

} // namespace editor
