/*
 * Encodes a line to send with its chosen ending, and keeps a bounded history of sent lines walked
 * by an index, m_pos, where a value equal to the entry count means not browsing.
 */
#include "serial/SendLine.h"

namespace serial {

QStringList LineEndCaptions()
{
    return {QStringLiteral("None"), QStringLiteral("LF"), QStringLiteral("CR"), QStringLiteral("CR LF")};
}

QByteArray EncodeSendLine(const QString& text, LineEnd end)
{
    QByteArray out = text.toUtf8();
    switch (end) {
    case LineEnd::None: break;
    case LineEnd::LF: out += '\n'; break;
    case LineEnd::CR: out += '\r'; break;
    case LineEnd::CRLF: out += "\r\n"; break;
    }
    return out;
}

SendHistory::SendHistory(int maxEntries) : m_max(qMax(1, maxEntries)) {}

void SendHistory::add(const QString& line)
{
    // An empty line is not stored but still ends browsing.
    if (!line.isEmpty()) {
        m_entries.removeAll(line);
        m_entries << line;
        while (m_entries.size() > m_max)
            m_entries.removeFirst();
    }
    m_pos = m_entries.size();
    m_draft.clear();
}

QString SendHistory::older(const QString& editing)
{
    if (m_pos == m_entries.size())
        m_draft = editing;
    if (m_pos > 0)
        --m_pos;
    // Example: with entries a and b and "x" being typed, older gives b, then a, then a again at
    // the oldest; newer then gives b, then x.
    return m_pos < m_entries.size() ? m_entries[m_pos] : m_draft;
}

QString SendHistory::newer()
{
    if (m_pos < m_entries.size())
        ++m_pos;
    return m_pos < m_entries.size() ? m_entries[m_pos] : m_draft;
}

void SendHistory::setEntries(const QStringList& entries)
{
    m_entries = entries.mid(qMax<qsizetype>(0, entries.size() - m_max));
    m_entries.removeAll(QString());
    m_pos = m_entries.size();
    m_draft.clear();
}

} // namespace serial
