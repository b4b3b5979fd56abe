#pragma once
// The reserved-word dictionary: the lines of one language file, searched by halving in file order.
// The file is not sorted on loading, so a file saved in another order may miss words it holds.
#include "language/LanguageLine.h"
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

class TDictionary {
public:
    // Replaces the whole contents with the lines of `fileName` (found whatever the case of its
    // name). A file that cannot be read leaves the dictionary empty; nothing is reported.
    void LoadLanguage(const QString& fileName);

    // True when `word` is a syntax item of the loaded language; `attribute` then receives its value.
    // `extension` is that of the source being looked at (".PAS" from the highlighter).
    bool FindWord(QStringView word, qint32& attribute, QStringView extension) const;
    // The same for a word of ASCII characters straight from a scanned line, without a conversion.
    bool FindAsciiWord(QByteArrayView word, qint32& attribute, QStringView extension) const;

    // Upper-case extension part of the language name (".PAS" for "PASCAL.PAS.lng"), or empty.
    QString LanguageExt() const { return m_languageExt; }
    QString FileName() const { return m_fileName; }
    int Count() const { return int(m_lines.size()); }
    int MiddleIndex() const { return m_middle; }
    const QStringList& Lines() const { return m_lines; }
    // The attribute of every line, in file order (for building the looks of reserved words).
    std::vector<qint32> Attributes() const;

    // The language extension for a language file name: "PASCAL.PAS.lng" -> ".PAS", "X.lng" -> "".
    static QString languageExtOf(const QString& fileName);

private:
    struct Entry {
        QString folded; // case-folded word: the collation's primary key
        QString word;
        qint32 attribute = 0;
    };
    bool search(QStringView foldedWord, QStringView word, qint32& attribute) const;
    bool extensionMatches(QStringView extension) const;

    QString m_fileName;
    QString m_languageExt;
    QStringList m_lines;
    std::vector<Entry> m_entries; // m_lines split once, row for row
    int m_middle = 0;
};
