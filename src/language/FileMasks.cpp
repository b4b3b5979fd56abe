/*
 * Converts between the control file's single "|"-separated mask string and its ten fields, and
 * between a comment delimiter character and its decimal code as text. The split and the join work
 * as a pair for the dialog's fields.
 */
#include "language/FileMasks.h"

namespace language {

FileMaskFieldArray splitFileMasks(const QString& masks)
{
    FileMaskFieldArray fields;
    qsizetype from = 0;
    // The loop also stops once the text is used up, so later fields stay empty: for "a|b" the
    // third pass would start at 4, past the size of 3.
    for (int i = 0; i < FileMaskFields && from <= masks.size(); ++i) {
        if (i == FileMaskFields - 1) {
            fields[size_t(i)] = masks.mid(from);
            break;
        }
        qsizetype bar = masks.indexOf(u'|', from);
        if (bar < 0)
            bar = masks.size();
        fields[size_t(i)] = masks.mid(from, bar - from).trimmed();
        from = bar + 1;
    }
    return fields;
}

QString joinFileMasks(const FileMaskFieldArray& fields)
{
    QString result = fields[0];
    if (result.isEmpty())
        return result;
    // Fields after the first empty one are dropped: "C", "*.c", "", "*.h" join to "C|*.c".
    for (int i = 1; i < FileMaskFields && !fields[size_t(i)].isEmpty(); ++i)
        result += u'|' + fields[size_t(i)];
    return result;
}

QString delimiterCodeText(const QString& delimiter)
{
    return delimiter.isEmpty() ? QStringLiteral("000") : QString::number(delimiter.at(0).unicode());
}

QString delimiterCodeDigits(const QString& delimiter)
{
    if (delimiter.isEmpty())
        return QStringLiteral("000");
    return QStringLiteral("%1").arg(delimiter.at(0).unicode(), 3, 10, QLatin1Char('0'));
}

QChar delimiterFromCode(const QString& code)
{
    bool ok = false;
    const int value = code.trimmed().toInt(&ok, 10);
    if (!ok || value < 0)
        return QChar(0);
    // Codes above 255 are clamped, so "300" gives character 255.
    return QChar(char16_t(value > 255 ? 255 : value));
}

} // namespace language
