/*
 * Keeps a file as a list of lines, each with its own line ending, and answers every read by
 * scanning that list afresh, so reads see earlier edits. findSection and findKey locate the first
 * matching section and key. setValue edits, inserts or appends single lines, and toBytes joins all
 * lines back together. save writes only when the bytes differ from those read, and never after a
 * read error.
 */
#include "IniFile.h"

#include "AtomicWrite.h"
#include "TextBytes.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace tools {
namespace {

// Longest value handed out, as the IDE's store does.
constexpr int kMaxValueLength = 255;

// A header needs "[" first and a "]" somewhere after it. The name is the trimmed text between
// them, and anything after "]" is ignored, so "[ Main ] ; x" gives "Main".
bool isHeader(const QString& text, QString* name)
{
    const QString t = text.trimmed();
    const int close = t.indexOf(']');
    if (t.size() < 2 || t[0] != '[' || close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Lines starting with ";" or "#", and lines with no key before "=", are not entries. Quotes are
// stripped only when the same kind closes the value: "a b" in double quotes gives a b, while a
// value opened by a double quote and closed by a single one stays as it is.
bool isEntry(const QString& text, QString* key, QString* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t[0] == ';' || t[0] == '#')
        return false;
    const int eq = t.indexOf('=');
    if (eq <= 0 || t.left(eq).trimmed().isEmpty())
        return false;
    *key = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
    QFile f(path);
    QByteArray bytes;
    if (f.exists()) {
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        if (!f.isOpen() || f.error() != QFileDevice::NoError) {
            m_readError = QStringLiteral("\"%1\" could not be read: %2").arg(path, f.errorString());
            bytes.clear();
        }
    }
    parse(bytes);
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

void IniFile::parse(const QByteArray& bytes)
{
    m_original = bytes;
    const TextBytes decoded = decodeText(bytes);
    // Pure ASCII is saved single-byte even when the decoder reports UTF-8. Only input that holds
    // non-ASCII UTF-8 is written back as UTF-8.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    m_utf8 = !ascii && decoded.utf8;
    const QString& t = decoded.text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '\n' && t[i] != '\r')
            continue;
        // A CR followed by LF counts as one ending: "a\r\nb" becomes ("a", "\r\n") and ("b", ""),
        // and the last line keeps no ending.
        const qsizetype endingSize = (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
        m_lines.append({t.mid(start, i - start), t.mid(i, endingSize)});
        i += endingSize - 1;
        start = i + 1;
    }
    if (start < t.size())
        m_lines.append({t.mid(start), QString()});
}

bool IniFile::findSection(const QString& section, int* header, int* end) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (!isHeader(m_lines[i].text, &name) || name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        int j = i + 1;
        while (j < m_lines.size() && !isHeader(m_lines[j].text, &name))
            ++j;
        *header = i;
        *end = j;
        return true;
    }
    return false;
}

int IniFile::findKey(int header, int end, const QString& key, QString* value) const
{
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (isEntry(m_lines[i].text, &k, value) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, const QString& def) const
{
    int header, end;
    QString v;
    if (!findSection(section, &header, &end) || findKey(header, end, key, &v) < 0)
        return def;
    // Values longer than kMaxValueLength characters are cut. A missing section or key gives the
    // default, which is not cut.
    return v.left(kMaxValueLength);
}

int IniFile::intValue(const QString& section, const QString& key, int def) const
{
    const QString t = value(section, key).trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith('$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive))
        v = t.toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // A missing key reads as empty, which fails to parse and so gives def. So does a value outside
    // int range, such as "3000000000".
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

bool IniFile::boolValue(const QString& section, const QString& key, bool def) const
{
    // The default goes in as "1" or "0" so that a missing key maps back to def. Any other text,
    // "2" included, is false.
    const QString v = value(section, key, def ? QStringLiteral("1") : QStringLiteral("0"));
    return v == QLatin1String("1") || v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || v.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    int header, end;
    if (!findSection(section, &header, &end))
        return names;
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (isEntry(m_lines[i].text, &k, &v) && !names.contains(k, Qt::CaseInsensitive))
            names << k;
    }
    return names;
}

QString IniFile::lineEnding() const
{
    for (const Line& l : m_lines)
        if (!l.ending.isEmpty())
            return l.ending;
    return QStringLiteral("\r\n");
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    QString oneLine = value;
    // CRLF is replaced before lone CR and LF so that it becomes a single space, which keeps the
    // entry on one line.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\r', ' ').replace('\n', ' ');
    const QString eol = lineEnding();
    const Line entry{key.trimmed() + '=' + oneLine, eol};
    int header, end;
    if (!findSection(section, &header, &end)) {
        // An unterminated last line gets an ending first, so the new header starts a line of its
        // own.
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
            m_lines.last().ending = eol;
        m_lines.append({'[' + section + ']', eol});
        m_lines.append(entry);
        return;
    }
    QString old;
    if (const int at = findKey(header, end, key.trimmed(), &old); at >= 0) {
        // Only the text changes, so the line keeps its old ending.
        m_lines[at].text = entry.text;
        return;
    }
    // A new key goes after the section's last non-blank line, before blank separator lines.
    int at = end;
    // Example: the header is at 4, "x=1" at 5, a blank line at 6 and the next header at 7. The
    // loop stops at 6, so the key goes between "x=1" and the blank line. In a section of only
    // blank lines, the key goes right after the header.
    while (at > header + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    if (m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = eol;
    m_lines.insert(at, entry);
}

void IniFile::removeSection(const QString& section)
{
    int header, end;
    // Every section of that name is removed together with its header, not only the first.
    while (findSection(section, &header, &end))
        m_lines.remove(header, end - header);
}

QByteArray IniFile::toBytes() const
{
    QString out;
    for (const Line& l : m_lines)
        out += l.text + l.ending;
    return encodeText(out, m_utf8);
}

Result IniFile::save() const
{
    if (!m_readError.isEmpty())
        return Result::failure(m_readError + QStringLiteral("; it was not written, so that it keeps what it holds."));
    const QByteArray bytes = toBytes();
    if (bytes == m_original)
        return Result::success();
    return writeFileAtomically(m_path, bytes);
}

} // namespace tools
