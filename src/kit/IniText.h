#pragma once
// The line model behind TIniEditor: an INI text split into lines that keep their own endings,
// with lookups and edits that leave every other line byte-for-byte as it was.
#include "kit/TextCodec.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kit {

class IniText {
public:
    static IniText fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    struct Entry {
        QString key;
        QString value; // trimmed, quotes removed
    };

    QStringList sectionNames() const;
    bool hasSection(const QString& section) const;
    std::vector<Entry> entries(const QString& section) const;
    bool find(const QString& section, const QString& key, QString* value) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    struct Line {
        QString text;   // without line end
        QString ending; // "\r\n", "\n", "\r" or "" (last line)
    };
    static bool sectionHeader(const QString& text, QString* name);
    static bool entryLine(const QString& text, QString* key, QString* value);
    // Range [first, end) of the lines belonging to the first section of that name, header excluded.
    bool sectionRange(const QString& section, int* header, int* end) const;
    QString newLineEnding() const;

    std::vector<Line> m_lines;
    TextEncoding m_encoding = TextEncoding::Latin1;
};

} // namespace kit
