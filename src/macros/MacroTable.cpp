/*
 * Keeps the macro table, in which each row from 1 to kMacroRows has a hot key, a text and a
 * command number, and moves it to and from MacroN sections of an ini file. Stored text stays on
 * one line: breaks become a mark character and a leading blank gets a mark of its own. load and
 * save both pack non-empty rows into consecutive sections.
 */
#include "macros/MacroTable.h"

#include "kit/TIniEditor.h"

#include <QRegularExpression>

namespace macros {
namespace {

const QChar kBlankMark(0xFE);
const QChar kLineBreakMark(0xFF);

QString sectionName(int n) { return QStringLiteral("Macro%1").arg(n); }

const MacroRow kEmptyRow;

} // namespace

QString encodeMacroText(const QString& text)
{
    QString s = text;
    // CR LF is replaced first so the pair becomes one mark rather than two; decoding turns every
    // mark back into CR LF, so a lone LF between a and b comes back as CR LF.
    s.replace(QLatin1String("\r\n"), QString(kLineBreakMark));
    s.replace('\n', kLineBreakMark); // a lone break, as a text field on this platform gives it
    s.replace('\r', kLineBreakMark);
    if (s.startsWith(' '))
        s.prepend(kBlankMark);
    return s;
}

QString decodeMacroText(const QString& stored)
{
    QString s = stored;
    if (s.startsWith(kBlankMark))
        s.remove(0, 1);
    s.replace(kLineBreakMark, QLatin1String("\r\n"));
    return s;
}

QString macroFilePath(const QString& programDir, const QString& languageName)
{
    QString name = languageName.trimmed();
    const qsizetype slash = qMax(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const qsizetype dot = name.lastIndexOf('.');
    // Only a dot after the first character of the last path part counts, so PASCAL.PAS.LNG gives
    // PASCAL.PAS.macro, and a name starting with a dot keeps its dot.
    if (dot > slash + 1)
        name.truncate(dot);
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith('/'))
        dir += '/';
    return dir + name + QStringLiteral(".macro");
}

QString languageCaption(const QString& languageName)
{
    const qsizetype dot = languageName.lastIndexOf('.');
    // A dot at position 0 is kept, so a name such as .LNG stays whole.
    return dot > 0 ? languageName.left(dot) : languageName;
}

int fieldLength(const QString& text)
{
    // The field holds CR LF for each break; a lone LF (typed on this platform) also counts two.
    return int(text.size() + text.count('\n') - text.count(QLatin1String("\r\n")));
}

const MacroRow& MacroTable::row(int r) const
{
    // Rows out of range read as the shared empty row.
    return r >= 1 && r <= kMacroRows ? m_rows[size_t(r)] : kEmptyRow;
}

void MacroTable::setRow(int r, const MacroRow& row)
{
    if (r >= 1 && r <= kMacroRows)
        m_rows[size_t(r)] = row;
}

void MacroTable::storeItem(int r, const QString& hotKey, const QString& text)
{
    if (r < 1 || r > kMacroRows)
        return;
    m_rows[size_t(r)].hotKey = hotKey;
    m_rows[size_t(r)].text = text;
}

void MacroTable::load(const TIniEditor& file)
{
    int r = 1;
    for (int n = 1; n <= kMacroRows; ++n) {
        const QString hotKey = file.ReadStr(sectionName(n), QStringLiteral("HotKey"), QString());
        const QString text = decodeMacroText(file.ReadStr(sectionName(n), QStringLiteral("Mac"), QString()));
        if (hotKey.isEmpty() || text.isEmpty())
            continue;
        // Rows are packed: sections that lack a hot key or a text are skipped, and the next kept
        // section takes the next row, with command kFirstCommand plus that row.
        m_rows[size_t(r)] = {hotKey, text, QString::number(kFirstCommand + r)};
        ++r;
    }
}

void MacroTable::save(TIniEditor& file)
{
    int n = 1;
    for (int r = 1; r <= kMacroRows; ++r) {
        // Section n is erased before each row is tried, so after an empty row it stays erased for
        // the next kept row to fill.
        file.EraseSection(sectionName(n));
        MacroRow& row = m_rows[size_t(r)];
        const QString stored = encodeMacroText(row.text);
        if (row.hotKey.isEmpty() || stored.isEmpty())
            continue;
        file.WriteStr(sectionName(n), QStringLiteral("HotKey"), row.hotKey);
        file.WriteStr(sectionName(n), QStringLiteral("Mac"), stored);
        if (row.command.isEmpty())
            row.command = QString::number(kFirstCommand + r);
        ++n;
    }
    static const QRegularExpression macroSection(QStringLiteral("^Macro(\\d+)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Example: if rows 1 and 3 are kept, Macro1 and Macro2 are written and n is left at 3, so
    // Macro3 and above, left by a longer table, are erased.
    for (const QString& section : file.ReadAllSections()) {
        const QRegularExpressionMatch m = macroSection.match(section.trimmed());
        if (m.hasMatch() && m.captured(1).toInt() >= n)
            file.EraseSection(section);
    }
}

QString MacroTable::macroForCommand(int command) const
{
    for (int r = 1; r <= kMacroRows; ++r) {
        bool ok = false;
        const int c = m_rows[size_t(r)].command.toInt(&ok);
        if (ok && c == command)
            return m_rows[size_t(r)].text;
    }
    return QString();
}

bool MacroTable::bindable(const MacroRow& row, int* command)
{
    bool ok = false;
    const int c = row.command.toInt(&ok);
    // The number is written even when the row is not bindable; an unparsable command gives 0.
    if (command)
        *command = c;
    return ok && !row.hotKey.isEmpty() && !row.text.isEmpty();
}

} // namespace macros
