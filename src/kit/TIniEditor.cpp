/*
 * Binds a file name and a location to one INI file, and reads or rewrites that file on every call
 * through kit::IniText, so only the binding and the error messages last between calls. Reads go
 * through current(), which loads the whole file; they fall back to the caller's default on a
 * rejected name or a missing entry. Writes load through loadForWrite, change the IniText, and
 * write the whole file back atomically only when its bytes changed. A read failure stays in
 * m_readError until SetFileName or SetFileLocation changes the binding, and while it is there
 * every write is refused.
 */
#include "kit/TIniEditor.h"

#include "kit/AtomicFile.h"
#include "kit/FileRead.h"
#include "kit/IniText.h"
#include "kit/Paths.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <limits>

using kit::IniText;

namespace {

// Settings, project and control files are small; anything near this is not one.
constexpr qint64 kMaxIniSize = qint64(64) * 1024 * 1024;

// A section or key name must be non-empty, at most MaxNameLength (255) characters long and free of
// line breaks; calls given any other name return before the file is touched.
bool nameUsable(const QString& name)
{
    return !name.isEmpty() && name.size() <= TIniEditor::MaxNameLength && !name.contains('\n')
        && !name.contains('\r');
}

bool keyUsable(const QString& key)
{
    // A key that is written must also avoid '=' and must not start, after trimming, with '[' or
    // ';'. In INI syntax these separate a value or begin a section header or a comment.
    return nameUsable(key) && !key.contains('=') && !key.trimmed().startsWith('[')
        && !key.trimmed().startsWith(';');
}

// A value is one line: a line break inside it would otherwise forge further entries.
QString oneLine(const QString& value)
{
    QString v = value;
    // The pair is replaced first so that one Windows line break becomes one space: "a\r\nb" gives
    // "a b", not "a  b".
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    return v;
}

// Accepts decimal, "$" followed by hex digits, and a "0x" or "-0x" prefix read in base 16. For
// example, "$FF" gives 255 and " 42 " gives 42 after trimming.
bool parseInt(const QString& text, int* out)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith('$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith("0x", Qt::CaseInsensitive) || t.startsWith("-0x", Qt::CaseInsensitive))
        v = t.toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // A number that parses but does not fit an int counts as unparsable. For example, "3000000000"
    // is above 2147483647, so the caller gets its default.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    *out = int(v);
    return true;
}

} // namespace

TIniEditor::TIniEditor(const QString& fileName, TFileLocation location)
    : m_fileName(fileName), m_location(location)
{
}

void TIniEditor::SetFileName(const QString& fileName)
{
    // Setting the same name again keeps the read mark, so repeating a binding does not lift the
    // write refusal. The comparison is case-sensitive.
    if (fileName != m_fileName)
        m_readError.clear();
    m_fileName = fileName;
}

void TIniEditor::SetFileLocation(TFileLocation location)
{
    if (location != m_location)
        m_readError.clear();
    m_location = location;
}

bool TIniEditor::load(const QString& path, IniText* ini) const
{
    // Files larger than kMaxIniSize count as failed reads. On a failure the output is an empty
    // text, so readers see their defaults.
    const kit::FileBytes file = kit::readFileBytes(path, kMaxIniSize);
    if (file.failed()) {
        // Only the first failure's message is kept; later failures do not overwrite it.
        if (m_readError.isEmpty())
            m_readError = QStringLiteral("\"%1\" could not be read: %2").arg(path, file.reason);
        *ini = IniText::fromBytes({});
        return false;
    }
    *ini = IniText::fromBytes(file.bytes);
    return true;
}

bool TIniEditor::loadForWrite(const QString& path, IniText* ini)
{
    // A load that succeeds now is still refused when an earlier read of this binding failed,
    // because m_readError is only cleared by a change of binding.
    if (load(path, ini) && m_readError.isEmpty())
        return true;
    // The refusal goes through noteWrite, so it shows in LastError and TakeFirstWriteError like a
    // failed write.
    noteWrite(Result::failure(m_readError + QStringLiteral("; it was not written, so that it keeps what it holds.")));
    return false;
}

IniText TIniEditor::current() const
{
    IniText ini;
    // The result of load is ignored; on failure ini is empty and every lookup falls back to its
    // default.
    load(FullPath(), &ini);
    return ini;
}

Result TIniEditor::CheckReadable() const
{
    // An unbound editor (empty file name) has nothing to read and counts as readable.
    if (isUnbound())
        return Result::success();
    IniText ini;
    if (!load(FullPath(), &ini))
        return Result::failure(m_readError);
    return Result::success();
}

QString TIniEditor::FullPath() const
{
    QString prefix;
    switch (m_location) {
    case TFileLocation::ApplicationPath:
        prefix = kit::programDir();
        break;
    case TFileLocation::WindowsPath:
        prefix = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!prefix.endsWith('/'))
            prefix += '/';
        break;
    case TFileLocation::PathInFileName:
        break;
    }
    QString path;
    // The name is used as given when there is no prefix, when it has a drive letter ("C:...") or
    // when it starts with '/'. With prefix "/opt/q/", "\cfg.ini" becomes "/opt/q/cfg.ini".
    if (prefix.isEmpty() || (m_fileName.size() >= 2 && m_fileName[1] == ':') || m_fileName.startsWith('/'))
        path = m_fileName;
    else if (m_fileName.startsWith('\\'))
        path = prefix + m_fileName.mid(1);
    else
        path = prefix + m_fileName;
    // A path without any dot gets ".INI": the name "quarn" under PathInFileName becomes
    // "quarn.INI".
    if (!path.contains('.'))
        path += QLatin1String(".INI");
    return kit::findExistingPath(kit::normalizeSeparators(path));
}

QString TIniEditor::ReadStr(const QString& section, const QString& key, const QString& def) const
{
    if (isUnbound() || !nameUsable(section) || !nameUsable(key))
        return def;
    QString value;
    if (!current().find(section, key, &value))
        return def;
    // Stored values are returned cut to 255 characters.
    return value.left(MaxNameLength);
}

bool TIniEditor::WriteStr(const QString& section, const QString& key, const QString& value)
{
    m_lastError.clear();
    // LastError was cleared above and a rejected argument skips noteWrite, so such a call fails
    // with LastError empty. A ']' in the section name would end its header early.
    if (isUnbound() || !nameUsable(section) || !keyUsable(key) || section.contains(']'))
        return false;
    const QString path = FullPath();
    IniText ini;
    if (!loadForWrite(path, &ini))
        return false;
    const QByteArray before = ini.toBytes();
    // The key is stored trimmed, and the value is flattened to one line.
    ini.setValue(section, key.trimmed(), oneLine(value));
    const QByteArray after = ini.toBytes();
    // The file already says exactly this: no rewrite (opening a project writes the same values
    // into it every time, and each atomic write waits for the disk twice).
    if (after == before)
        return true;
    return noteWrite(kit::writeFileAtomically(path, after));
}

int TIniEditor::ReadInt(const QString& section, const QString& key, int def) const
{
    int v = def;
    // The default is passed as its own text, so a missing entry parses back to def; an unparsable
    // value also yields def.
    return parseInt(ReadStr(section, key, QString::number(def)), &v) ? v : def;
}

bool TIniEditor::WriteInt(const QString& section, const QString& key, int value)
{
    return WriteStr(section, key, QString::number(value));
}

bool TIniEditor::ReadBool(const QString& section, const QString& key, bool def) const
{
    const QString v = ReadStr(section, key, def ? QStringLiteral("1") : QStringLiteral("0"));
    // Only "1" and, in any case, "true" or "yes" read as true; "0", "no" and empty read as false.
    // The "True"/"False" that WriteBool writes read back correctly.
    return v.compare("TRUE", Qt::CaseInsensitive) == 0 || v.compare("YES", Qt::CaseInsensitive) == 0
        || v == QLatin1String("1");
}

bool TIniEditor::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteStr(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QChar TIniEditor::ReadChar(const QString& section, const QString& key, QChar def) const
{
    const QString v = ReadStr(section, key, QString(def));
    // An empty stored value yields def; otherwise only the first character is returned.
    return v.isEmpty() ? def : v[0];
}

bool TIniEditor::WriteChar(const QString& section, const QString& key, QChar value)
{
    return WriteStr(section, key, QString(value));
}

double TIniEditor::ReadReal(const QString& section, const QString& key, double def) const
{
    // The empty default makes a missing entry and an empty value both return def.
    const QString v = ReadStr(section, key, QString());
    if (v.isEmpty())
        return def;
    bool ok = false;
    const double d = QLocale().toDouble(v, &ok);
    return ok ? d : def;
}

bool TIniEditor::WriteReal(const QString& section, const QString& key, double value)
{
    QLocale locale;
    // Without group separators and with 15 significant digits, 1234.5 is written "1234.5" in the
    // default locale's decimal form, which is what ReadReal parses.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return WriteStr(section, key, locale.toString(value, 'g', 15));
}

QStringList TIniEditor::ReadSection(const QString& section) const
{
    QStringList names;
    if (isUnbound() || !nameUsable(section))
        return names;
    for (const auto& e : current().entries(section))
        names << e.key;
    return names;
}

QStringList TIniEditor::ReadAllSections() const
{
    if (isUnbound())
        return {};
    return current().sectionNames();
}

QStringList TIniEditor::LoadSection(const QString& section) const
{
    QStringList lines;
    if (isUnbound() || !nameUsable(section))
        return lines;
    for (const auto& e : current().entries(section))
        lines << e.key + '=' + e.value.left(MaxNameLength);
    return lines;
}

QStringList TIniEditor::ReadValues(const QString& section) const
{
    QStringList values;
    if (isUnbound() || !nameUsable(section))
        return values;
    for (const auto& e : current().entries(section))
        values << e.value.left(MaxNameLength);
    return values;
}

bool TIniEditor::SectionExists(const QString& section) const
{
    return !isUnbound() && nameUsable(section) && current().hasSection(section);
}

bool TIniEditor::ValueExists(const QString& section, const QString& key) const
{
    QString v;
    return !isUnbound() && nameUsable(section) && nameUsable(key) && current().find(section, key, &v);
}

bool TIniEditor::noteWrite(const Result& r)
{
    // m_lastError takes every outcome's message. m_firstWriteError keeps the first failure until
    // TakeFirstWriteError empties it.
    m_lastError = r.message;
    if (!r.ok && m_firstWriteError.isEmpty())
        m_firstWriteError = r.message;
    return r.ok;
}

bool TIniEditor::EraseSection(const QString& section)
{
    m_lastError.clear();
    if (isUnbound() || !nameUsable(section))
        return false;
    const QString path = FullPath();
    IniText ini;
    if (!loadForWrite(path, &ini))
        return false;
    // When the section does not exist, nothing is written and the call succeeds.
    if (!ini.removeSection(section))
        return true;
    const Result r = kit::writeFileAtomically(path, ini.toBytes());
    return noteWrite(r);
}

bool TIniEditor::EraseEntry(const QString& section, const QString& key)
{
    m_lastError.clear();
    if (isUnbound() || !nameUsable(section) || !nameUsable(key))
        return false;
    const QString path = FullPath();
    IniText ini;
    if (!loadForWrite(path, &ini))
        return false;
    // As in EraseSection, a key that is not there leaves the file untouched and counts as success.
    if (!ini.removeKey(section, key))
        return true;
    const Result r = kit::writeFileAtomically(path, ini.toBytes());
    return noteWrite(r);
}
