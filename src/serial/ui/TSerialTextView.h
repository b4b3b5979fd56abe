#pragma once
// The monitor's text: the received lines as the options show them (time stamps, hex), with the
// line still coming as the last one. It catches up with the buffer in one step however much
// arrived, and follows the end only while the user has not scrolled back.
#include "serial/ReceivedText.h"

#include <QPlainTextEdit>

namespace serial {

class TSerialTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSerialTextView(QWidget* parent = nullptr);

    // Shows what arrived since the last call.
    void catchUp(const ReceivedText& text);
    // Shows the whole buffer anew (options changed, cleared, pause ended).
    void rebuild(const ReceivedText& text);
    void setOptions(const ViewOptions& options) { m_options = options; }
    const ViewOptions& options() const { return m_options; }

private:
    QString linesText(const ReceivedText& text, int from) const;
    void showAtEnd(const QString& text, bool wasAtEnd);
    bool atEnd() const;

    ViewOptions m_options;
    quint64 m_shown = 0; // completedTotal() of the buffer when last shown
};

} // namespace serial
