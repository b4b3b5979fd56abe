/*
 * Holds one language file as a list of lines that is kept sorted, for the syntax editor page. load
 * reads and sorts the lines. store and removeRow change them and set the changed flag. save writes
 * them back in the encoding they were read in. Rows seen by callers are indexes into the sorted
 * list, so a row number is only valid until the next store or load.
 */
#include "language/LanguageEditor.h"

#include "kit/AtomicFile.h"
#include "kit/Paths.h"
#include "language/LanguageLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace language;

void LanguageEditor::clear()
{
    m_fileName.clear();
    m_lines.clear();
    m_changed = false;
}

Result LanguageEditor::load(const QString& fileName)
{
    m_fileName = fileName;
    m_lines.clear();
    m_changed = false;
    // The name is set before opening, so a failed load still leaves a file name that save can
    // create.
    QFile file(kit::findExistingPath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Cannot open file \"%1\". %2")
                                   .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const kit::DecodedText decoded = kit::decodeText(file.readAll());
    // Kept so that save writes the file back in the encoding it was read in.
    m_encoding = decoded.encoding;
    QString text = decoded.text;
    // CRLF is replaced first so that it does not turn into two line breaks when lone CRs are
    // replaced next.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    m_lines = text.split(u'\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    // Sorting on load makes the rows match the order that save writes, whatever order the file was
    // in.
    sortLines(m_lines);
    return Result::success();
}

QString LanguageEditor::word(int row) const
{
    return splitLanguageLine(m_lines.at(row)).word;
}

qint32 LanguageEditor::attribute(int row) const
{
    return splitLanguageLine(m_lines.at(row)).attribute;
}

int LanguageEditor::rowOf(const QString& w) const
{
    for (int row = 0; row < m_lines.size(); ++row) {
        // A linear scan using only the case-folded comparison, so "BEGIN" finds the row of
        // "begin".
        if (collate(word(row), w, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int LanguageEditor::store(const QString& text, qint32 attr)
{
    const QString w = text.trimmed();
    if (w.isEmpty())
        return -1;
    // Any line with the same word in another case is removed, so the stored attribute replaces it
    // rather than adding a second entry.
    const int existing = rowOf(w);
    if (existing >= 0)
        m_lines.removeAt(existing);
    const QString line = composeLanguageLine(w, attr);
    m_lines.append(line);
    sortLines(m_lines);
    m_changed = true;
    // The row is looked up after re-sorting, because the appended line usually moves.
    return int(m_lines.indexOf(line));
}

void LanguageEditor::removeRow(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines.removeAt(row);
    m_changed = true;
}

Result LanguageEditor::save()
{
    // An unchanged model writes nothing, even when no language is loaded.
    if (!m_changed)
        return Result::success();
    if (m_fileName.isEmpty())
        return Result::failure(QStringLiteral("No language loaded."));
    const Result written = kit::writeFileAtomically(kit::findExistingPath(m_fileName),
                                                    fileBytes(m_lines, m_encoding));
    // The flag stays set when the write fails, so the changes are still offered for saving.
    if (written)
        m_changed = false;
    return written;
}

QString LanguageEditor::languageName() const
{
    QString name = QFileInfo(m_fileName).fileName();
    if (name.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void LanguageEditor::sortLines(QStringList& lines)
{
    // A stable sort on whole lines with the total collation, so equal lines keep their relative
    // order.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return collate(a, b, Qt::CaseSensitive) < 0;
    });
}

QByteArray LanguageEditor::fileBytes(const QStringList& lines, kit::TextEncoding encoding)
{
    QString text;
    // Every line, the last one included, ends with CRLF.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return kit::encodeText(text, encoding);
}
