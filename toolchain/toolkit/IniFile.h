#pragma once
// The tools' reader and writer of INI-style files (project, control file, memory report).
// Section and key names match without regard to case; the first section of a name and the first
// of duplicate keys count; values are trimmed and lose surrounding quotes. An edit changes only
// the lines it must: every other line keeps its bytes and its line ending. A file of ASCII only
// stays single-byte; one holding UTF-8 stays UTF-8.
#include "ToolResult.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace tools {

class IniFile {
public:
    // A missing file reads as empty; a file that is there but cannot be read reads as empty too,
    // and save() then refuses to replace it.
    explicit IniFile(const QString& path);
    static IniFile fromBytes(const QByteArray& bytes);

    QString readError() const { return m_readError; }

    QString value(const QString& section, const QString& key, const QString& def = {}) const;
    // Decimal, "$" or "0x" hexadecimal; `def` when missing or not a number.
    int intValue(const QString& section, const QString& key, int def) const;
    // "1", "True" or "Yes" (any case) are true.
    bool boolValue(const QString& section, const QString& key, bool def) const;
    QStringList keys(const QString& section) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    void removeSection(const QString& section);

    QByteArray toBytes() const;
    // Writes the file when an edit changed it.
    Result save() const;

private:
    IniFile() = default;
    struct Line {
        QString text;
        QString ending; // "\r\n", "\n", "\r" or "" on a last line without one
    };
    void parse(const QByteArray& bytes);
    // Lines [header + 1, end) of the first section named `section`; false when there is none.
    bool findSection(const QString& section, int* header, int* end) const;
    // The index of the key's line in the section, -1 when it has none.
    int findKey(int header, int end, const QString& key, QString* value) const;
    QString lineEnding() const;

    QString m_path;
    QString m_readError;
    QByteArray m_original;
    QList<Line> m_lines;
    bool m_utf8 = false;
};

} // namespace tools
