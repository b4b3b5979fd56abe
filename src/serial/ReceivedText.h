#pragma once
// What the serial monitor received: the last lines as they came in (the bytes are kept, so a save
// writes exactly what the board sent), each with the time its first byte arrived, and the line
// still coming. Bounded, so hours of output cost no more than the last lines.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <deque>

namespace serial {

struct ReceivedLine {
    QByteArray bytes;  // as received, the line end (LF or CR LF) included
    qint64 stamp = 0;  // milliseconds since the epoch
};

class ReceivedText {
public:
    static constexpr int DefaultMaxLines = 10000;
    // A board that never sends a line end still gets its text cut into lines of this length.
    static constexpr qsizetype MaxLineBytes = 16 * 1024;

    explicit ReceivedText(int maxLines = DefaultMaxLines);

    // Adds received bytes; the number of lines they completed.
    int append(QByteArrayView bytes, qint64 stamp);
    void clear();

    // The complete lines kept, oldest first, and the unfinished last line (may be empty).
    int lineCount() const { return int(m_lines.size()); }
    const ReceivedLine& line(int index) const { return m_lines[size_t(index)]; }
    const ReceivedLine& partial() const { return m_partial; }
    // Lines completed since the start or the last clear(), kept or dropped.
    quint64 completedTotal() const { return m_completed; }
    // Every kept byte in the order received: the lines, then the unfinished one.
    QByteArray bytes() const;

private:
    void completeLine();

    int m_maxLines;
    std::deque<ReceivedLine> m_lines;
    ReceivedLine m_partial;
    quint64 m_completed = 0;
};

struct ViewOptions {
    bool stamps = false; // "hh:mm:ss.zzz " before each line
    bool hex = false;    // the bytes as hex pairs, line end included
};

// A line as the monitor shows it: decoded as UTF-8 when valid, else Latin-1, without its line end;
// other control characters are shown by their pictures so nothing vanishes silently.
QString LineText(QByteArrayView bytes);
QString HexText(QByteArrayView bytes);
QString FormatLine(const ReceivedLine& line, const ViewOptions& options);

} // namespace serial
