/*
 * Turns a file's bytes into the editor's UTF-8 text, keeping the encoding and the line end to be
 * used when it is written back, and builds the bytes for a save. readTextFile detects the line end
 * on the raw bytes before any conversion. fileBytesForSave passes every line break through toLines
 * first, and only then encodes.
 */
#include "editor/EditorFileText.h"

#include "kit/FileRead.h"

namespace editor {

LineEnd detectLineEnd(const QByteArray& bytes, LineEnd fallback)
{
    qsizetype crlf = 0, lf = 0;
    // Each LF counts once: as CR LF when a CR stands right before it, otherwise as LF. A lone CR
    // is not counted. Example: "a\r\nb\nc\n" gives one CR LF against two LF, so Lf.
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1))
        (i > 0 && bytes[i - 1] == '\r') ? ++crlf : ++lf;
    return crlf == lf ? fallback : (lf > crlf ? LineEnd::Lf : LineEnd::CrLf);
}

ValueResult<LoadedText> readTextFile(const QString& path, LineEnd newFileLineEnd)
{
    kit::FileBytes file = kit::readFileBytes(path, kMaxTextFileSize);
    if (!file.read())
        return ValueResult<LoadedText>::failure(QString("Cannot open file \"%1\":\r%2.").arg(path, file.reason));
    const QByteArray bytes = std::move(file.bytes);
    LoadedText loaded;
    loaded.lineEnd = detectLineEnd(bytes, newFileLineEnd);
    // A NUL byte sends the file to Latin-1 even when it is valid UTF-8. Latin-1 maps every byte to
    // one character, so no byte is lost in the conversion.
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
    // A final CR LF counts as one break, not as two.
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

QByteArray endRuleSuffix(const QByteArray& doc, LineEnd lineEnd)
{
    if (doc.isEmpty())
        return {};
    qsizetype end = 0;
    const qsizetype start = lastLineStart(doc, &end);
    const QByteArray last = doc.mid(start, end - start).toUpper();
    // Example: "begin\r\nend.\r\n" has the last line "end." and already ends with a break, so one
    // more break makes an empty last line. On the next save that empty line is the last one, and
    // nothing is added.
    if (!last.contains("END"))
        return {};
    const QByteArray br = lineBreak(lineEnd);
    return endsWithLineBreak(doc) ? br : br + br;
}

QByteArray toLines(const QByteArray& doc, LineEnd lineEnd)
{
    const QByteArray br = lineBreak(lineEnd);
    QByteArray out;
    // CR-only text grows by a byte per line when the break is CR LF; the reserve allows about one
    // byte in sixteen.
    out.reserve(doc.size() + doc.size() / 16 + 2);
    const char* p = doc.constData();
    const qsizetype n = doc.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\r') {
            out.append(br);
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.append(br);
        } else {
            out.append(c);
        }
    }
    // Every break written ends with LF, so this adds one only when the last line had none; empty
    // text stays empty.
    if (!out.isEmpty() && !out.endsWith('\n'))
        out.append(br);
    return out;
}

QByteArray fileBytesForSave(const QByteArray& docUtf8, kit::TextEncoding encoding, kit::TextEncoding* used, LineEnd lineEnd)
{
    const QByteArray lines = toLines(docUtf8, lineEnd);
    if (encoding == kit::TextEncoding::Utf8) {
        // `used` may be null; the other branch hands it to encodeText as it is.
        if (used)
            *used = kit::TextEncoding::Utf8;
        return lines;
    }
    return kit::encodeText(QString::fromUtf8(lines), encoding, used);
}

} // namespace editor
