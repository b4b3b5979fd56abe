/*
 * Turns a tool's raw output into pane text. OutputLineSplitter keeps the unfinished bytes and a
 * pending-CR flag between feed calls, and flush hands over what is left when the channel closes.
 * StepHeader and StepFooter frame each step, and OutputLineLink uses the error-file parser to
 * decide whether a line can be a jump target.
 */
#include "build/BuildOutput.h"

#include "build/ErrorList.h"
#include "kit/TextCodec.h"

namespace build {

QStringList OutputLineSplitter::feed(const QByteArray& bytes)
{
    QStringList lines;
    auto emitPending = [&] {
        lines << kit::decodeText(m_pending).text;
        m_pending.clear();
    };
    // Example: feeding "ab\r" emits "ab" and sets the flag; a later "\ncd" skips its LF and keeps
    // "cd" pending for the next break or flush.
    for (const char c : bytes) {
        if (c == '\n') {
            if (m_afterCR) {
                m_afterCR = false; // the LF of a CR LF: the line was already emitted at the CR
                continue;
            }
            emitPending();
        } else if (c == '\r') {
            emitPending();
            m_afterCR = true;
            continue;
        } else {
            m_pending += c;
            // A 40000-byte line without breaks comes out as two 16384-byte pieces while 7232 bytes
            // wait.
            if (m_pending.size() >= MaxLineBytes)
                emitPending();
        }
        m_afterCR = false;
    }
    return lines;
}

QStringList OutputLineSplitter::flush()
{
    m_afterCR = false;
    if (m_pending.isEmpty())
        return {};
    QStringList lines{kit::decodeText(m_pending).text};
    m_pending.clear();
    return lines;
}

QString StepHeader(const QString& toolName, const QString& program, const QString& args)
{
    QString line = QStringLiteral("==> ") + toolName + QStringLiteral(": ") + program;
    // Example: ("Compiler", "cc", "-c a.c") gives "==> Compiler: cc -c a.c"; empty args leave no
    // trailing space.
    if (!args.isEmpty())
        line += u' ' + args;
    return line;
}

QString StepFooter(const QString& toolName, StepEnd end, int exitCode)
{
    const QString head = QStringLiteral("<== ") + toolName;
    switch (end) {
    case StepEnd::Exited:
        return head + QStringLiteral(" ended with exit code %1").arg(exitCode);
    case StepEnd::Crashed:
        return head + QStringLiteral(" crashed");
    case StepEnd::Cancelled:
        return head + QStringLiteral(" was cancelled");
    case StepEnd::NotWaited:
        return head + QStringLiteral(" runs alongside the IDE; its output is not shown here");
    case StepEnd::FailedToStart:
        return head + QStringLiteral(" could not be started");
    }
    return head;
}

std::optional<OutputLink> OutputLineLink(const QString& line, const ErrorDelimiters& delimiters)
{
    // The reader also takes lines with only one number delimiter; in free output that would turn
    // every "#" or "*" into a link, so a link needs both and a file name.
    if (delimiters.NLeftDelim.isEmpty() || delimiters.NRightDelim.isEmpty())
        return std::nullopt;
    const qsizetype nl = line.indexOf(delimiters.NLeftDelim);
    // Position 0 means the line starts with the delimiter, leaving no room for a file name; the
    // right delimiter is only searched after the left one.
    if (nl <= 0 || line.indexOf(delimiters.NRightDelim, nl + delimiters.NLeftDelim.size()) < 0)
        return std::nullopt;
    const std::optional<ParsedErrorLine> parsed = ParseErrorLine(line, delimiters);
    if (!parsed || parsed->fileName.isEmpty())
        return std::nullopt;
    return OutputLink{parsed->fileName, parsed->line, parsed->column};
}

} // namespace build
