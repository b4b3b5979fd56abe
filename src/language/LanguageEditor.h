#pragma once
// The model behind the "Syntax" page: the lines of one language file kept in the order the editor
// saves them, the words of those lines row for row, the loaded file name and a "changed" flag.
#include "kit/Result.h"
#include "kit/TextCodec.h"
#include <QString>
#include <QStringList>

class LanguageEditor {
public:
    // Forgets the loaded language (no file name, no lines, unchanged).
    void clear();

    // Loads `fileName` (found whatever the case of its name). The name is kept even when the file
    // cannot be read, so storing items and saving creates it; the failure is returned for a message.
    Result load(const QString& fileName);

    // Stores `word` (trimmed) with `attribute`, replacing a line of the same word in any case.
    // Returns the row of the stored line, or -1 when the word is empty.
    int store(const QString& word, qint32 attribute);
    void removeRow(int row);
    // Writes the lines when changed; the flag is cleared once the file is written.
    Result save();

    const QStringList& lines() const { return m_lines; }
    QString word(int row) const;
    qint32 attribute(int row) const;
    int rowOf(const QString& word) const; // case-insensitive, -1 if absent
    QString fileName() const { return m_fileName; }
    // "PASCAL.PAS" for ".../PASCAL.PAS.lng"
    QString languageName() const;
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Puts lines in the order the editor saves them (also used to check shipped files).
    static void sortLines(QStringList& lines);
    static QByteArray fileBytes(const QStringList& lines, kit::TextEncoding encoding);

private:
    QString m_fileName;
    QStringList m_lines;
    kit::TextEncoding m_encoding = kit::TextEncoding::Latin1;
    bool m_changed = false;
};
