/*
 * Splits and builds "word | attribute" lines, packs style and colour into an attribute, and
 * provides the single collation that both the editor's sorting and the dictionary's search rely
 * on.
 */
#include "language/LanguageLine.h"

namespace language {

namespace {

// Blanks and control characters, as trimmed at both ends of a word or attribute.
QStringView trimmed(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    // Any code unit up to 32 counts as blank: space and the control characters.
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

LanguageLine splitLanguageLine(QStringView line)
{
    LanguageLine result;
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 0) {
        result.word = trimmed(line).toString();
        return result;
    }
    result.word = trimmed(line.left(bar)).toString();
    QStringView rest = line.mid(bar + 1);
    const qsizetype second = rest.indexOf(u'|');
    if (second >= 0)
        rest = rest.left(second);
    bool ok = false;
    const qint32 value = trimmed(rest).toInt(&ok, 10);
    // "  begin | 16711680 | x" gives the word "begin" and attribute 16711680. An attribute of
    // "abc" gives 0.
    result.attribute = ok ? value : 0;
    return result;
}

QString composeLanguageLine(const QString& word, qint32 attribute)
{
    return word + QStringLiteral(" | ") + QString::number(attribute);
}

qint32 composeAttribute(quint32 color, bool italic, bool bold, bool caseSensitive)
{
    int style = caseSensitive ? StyleCase : 0;
    if (italic)
        style += StyleItalic;
    else if (bold)
        style += StyleBold;
    // Style codes shifted by 24 land on the attribute bits: Case 16 becomes bit 28. Bold and Case
    // with colour 0xFF gives style 18, so the result is 0x120000FF. The colour is masked to its
    // low 24 bits.
    return qint32((quint32(style) << 24) + (color & quint32(ColorMask)));
}

QString foldCase(QStringView s)
{
    return s.toString().toCaseFolded();
}

int collate(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    const int primary = QStringView(foldCase(a)).compare(QStringView(foldCase(b)), Qt::CaseSensitive);
    if (primary != 0 || cs == Qt::CaseInsensitive)
        return primary;
    // Ties on the folded text fall back to the exact code units: "Begin" sorts before "begin"
    // because 'B' (66) is less than 'b' (98).
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace language
