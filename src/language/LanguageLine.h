#pragma once
// One line of a language file: "word | attribute". The attribute packs the colour (0x00BBGGRR),
// the style bits (24 italic, 25 bold) and the "Case" bit 28.
#include <QString>
#include <QStringView>

namespace language {

constexpr qint32 ColorMask = 0x00FFFFFF;
constexpr qint32 ItalicBit = 1 << 24;
constexpr qint32 BoldBit = 1 << 25;
constexpr qint32 CaseBit = 1 << 28;

// Style codes as the editor combines them before shifting left by 24.
enum StyleCode : int { StyleNorm = 0, StyleItalic = 1, StyleBold = 2, StyleCase = 16 };

struct LanguageLine {
    QString word;
    qint32 attribute = 0;
};

// Word = text before the first "|" (whole line without one), trimmed of blanks and control
// characters; attribute = text between the first and an optional second "|", trimmed, as a signed
// 32-bit decimal; anything that does not convert is 0.
LanguageLine splitLanguageLine(QStringView line);

// The line the editor writes: word + " | " + attribute.
QString composeLanguageLine(const QString& word, qint32 attribute);

// attribute = (style code << 24) + colour; italic wins over bold as in the editor's radio group.
qint32 composeAttribute(quint32 color, bool italic, bool bold, bool caseSensitive);

// A word with this attribute matches only in its exact case (bits 28-30 set, value not negative).
inline bool isCaseSensitive(qint32 attribute) { return attribute >= (1 << 28); }

// The collation used both to order a language file and to search it. Any collation would do as
// long as saving and searching agree; a fixed one keeps the shipped file valid in every locale.
// Primary: the case-folded texts compared code unit by code unit; ties (same text in another case)
// are broken by the exact texts, so the order is total. With Qt::CaseInsensitive only the primary
// comparison counts.
int collate(QStringView a, QStringView b, Qt::CaseSensitivity cs);
QString foldCase(QStringView s);

} // namespace language
