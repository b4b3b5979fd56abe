/*
 * Keeps the client's open documents as lists of lines, keyed by one spelling of each URI, and
 * applies didChange edits to them. Each ranged edit rebuilds the full text, maps the range's
 * protocol positions to offsets in it, replaces that span and splits the result again, marking the
 * document unsaved until didSave. Request positions are validated by check before wordAt reads the
 * identifier around them. pathFromUri and uriFromPath convert between file URIs and local paths
 * through QUrl.
 */
#include "lsp/DocumentStore.h"

#include "editor/TSynPasSyn.h"

#include <QJsonObject>
#include <QUrl>
#include <algorithm>

namespace lsp {
namespace {

QStringList splitLines(const QString& text)
{
    // Splitting on '\n' and dropping a trailing '\r' accepts both LF and CRLF text; since text()
    // rejoins with '\n' only, CRLF text comes back as LF.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool isWordChar(QChar c)
{
    // Non-ASCII characters never count as identifier characters; the cast to uchar is reached only
    // for code points below 128.
    return c.unicode() < 128 && TSynPasSyn::IsIdentChar(uchar(c.unicode()));
}

// Clients spell the same file's URI in more than one way ("%7E" or "~"); one spelling is kept.
QString keyOf(const QString& uri)
{
    // A URI of another scheme has no path and is kept as given; a file URI is rebuilt from its
    // path, so both spellings map to the same key.
    const QString path = pathFromUri(uri);
    return path.isEmpty() ? uri : uriFromPath(path);
}

} // namespace

TextDocument::TextDocument(QString path, const QString& text, int version)
    : m_path(std::move(path)), m_lines(splitLines(text)), m_version(version)
{
}

std::optional<RequestError> TextDocument::check(const TextPosition& p) const
{
    if (p.line < 0 || p.line >= m_lines.size())
        return RequestError{ErrorCode::InvalidParams,
                            QStringLiteral("line %1 is outside the document (%2 lines)").arg(p.line).arg(m_lines.size())};
    // A character equal to the line length is allowed, for a caret after the line's last
    // character.
    if (p.character < 0 || p.character > m_lines[p.line].size())
        return RequestError{ErrorCode::InvalidParams, QStringLiteral("character %1 is outside line %2 (%3 characters)")
                                                          .arg(p.character).arg(p.line).arg(m_lines[p.line].size())};
    return std::nullopt;
}

QString TextDocument::wordAt(const TextPosition& p) const
{
    if (check(p))
        return {};
    const QString& line = m_lines[p.line];
    int start = p.character, end = p.character;
    // The scan runs both ways from the caret, so a caret just before or just after a word finds
    // it; e.g. in "x := foo;" at character 8, start goes back to 5 and end stays 8, giving "foo".
    while (start > 0 && isWordChar(line[start - 1]))
        --start;
    while (end < line.size() && isWordChar(line[end]))
        ++end;
    return line.mid(start, end - start);
}

qsizetype TextDocument::offsetOf(const QJsonValue& value, const QString& text) const
{
    const std::optional<TextPosition> p = readPosition(value);
    // An unreadable position, or a line out of int's range (read as -1), maps to offset 0.
    if (!p || p->line < 0)
        return 0;
    qsizetype offset = 0;
    for (int l = 0; l < p->line; ++l) {
        const qsizetype next = text.indexOf(QLatin1Char('\n'), offset);
        // A line past the last one maps to the end of the text.
        if (next < 0)
            return text.size();
        offset = next + 1;
    }
    qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), offset);
    if (lineEnd < 0)
        lineEnd = text.size();
    // The character is clamped to its own line's end, so a column past the end lands before the
    // '\n', not on the next line; e.g. line "ab" starting at offset 10 with character 5 gives 12.
    return std::clamp<qsizetype>(offset + std::max(0, p->character), offset, lineEnd);
}

void TextDocument::apply(const QJsonObject& change)
{
    const QString newText = change.value(QStringLiteral("text")).toString();
    const QJsonValue range = change.value(QStringLiteral("range"));
    // Every change marks the document unsaved, even one that restores the text on disk.
    m_unsaved = true;
    if (!range.isObject()) {
        m_lines = splitLines(newText);
        return;
    }
    QString whole = text();
    const qsizetype from = offsetOf(range[QStringLiteral("start")], whole);
    // An end before the start is raised to the start, so such a change inserts without removing
    // text.
    const qsizetype to = std::max(from, offsetOf(range[QStringLiteral("end")], whole));
    whole.replace(from, to - from, newText);
    m_lines = splitLines(whole);
}

void DocumentStore::open(const QString& uri, const QString& text, int version)
{
    // Opening a URI that is already open replaces its document and clears its unsaved flag.
    m_documents.insert(keyOf(uri), TextDocument(pathFromUri(uri), text, version));
}

bool DocumentStore::change(const QString& uri, const QJsonArray& changes, int version)
{
    const auto it = m_documents.find(keyOf(uri));
    if (it == m_documents.end())
        return false;
    // Changes are applied in array order, each to the text the previous one left.
    for (const QJsonValue& c : changes)
        it->apply(c.toObject());
    it->setVersion(version);
    return true;
}

void DocumentStore::saved(const QString& uri)
{
    if (const auto it = m_documents.find(keyOf(uri)); it != m_documents.end())
        it->markSaved();
}

void DocumentStore::close(const QString& uri)
{
    m_documents.remove(keyOf(uri));
}

const TextDocument* DocumentStore::find(const QString& uri) const
{
    const auto it = m_documents.constFind(keyOf(uri));
    // The pointer refers into the hash and lasts only until a document is next opened or closed.
    return it == m_documents.constEnd() ? nullptr : &*it;
}

QStringList DocumentStore::unsavedFiles() const
{
    QStringList out;
    for (const TextDocument& d : m_documents)
        if (d.unsaved())
            out << d.path();
    return out;
}

QString pathFromUri(const QString& uri)
{
    const QUrl url(uri);
    // A URI of any other scheme gives an empty path.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString uriFromPath(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

std::optional<TextPosition> readPosition(const QJsonValue& value)
{
    const QJsonValue line = value[QStringLiteral("line")];
    const QJsonValue character = value[QStringLiteral("character")];
    // Missing or non-numeric fields give nothing, which callers report as a missing position.
    if (!line.isDouble() || !character.isDouble())
        return std::nullopt;
    const double l = line.toDouble(), c = character.toDouble();
    // Out of int's range reads as -1: outside every document.
    const auto clampInt = [](double v) { return v >= 0 && v < 2147483647.0 ? int(v) : -1; };
    return TextPosition{clampInt(l), clampInt(c)};
}

} // namespace lsp
