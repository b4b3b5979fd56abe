/*
 * Keeps an INI text as a list of lines, each with its own ending, so toBytes rebuilds untouched
 * lines exactly as they were. Lookups go through sectionRange, which finds the first header
 * matching case-insensitively and the lines up to the next header. sectionHeader and entryLine
 * each parse a single line. Edits replace, insert or erase whole lines within that range, and
 * toBytes encodes with the encoding chosen in fromBytes.
 */
#include "kit/IniText.h"

#include <algorithm>

namespace kit {

IniText IniText::fromBytes(const QByteArray& bytes)
{
    IniText ini;
    const DecodedText decoded = decodeText(bytes);
    // Settings, project and macro files are single-byte, as the compiler reads them: a new file or
    // one of ASCII only stays single-byte when it gains Latin-1 characters (the macro markers 0xFE
    // and 0xFF one byte each). A file already holding UTF-8 stays UTF-8; text beyond Latin-1 is
    // written as UTF-8 so nothing is lost.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    // Text that is all ASCII, an empty file included, is marked Latin-1; anything else keeps the
    // encoding decodeText found.
    ini.m_encoding = ascii ? TextEncoding::Latin1 : decoded.encoding;
    const QString& t = decoded.text;
    int start = 0;
    const int n = t.size();
    // CR LF counts as one ending, and a lone CR or LF as one each. "a\r\nb\nc" becomes ("a",
    // "\r\n"), ("b", "\n"), ("c", ""). Text ending in a newline gets no extra empty line.
    for (int i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == '\n' || c == '\r') {
            QString ending(c);
            if (c == '\r' && i + 1 < n && t[i + 1] == '\n') {
                ending += '\n';
                ++i;
            }
            // The text length leaves out the ending. For "a\r\n", i ends on the LF at 2, so the
            // length is 2 + 1 − 2 = 1, giving "a".
            ini.m_lines.push_back({t.mid(start, i - start + 1 - ending.size()), ending});
            start = i + 1;
        }
    }
    if (start < n)
        ini.m_lines.push_back({t.mid(start), QString()});
    return ini;
}

QByteArray IniText::toBytes() const
{
    QString out;
    for (const Line& l : m_lines)
        out += l.text + l.ending;
    return encodeText(out, m_encoding);
}

bool IniText::sectionHeader(const QString& text, QString* name)
{
    const QString t = text.trimmed();
    // After trimming, the line has to start with '[' and contain ']'. Anything after the first ']'
    // is ignored, so "[ Main ] ; note" names "Main".
    if (t.size() < 2 || t[0] != '[')
        return false;
    const int close = t.indexOf(']');
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IniText::entryLine(const QString& text, QString* key, QString* value)
{
    const QString t = text.trimmed();
    // Lines starting with ';' or '#' are comments, and a line starting with '=' has no key.
    if (t.isEmpty() || t[0] == ';' || t[0] == '#')
        return false;
    const int eq = t.indexOf('=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    QString v = t.mid(eq + 1).trimmed();
    // One pair of matching outer quotes is removed: "\"x\"" gives x, while mismatched quotes such
    // as 'x" stay as written.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

bool IniText::sectionRange(const QString& section, int* header, int* end) const
{
    const int n = int(m_lines.size());
    for (int i = 0; i < n; ++i) {
        QString name;
        // Only the first section of a name is found; a later section with the same name is
        // invisible to lookups and edits. The range ends at the next header of any name, or at the
        // end of the file.
        if (sectionHeader(m_lines[i].text, &name) && name.compare(section, Qt::CaseInsensitive) == 0) {
            int j = i + 1;
            QString other;
            while (j < n && !sectionHeader(m_lines[j].text, &other))
                ++j;
            *header = i;
            *end = j;
            return true;
        }
    }
    return false;
}

QStringList IniText::sectionNames() const
{
    QStringList names;
    for (const Line& l : m_lines) {
        QString name;
        if (sectionHeader(l.text, &name)) {
            bool seen = false;
            // Names are compared case-insensitively, and the first spelling seen is kept.
            for (const QString& s : names)
                seen = seen || s.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
        }
    }
    return names;
}

bool IniText::hasSection(const QString& section) const
{
    int h, e;
    return sectionRange(section, &h, &e);
}

std::vector<IniText::Entry> IniText::entries(const QString& section) const
{
    std::vector<Entry> result;
    int h, e;
    if (!sectionRange(section, &h, &e))
        return result;
    for (int i = h + 1; i < e; ++i) {
        Entry entry;
        if (!entryLine(m_lines[i].text, &entry.key, &entry.value))
            continue;
        bool duplicate = false;
        for (const Entry& seen : result)
            duplicate = duplicate || seen.key.compare(entry.key, Qt::CaseInsensitive) == 0;
        // entries takes the first of duplicate keys, as find does, so both return the same value.
        if (!duplicate) // the first of duplicate keys is the one that counts
            result.push_back(entry);
    }
    return result;
}

bool IniText::find(const QString& section, const QString& key, QString* value) const
{
    int h, e;
    if (!sectionRange(section, &h, &e))
        return false;
    for (int i = h + 1; i < e; ++i) {
        QString k, v;
        if (entryLine(m_lines[i].text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            *value = v;
            return true;
        }
    }
    return false;
}

QString IniText::newLineEnding() const
{
    // The first ending in the file is reused; a file without any ending gets CR LF.
    for (const Line& l : m_lines)
        if (!l.ending.isEmpty())
            return l.ending;
    return QStringLiteral("\r\n");
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString eol = newLineEnding();
    const QString line = key + '=' + value;
    int h, e;
    if (!sectionRange(section, &h, &e)) {
        // A missing section is appended at the end. The last line is ended first so the new header
        // does not join it.
        if (!m_lines.empty() && m_lines.back().ending.isEmpty())
            m_lines.back().ending = eol;
        m_lines.push_back({'[' + section + ']', eol});
        m_lines.push_back({line, eol});
        return;
    }
    for (int i = h + 1; i < e; ++i) {
        QString k, v;
        if (entryLine(m_lines[i].text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // Only the first matching line is replaced. Its old spacing and quotes are lost, and
            // the key takes the caller's spelling.
            m_lines[i].text = line;
            return;
        }
    }
    // New keys go after the last non-blank line of the section, before any blank separator lines.
    int at = e;
    // For a header, "a=1", a blank line and then the next header, e is the next header's index and
    // at moves back to just after "a=1". The loop stops at h + 1, so in an all-blank section the
    // key goes right after the header.
    while (at > h + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    // If the insert comes after the file's unterminated last line, that line gets an ending first
    // so the two lines do not merge.
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = eol;
    m_lines.insert(m_lines.begin() + at, {line, eol});
}

bool IniText::removeKey(const QString& section, const QString& key)
{
    int h, e;
    if (!sectionRange(section, &h, &e))
        return false;
    bool removed = false;
    // Erasing from the back leaves the lines not yet visited at their indices. Every matching key
    // in the first section is removed.
    for (int i = e - 1; i > h; --i) {
        QString k, v;
        if (entryLine(m_lines[i].text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            m_lines.erase(m_lines.begin() + i);
            removed = true;
        }
    }
    return removed;
}

bool IniText::removeSection(const QString& section)
{
    bool removed = false;
    int h, e;
    // The search repeats until no section of that name is left, so duplicates go too. Each erase
    // takes the header and all the lines up to the next header.
    while (sectionRange(section, &h, &e)) {
        m_lines.erase(m_lines.begin() + h, m_lines.begin() + e);
        removed = true;
    }
    return removed;
}

} // namespace kit
