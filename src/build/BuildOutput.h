#pragma once
// What a tool prints during a run, as the build output pane shows it: the bytes of each channel
// cut into lines as they arrive, the header and footer of each step, and the lines that read like
// error-list lines (so that a click can jump to the file and line they name).
#include "build/ControlFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace build {

// Cuts one output channel into lines. A line ends at LF, CR LF or a lone CR (progress counters);
// a CR at the end of one chunk and an LF at the start of the next make one break. A line longer
// than MaxLineBytes is cut there, so a tool that never prints a break cannot make us hold its
// whole output.
class OutputLineSplitter {
public:
    static constexpr qsizetype MaxLineBytes = 16 * 1024;

    // The lines completed by `bytes`, decoded (UTF-8 when valid, else Latin-1), without breaks.
    QStringList feed(const QByteArray& bytes);
    // The unfinished last line, if any; the splitter is empty afterwards.
    QStringList flush();

private:
    QByteArray m_pending;
    bool m_afterCR = false;
};

// How a step ended, for its footer.
enum class StepEnd { Exited, Crashed, Cancelled, NotWaited, FailedToStart };

QString StepHeader(const QString& toolName, const QString& program, const QString& args);
QString StepFooter(const QString& toolName, StepEnd end, int exitCode);

// Where an output line points when it reads like an error-list line naming a file.
struct OutputLink {
    QString file; // as written in the line
    int line = 1;
    int column = 1;
};

// The line cut with the control file's delimiters, as the error file is read; nothing unless both
// number delimiters are there and a file name stands before the first of them.
std::optional<OutputLink> OutputLineLink(const QString& line, const ErrorDelimiters& delimiters);

} // namespace build
