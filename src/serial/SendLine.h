#pragma once
// The monitor's send line: the line end added to what is sent, and the history of sent lines
// browsed with the arrow keys as in a shell.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace serial {

enum class LineEnd { None, LF, CR, CRLF };

// Captions of the choices, in the order of the enum.
QStringList LineEndCaptions();
// The text as sent: UTF-8, then the line end.
QByteArray EncodeSendLine(const QString& text, LineEnd end);

class SendHistory {
public:
    static constexpr int DefaultMaxEntries = 50;
    explicit SendHistory(int maxEntries = DefaultMaxEntries);

    // A sent line becomes the newest entry (an older equal one is dropped); browsing starts over.
    void add(const QString& line);
    // One entry older / newer than the one shown. Leaving the newest end keeps what was being
    // typed (`editing`), and coming back past the newest entry gives it back.
    QString older(const QString& editing);
    QString newer();
    QStringList entries() const { return m_entries; }
    void setEntries(const QStringList& entries);

private:
    int m_max;
    QStringList m_entries; // oldest first
    qsizetype m_pos = 0;   // == size: not browsing
    QString m_draft;
};

} // namespace serial
