/*
 * Replaces a query's matches in texts and writes them back in two steps. PlanReplacement loads
 * each file's text and runs ReplaceInText on it, then records the changed lines for a preview.
 * ReplaceInText takes the match positions from FindSpans and, for regular expressions, matches
 * again at each position to expand captures. WriteChange later refuses to write when the current
 * text no longer equals the planned `before`, so that text is the state the two steps share.
 */
#include "search/FileReplace.h"

#include "editor/BackupFiles.h"
#include "editor/EditorFileText.h"
#include "kit/FileRead.h"
#include "kit/TextCodec.h"

#include <QRegularExpression>

namespace search {

namespace {

// The replacement of a regular expression match: "\N" is capture N, "\\" a backslash.
QString expandCaptures(const QString& replacement, const QRegularExpressionMatch& m)
{
    // A backslash followed by a digit or by another backslash uses up both characters, and any
    // other backslash is copied as it is. Only one digit is read: with capture 1 being "ab",
    // `x\12` gives "xab2", and `\0` inserts the whole match.
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c == u'\\' && i + 1 < replacement.size()) {
            const QChar next = replacement[i + 1];
            if (next.isDigit()) {
                out += m.captured(next.digitValue());
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QList<QStringView> linesOf(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    // The index runs one past the end so that the text after the last break is a line too. So
    // "a\r\nb" gives two lines, "a\r\rb" gives three, and a text ending in a break gives a
    // trailing empty line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

QList<LineChange> changedLines(const QString& before, const QString& after)
{
    QList<LineChange> changes;
    const QList<QStringView> a = linesOf(before);
    const QList<QStringView> b = linesOf(after);
    // A replacement may add or remove line breaks; then the rest is shown from the first difference.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView x = i < a.size() ? a[i] : QStringView();
        const QStringView y = i < b.size() ? b[i] : QStringView();
        if (x != y)
            changes.append({int(i) + 1, x.toString(), y.toString()});
    }
    return changes;
}

} // namespace

QString ReplaceInText(const QString& text, const FileQuery& query, const QString& replacement, int* count)
{
    const QList<TextSpan> spans = FindSpans(text, query);
    if (count)
        *count = int(spans.size());
    if (spans.isEmpty())
        return text;
    const QRegularExpression re = query.regex ? RegexOf(query) : QRegularExpression();
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (const TextSpan& span : spans) {
        out += QStringView(text).mid(at, span.start - at);
        // The expression is matched again, anchored at the span's start, because FindSpans returns
        // only offsets and no captures. Spans are ordered and disjoint, so copying each gap and
        // then the replacement rebuilds the text from left to right.
        if (query.regex)
            out += expandCaptures(replacement, re.match(QStringView(text), span.start,
                                                            QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption));
        else
            out += replacement;
        at = span.start + span.length;
    }
    out += QStringView(text).mid(at);
    return out;
}

QList<FileChange> PlanReplacement(const QList<SearchFile>& files, const FileQuery& query, const QString& replacement,
                                  QStringList* failures)
{
    QList<FileChange> changes;
    for (const SearchFile& file : files) {
        const LoadedSearchText loaded = LoadSearchText(file);
        // A binary file gives neither text nor failure, so it is skipped without a message.
        if (!loaded.failure.isEmpty() && failures)
            *failures << loaded.failure;
        if (!loaded.text)
            continue;
        FileChange change;
        change.file = file.path;
        change.before = *loaded.text;
        change.after = ReplaceInText(change.before, query, replacement, &change.count);
        change.open = file.openText.has_value();
        if (change.count == 0)
            continue;
        change.lines = changedLines(change.before, change.after);
        changes.append(change);
    }
    return changes;
}

Result WriteChange(const FileChange& change, const SearchFile& current, bool makeBackup, const QString& backupExt)
{
    // A file read from disk takes the encoding found while decoding, so it is written back in the
    // encoding it was read in.
    kit::TextEncoding encoding = current.encoding;
    QString now;
    if (current.openText) {
        now = *current.openText;
    } else {
        const kit::FileBytes read = kit::readFileBytes(change.file, editor::kMaxTextFileSize);
        if (!read.read())
            return Result::failure(change.file + QStringLiteral(": ")
                                   + (read.failed() ? read.reason : QStringLiteral("file not found")));
        const kit::DecodedText decoded = kit::decodeText(read.bytes);
        now = decoded.text;
        encoding = decoded.encoding;
    }
    // The whole text is compared, so any edit since planning stops the write, even one outside the
    // changed lines.
    if (now != change.before)
        return Result::failure(change.file + QStringLiteral(": changed since the preview, not written"));
    const QByteArray doc = change.after.toUtf8();
    const QByteArray bytes = editor::fileBytesForSave(doc + editor::endRuleSuffix(doc), encoding);
    return editor::saveWithBackups(change.file, bytes, makeBackup,
                                   backupExt.isEmpty() ? QStringLiteral(".bak") : backupExt);
}

} // namespace search
