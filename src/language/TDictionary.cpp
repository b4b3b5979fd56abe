/*
 * Loads a language file into lines and pre-split entries, then answers whether a word is one of
 * its syntax items. The search halves the range starting at the middle row and compares the folded
 * word first, then the exact word for entries marked case-sensitive. Its result is correct only
 * when the file is in the collation order that the language editor saves in. The extension check
 * runs before any search, so a dictionary for ".PAS" finds nothing for other sources.
 */
#include "language/TDictionary.h"

#include "kit/Paths.h"
#include "kit/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

QString TDictionary::languageExtOf(const QString& fileName)
{
    const QString file = QFileInfo(fileName).fileName();
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString ownExt = file.mid(dot);
    // "PASCAL.PAS.lng" gives ownExt ".lng" and base "PASCAL.PAS", whose last dot gives ".PAS".
    // "X.lng" has no dot in its base and gives an empty string.
    const QString base = file.left(file.indexOf(ownExt));
    const qsizetype baseDot = base.lastIndexOf(u'.');
    return baseDot < 0 ? QString() : base.mid(baseDot).toUpper();
}

void TDictionary::LoadLanguage(const QString& fileName)
{
    m_fileName = fileName;
    m_languageExt = languageExtOf(fileName);
    m_lines.clear();
    m_entries.clear();

    QFile file(kit::findExistingPath(fileName));
    if (file.open(QIODevice::ReadOnly)) {
        QString text = kit::decodeText(file.readAll()).text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        m_lines = text.split(u'\n');
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast(); // the line break after the last line opens no line
    }
    // Entries are built even when the file could not be read; the list is then simply empty.
    m_entries.reserve(m_lines.size());
    for (const QString& line : std::as_const(m_lines)) {
        language::LanguageLine split = language::splitLanguageLine(line);
        m_entries.push_back({language::foldCase(split.word), split.word, split.attribute});
    }
    // The first probe of every search: 7 lines give row 3.
    m_middle = Count() / 2;
}

bool TDictionary::extensionMatches(QStringView extension) const
{
    // A language name without its own extension matches sources of any extension.
    return m_languageExt.isEmpty()
        || QStringView(m_languageExt).compare(extension, Qt::CaseInsensitive) == 0;
}

bool TDictionary::FindWord(QStringView word, qint32& attribute, QStringView extension) const
{
    if (!extensionMatches(extension))
        return false;
    const QString folded = language::foldCase(word);
    return search(folded, word, attribute);
}

bool TDictionary::FindAsciiWord(QByteArrayView word, qint32& attribute, QStringView extension) const
{
    if (!extensionMatches(extension))
        return false;
    // Identifiers are short: fold and widen them on the stack, the hot path of the highlighter.
    std::array<char16_t, 128> exact;
    std::array<char16_t, 128> folded;
    if (word.size() > qsizetype(exact.size()))
        return FindWord(QString::fromLatin1(word), attribute, extension);
    for (qsizetype i = 0; i < word.size(); ++i) {
        const auto c = char16_t(uchar(word[i]));
        exact[i] = c;
        // Only A to Z are changed. For pure ASCII this is the same as Unicode case folding, so the
        // stack copy matches the folded entries.
        folded[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    // Any byte of 0x80 or above is left to the general path, where Latin-1 characters are folded
    // properly.
    if (std::any_of(exact.begin(), exact.begin() + word.size(), [](char16_t c) { return c >= 0x80; }))
        return FindWord(QString::fromLatin1(word), attribute, extension);
    return search(QStringView(folded.data(), word.size()), QStringView(exact.data(), word.size()),
                  attribute);
}

bool TDictionary::search(QStringView foldedWord, QStringView word, qint32& attribute) const
{
    const int count = Count();
    if (count < 3)
        return false; // a file of one or two items defines no words
    int upper = count;
    int lower = 0;
    int probe = m_middle;
    for (;;) {
        const Entry& e = m_entries[size_t(probe)];
        int cmp = foldedWord.compare(QStringView(e.folded), Qt::CaseSensitive);
        // A case-insensitive entry matches the word in any case. A case-sensitive one must also
        // match exactly, and the exact comparison then steers the search among entries that fold
        // alike.
        if (cmp == 0 && language::isCaseSensitive(e.attribute))
            cmp = word.compare(QStringView(e.word), Qt::CaseSensitive);
        if (cmp == 0) {
            attribute = e.attribute;
            return true;
        }
        // Reached when there is no match. Once the range is down to one row, that row has just
        // been compared.
        if (upper - lower < 2)
            return false;
        // With 5 entries and a word after all of them, the probes are rows 2, 3, 4 and 4 again,
        // and the range then shrinks to 1 and the search stops.
        if (cmp < 0) {
            upper = probe;
            probe = lower + (upper - lower) / 2;
        } else {
            lower = probe;
            probe = probe + (upper - probe) / 2;
        }
    }
}

std::vector<qint32> TDictionary::Attributes() const
{
    std::vector<qint32> result;
    result.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        result.push_back(e.attribute);
    return result;
}
