#pragma once
// Problems found by a tool and the two report files the IDE reads: the error file (errors only)
// and the unused-declaration report beside it (hints about unused declarations and warnings).
// Each line is cut by the project's four delimiters into file, line, column and message.
#include "ToolProject.h"
#include "ToolResult.h"
#include <QList>
#include <QString>

namespace tools {

enum class Severity { Error, Warning, Hint };

struct Diagnostic {
    QString file;   // absolute path
    int line = 1;   // 1-based
    int column = 1; // 1-based
    Severity severity = Severity::Error;
    QString text;   // without the class prefix
};

// The message as it stands after the text delimiter: hints start with " Information: ",
// warnings with " Warning: ".
QString messageText(const Diagnostic& d);
// One report line in the given delimiters.
QString formatLine(const Diagnostic& d, const Delimiters& delims);

class DiagnosticList {
public:
    void error(const QString& file, int line, int column, const QString& text);
    void warning(const QString& file, int line, int column, const QString& text);
    void hint(const QString& file, int line, int column, const QString& text);
    void add(const Diagnostic& d) { m_items.append(d); }

    int errorCount() const;
    bool hasErrors() const { return errorCount() > 0; }
    const QList<Diagnostic>& items() const { return m_items; }

    // Writes the error file (errors, in order of discovery) and the unused report (warnings and
    // hints, in file and line order). On success the error file is written empty.
    Result write(const QString& errorFile, const Delimiters& delims) const;
    // Companion tools report only errors and leave the compiler's unused report alone.
    Result writeErrorsOnly(const QString& errorFile, const Delimiters& delims) const;

private:
    QByteArray errorLines(const Delimiters& delims) const;
    QList<Diagnostic> m_items;
};

} // namespace tools
