/*
 * Finds a query's matches in texts and in files. FindSpans picks either a regular expression pass
 * or a plain TextMatcher pass, and both give ordered (start, length) spans. HitsOf turns spans
 * into lines and columns, and LoadSearchText supplies a file's text from its open page or from
 * disk. FindInFiles runs these for each file, collecting hits and failures, reporting progress and
 * checking the cancel flag between files.
 */
#include "search/FileSearch.h"

#include "editor/EditorFileText.h"
#include "kit/FileRead.h"
#include "kit/TextCodec.h"
#include "search/TextSearch.h"

#include <QFileInfo>

namespace search {

namespace {

// Positions outside the text count as non-word, so a match at either end of the text passes that
// side of the whole-word test.
bool isWordAt(QStringView text, qsizetype pos, const editor::WordCharTest& isWordChar)
{
    return pos >= 0 && pos < text.size() && isWordChar(text[pos]);
}

QList<TextSpan> regexSpans(QStringView text, const FileQuery& query, const editor::WordCharTest& isWordChar)
{
    QList<TextSpan> spans;
    const QRegularExpression re = RegexOf(query);
    if (!re.isValid())
        return spans;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart();
        const qsizetype length = m.capturedLength();
        if (length == 0)
            continue;
        // Whole words are checked after matching: a match that touches a word character is
        // dropped, not retried with a shorter length.
        if (query.wholeWord
            && (isWordAt(text, start - 1, isWordChar) || isWordAt(text, start + length, isWordChar)))
            continue;
        spans.append({start, length});
    }
    return spans;
}

QList<TextSpan> plainSpans(QStringView text, const FileQuery& query, const editor::WordCharTest& isWordChar)
{
    QList<TextSpan> spans;
    const TextMatcher matcher(query.text, query.matchCase, query.wholeWord, isWordChar);
    // Each search resumes at the end of the previous match, so matches never overlap: "aa" in
    // "aaaa" gives offsets 0 and 2.
    for (qsizetype at = matcher.IndexIn(text, 0); at >= 0; at = matcher.IndexIn(text, at + matcher.Length()))
        spans.append({at, matcher.Length()});
    return spans;
}

} // namespace

QRegularExpression RegexOf(const FileQuery& query)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!query.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(query.text, options);
}

QString QueryError(const FileQuery& query)
{
    if (query.text.isEmpty())
        return QStringLiteral("Nothing to search for.");
    if (query.regex) {
        const QRegularExpression re = RegexOf(query);
        if (!re.isValid())
            return QStringLiteral("The regular expression is not valid: ") + re.errorString()
                + QStringLiteral(" (at character %1)").arg(re.patternErrorOffset() + 1);
    }
    return {};
}

QList<TextSpan> FindSpans(QStringView text, const FileQuery& query, editor::WordCharTest isWordChar)
{
    if (query.text.isEmpty())
        return {};
    if (!isWordChar)
        isWordChar = editor::isDefaultWordChar;
    return query.regex ? regexSpans(text, query, isWordChar) : plainSpans(text, query, isWordChar);
}

QList<FileHit> HitsOf(QStringView text, const QList<TextSpan>& spans)
{
    QList<FileHit> hits;
    hits.reserve(spans.size());
    qsizetype lineStart = 0;
    int line = 1;
    qsizetype lineEnd = -1; // end of the line holding lineStart, found lazily
    const auto endOfLine = [&](qsizetype from) {
        qsizetype i = from;
        while (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            ++i;
        return i;
    };
    const auto nextLineStart = [&](qsizetype end) {
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            return end + 2;
        return end + 1;
    };
    for (const TextSpan& span : spans) {
        if (lineEnd < 0)
            lineEnd = endOfLine(lineStart);
        while (span.start > lineEnd && lineEnd < text.size()) {
            lineStart = nextLineStart(lineEnd);
            lineEnd = endOfLine(lineStart);
            ++line;
        }
        hits.append({line, int(span.start - lineStart) + 1, int(span.length),
                     text.mid(lineStart, lineEnd - lineStart).toString()});
    }
    return hits;
}

LoadedSearchText LoadSearchText(const SearchFile& file)
{
    if (file.openText)
        return {file.openText, {}};
    const kit::FileBytes read = kit::readFileBytes(file.path, editor::kMaxTextFileSize);
    // failed() is tested first, so a file that exists but cannot be read gives its reason, and
    // only an absent file gives "file not found".
    if (read.failed())
        return {std::nullopt, file.path + QStringLiteral(": ") + read.reason};
    if (!read.read())
        return {std::nullopt, file.path + QStringLiteral(": file not found")};
    if (read.bytes.contains('\0'))
        return {};
    return {kit::decodeText(read.bytes).text, {}};
}

FindReport FindInFiles(const QList<SearchFile>& files, const FileQuery& query,
                       const std::function<void(int done, int total)>& progress, const std::atomic<bool>* cancel)
{
    FindReport report;
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        // The flag is read once per file, so a cancel takes effect before the next file starts,
        // and the report keeps the files done so far.
        if (cancel && cancel->load()) {
            report.cancelled = true;
            break;
        }
        const LoadedSearchText loaded = LoadSearchText(files[i]);
        if (!loaded.failure.isEmpty())
            report.failures << loaded.failure;
        if (loaded.text) {
            ++report.filesSearched;
            QList<FileHit> hits = HitsOf(*loaded.text, FindSpans(*loaded.text, query));
            if (!hits.isEmpty()) {
                report.matchCount += int(hits.size());
                report.files.append({files[i].path, std::move(hits)});
            }
        }
        // Progress is reported for skipped and unreadable files too, so done reaches total unless
        // the search is cancelled.
        if (progress)
            progress(i + 1, total);
    }
    return report;
}

} // namespace search
