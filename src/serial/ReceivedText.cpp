/*
 * Splits incoming bytes into lines at each LF or at MaxLineBytes, keeping at most maxLines
 * complete lines plus the line still coming. It also renders a line as decoded text or hex for the
 * view. append() feeds completeLine(), which moves the partial line into the deque and drops the
 * oldest.
 */
#include "serial/ReceivedText.h"

#include "kit/TextCodec.h"

#include <QDateTime>

namespace serial {

ReceivedText::ReceivedText(int maxLines) : m_maxLines(qMax(1, maxLines)) {}

int ReceivedText::append(QByteArrayView bytes, qint64 stamp)
{
    int completed = 0;
    while (!bytes.isEmpty()) {
        // Only the first byte of a line sets its stamp; later chunks of the same line keep it.
        if (m_partial.bytes.isEmpty())
            m_partial.stamp = stamp;
        // The LF is searched only within the room left, so a line never grows past MaxLineBytes.
        // Example: with 16380 bytes pending, 10 more without an LF arrive; 4 are taken, the line
        // is complete at 16384, and the other 6 start the next one.
        const qsizetype room = MaxLineBytes - m_partial.bytes.size();
        const qsizetype lf = bytes.first(qMin(room, bytes.size())).indexOf('\n');
        const qsizetype take = lf >= 0 ? lf + 1 : qMin(room, bytes.size());
        m_partial.bytes.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (lf >= 0 || m_partial.bytes.size() >= MaxLineBytes) {
            completeLine();
            ++completed;
        }
    }
    return completed;
}

void ReceivedText::completeLine()
{
    m_lines.push_back(std::move(m_partial));
    m_partial = ReceivedLine();
    ++m_completed;
    while (int(m_lines.size()) > m_maxLines)
        m_lines.pop_front();
}

void ReceivedText::clear()
{
    m_lines.clear();
    m_partial = ReceivedLine();
    m_completed = 0;
}

QByteArray ReceivedText::bytes() const
{
    qsizetype size = m_partial.bytes.size();
    for (const ReceivedLine& l : m_lines)
        size += l.bytes.size();
    QByteArray out;
    out.reserve(size);
    for (const ReceivedLine& l : m_lines)
        out.append(l.bytes);
    out.append(m_partial.bytes);
    return out;
}

QString LineText(QByteArrayView bytes)
{
    // The LF goes first, so a CR LF end loses both.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QString text = kit::decodeText(bytes.toByteArray()).text;
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != u'\t')
            c = QChar(0x2400 + c.unicode()); // the control pictures block
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    return text;
}

QString HexText(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

QString FormatLine(const ReceivedLine& line, const ViewOptions& options)
{
    QString text = options.hex ? HexText(line.bytes) : LineText(line.bytes);
    if (options.stamps)
        text.prepend(QDateTime::fromMSecsSinceEpoch(line.stamp).toString(QStringLiteral("hh:mm:ss.zzz ")));
    return text;
}

} // namespace serial
