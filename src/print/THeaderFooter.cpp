/*
 * Implements the header and footer bands. Items are added with defaults and then filled from their
 * stored slash-separated form. Rows are compacted into 1..n, and alignment and macros are resolved
 * per page. encodeField and decodeField keep item text and font names free of '/', so the join in
 * ItemToText and the split in ItemFromText stay inverse. setDefaults builds the built-in bands
 * from that same stored form.
 */
#include "print/THeaderFooter.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace print {

void PrintFont::setSize(int points)
{
    size = points;
    // With a positive resolution the height tracks the size: 10 points at 300 dpi gives
    // -round(41.67) = -42, and 6 points gives -25. Otherwise the height is left unchanged.
    if (resolution > 0)
        height = -int(std::lround(points * resolution / 72.0));
}

QString encodeField(const QString& s)
{
    QString out;
    out.reserve(s.size() + 4);
    for (QChar c : s) {
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '/')
            out += QLatin1String("\\.");
        else
            out += c;
    }
    return out;
}

QString decodeField(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) != '\\') {
            out += s.at(i);
        } else if (i + 1 < s.size()) {
            // Any escape other than "\\" decodes as '/', and a lone trailing backslash is dropped.
            out += s.at(i + 1) == '\\' ? QChar('\\') : QChar('/');
            ++i;
        }
    }
    return out;
}

QString ItemToText(const THeaderFooterItem& item)
{
    const PrintFont& f = item.font;
    // The second field is always written as "1"; ItemFromText skips it.
    return QStringList {encodeField(item.text), QStringLiteral("1"), QString::number(f.color),
                        QString::number(f.height), encodeField(f.name), QString::number(f.pitch),
                        QString::number(f.resolution), QString::number(f.size),
                        QString::number(f.style), QString::number(item.row),
                        QString::number(item.alignment)}
        .join('/');
}

void ItemFromText(THeaderFooterItem& item, const QString& text)
{
    QStringList fields = text.split('/');
    // Short records are padded so every field index exists; missing or non-numeric numbers read as
    // 0, and fields beyond the eleventh are ignored.
    while (fields.size() < 11)
        fields << QString();
    const auto num = [&](int i) {
        bool ok = false;
        const int v = fields.at(i).trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    item.text = decodeField(fields.at(0));
    PrintFont& f = item.font;
    f.color = num(2);
    f.height = num(3);
    f.name = decodeField(fields.at(4));
    f.pitch = num(5);
    f.resolution = num(6);
    f.size = num(7);
    f.style = num(8);
    item.row = num(9);
    item.alignment = num(10);
}

QString THeaderFooter::sectionName() const
{
    return m_kind == HeaderKind ? QStringLiteral("PrintHeader") : QStringLiteral("PrintFooter");
}

int THeaderFooter::AddItem(const QString& text, const PrintFont* font, int row, int alignment)
{
    THeaderFooterItem item;
    item.text = text;
    item.font = font ? *font : DefaultFont;
    item.row = row;
    item.alignment = alignment;
    // index is the item's position when it was added; a later sort moves the item but leaves index
    // unchanged.
    item.index = int(m_items.size());
    m_items << item;
    return item.index;
}

int THeaderFooter::AddItemFromText(const QString& stored)
{
    // ItemFromText then overwrites the text, font, row and alignment, so only the index assigned
    // here survives from this call.
    const int index = AddItem(QString(), nullptr, 1, AlignLeft);
    ItemFromText(m_items[index], stored);
    return index;
}

int THeaderFooter::renumberRows()
{
    int rows = 0;
    int last = 0;
    for (THeaderFooterItem& item : m_items) {
        // A new row starts wherever the row number differs from the previous item's, so rows
        // 3,3,7,5 become 1,1,2,3 and the unsorted 2,1,2 becomes 1,2,3.
        if (rows == 0 || item.row != last) {
            last = item.row;
            ++rows;
        }
        item.row = rows;
    }
    return rows;
}

int THeaderFooter::sortAndRenumberRows()
{
    // The stable sort keeps the order of items within one row.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const THeaderFooterItem& a, const THeaderFooterItem& b) { return a.row < b.row; });
    return renumberRows();
}

int THeaderFooter::alignmentOnPage(const THeaderFooterItem& item, int page) const
{
    // Odd pages and non-mirrored bands keep the stored alignment; centred items never swap.
    if (!MirrorPosition || page % 2 != 0)
        return item.alignment;
    if (item.alignment == AlignLeft)
        return AlignRight;
    if (item.alignment == AlignRight)
        return AlignLeft;
    return item.alignment;
}

QString defaultFooterItem(int key)
{
    if (key == 0)
        return QStringLiteral("Printed by .../1/0/-42/Arial/0/300/10/0/1/0");
    if (key == 1)
        return QStringLiteral("$PAGENUM$\\.$PAGECOUNT$/1/0/-25/Arial/0/300/6/0/1/1");
    return QString();
}

void THeaderFooter::setDefaults()
{
    ClearItems();
    LineColor = 0;
    ShadedColor = 12632256;
    MirrorPosition = false;
    if (m_kind == HeaderKind) {
        for (const char* s : {"Nordax/1/0/-42/Arial/0/300/10/1/1/0",
                              "Page: $PAGENUM$ of $PAGECOUNT$/1/0/-42/Arial/0/300/10/0/1/1",
                              "Project/1/0/-42/Arial/0/300/10/0/1/2",
                              "$PROJECT$/1/0/-42/Arial/0/300/10/3/2/2",
                              "File: $TITLE$/1/0/-42/Arial/0/300/10/0/2/0",
                              "Print Date: $DATE$. Time: $TIME$/1/0/-25/Arial/0/300/6/0/2/1"})
            AddItemFromText(QString::fromLatin1(s));
        FrameTypes = ftBox | ftShaded;
    } else {
        AddItemFromText(defaultFooterItem(0));
        AddItemFromText(defaultFooterItem(1));
        FrameTypes = ftLine;
    }
}

QString expandMacros(const QString& text, int page, const MacroValues& v)
{
    // Whitespace-only text expands to an empty string.
    if (text.trimmed().isEmpty())
        return QString();
    const auto value = [&](const QString& name, QString* out) {
        if (name == QLatin1String("$PAGENUM$")) *out = QString::number(page);
        else if (name == QLatin1String("$PAGECOUNT$")) *out = QString::number(v.pageCount);
        else if (name == QLatin1String("$TITLE$")) *out = v.title;
        else if (name == QLatin1String("$PROJECT$")) *out = v.project;
        else if (name == QLatin1String("$COMPREV$")) *out = v.compRev;
        else if (name == QLatin1String("$FILEPATH$")) *out = v.filePath;
        else if (name == QLatin1String("$DATE$")) *out = v.date;
        else if (name == QLatin1String("$TIME$")) *out = v.time;
        else if (name == QLatin1String("$DATETIME$")) *out = v.date + ' ' + v.time;
        else if (name == QLatin1String("$TIMEDATE$")) *out = v.time + ' ' + v.date;
        else return false;
        return true;
    };
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != '$') {
            out += text.at(i++);
            continue;
        }
        const qsizetype close = text.indexOf('$', i + 1);
        if (close < 0) {
            // An unmatched '$' and everything after it are copied unchanged.
            out += text.mid(i);
            break;
        }
        QString replacement;
        // Names match in any case through toUpper.
        if (value(text.mid(i, close - i + 1).toUpper(), &replacement)) {
            out += replacement;
            i = close + 1;
        } else {
            // For an unknown name the closing '$' is not consumed and may open the next macro: on
            // page 3, "$5 $PAGENUM$" becomes "$5 3".
            out += text.mid(i, close - i);
            i = close;
        }
    }
    return out;
}

} // namespace print
